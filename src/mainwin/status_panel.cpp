#include "mainwin/status_panel.h"

#include "records/texts.h"
#include "widgets/input_boxes.h"
#include "widgets/labels.h"
#include "widgets/lbutt.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>

namespace varo {
namespace {

QString user_of(const RecordSet& set) {
    return set.user.text();
}
QString project_of(const RecordSet& set) {
    return set.project.text();
}
QString location_of(const RecordSet& set) {
    return set.location.text();
}

} // namespace

StatusPanel::StatusPanel(ConnectedLogger& logger, DlProcess& process, const Lookups& lookups,
                         const OptionsTable& options, const Access& access)
    : QGroupBox("Connected Logger"), logger_(logger), process_(process), lookups_(lookups), options_(options),
      access_(access) {
    setObjectName("Logger_status1");
    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    int place = 0;
    const auto add = [&](const QString& caption, const QString& name, QLineEdit* box) {
        box->setObjectName(name);
        const int row = place % 8;
        const int column = place / 8 * 2;
        grid->addWidget(label_for(caption, box), row, column);
        grid->addWidget(box, row, column + 1);
        ++place;
        return box;
    };
    const auto shown = [&](const QString& caption, const QString& name, std::function<QString(const RecordSet&)> text) {
        auto* box = add(caption, name, new QLineEdit);
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::ClickFocus);
        shown_.emplace_back(box, std::move(text));
    };
    const auto time_text = [this](LoggerTime RecordSet::*field) {
        return [this, field](const RecordSet& set) { return options_.dates().date_time_text(set.*field); };
    };

    shown("Type", "typetext", [this](const RecordSet& set) { return logtype_to_longwords(set, lookups_); });
    shown("Firmware", "firmwaretext", firmware_to_text);
    shown("Serial Number", "sntext", [](const RecordSet& set) { return set.serialnum.text(); });
    shown("Trips", "tripstext", trips_to_text);
    shown("Log Status", "logstatustext", logstatus_to_text);
    shown("Period h:m:s", "periodtext", period_to_text);
    shown("Total Samples", "totsamstext", [](const RecordSet& set) { return QString::number(set.totsamples); });
    place = 8;
    const std::tuple<QString, QString, int, QString (*)(const RecordSet&), bool (DlProcess::*)(const QString&), QString,
                     QString>
        texts[]{{"Log/Loc Comment", "loggeridtext", 60, user_of, &DlProcess::write_new_user,
                 "Write New User ID to Logger", "Command1"},
                {"Location", "locationtext", 20, location_of, &DlProcess::write_new_location,
                 "Write New Location to Logger", "Command4"},
                {"Project", "projecttext", 20, project_of, &DlProcess::write_new_project, "Write New Project to Logger",
                 "Command3"}};
    auto* writes = new QHBoxLayout;
    for (const auto& [caption, name, width, stored, send, button_caption, button_name] : texts) {
        auto* box = add(caption, name, new LoggerTextBox(width));
        auto* button = new Lbutt(button_caption, button_name, "download");
        button->hide();
        writes->addWidget(button);
        editable_.push_back({box, button, stored, send});
    }
    for (const Editable& text : editable_) {
        connect(text.box, &QLineEdit::textEdited, this, [this, text] { edited(text); });
        connect(text.write, &Lbutt::clicked, this, [this, text] { write(text); });
        if (text.box->objectName() != "locationtext")
            text.box->installEventFilter(this);
    }
    shown("Last Started", "Text11", time_text(&RecordSet::lastprog));
    shown("Log Time", "Text7", time_text(&RecordSet::logtime));
    shown("Start", "Text9", time_text(&RecordSet::start));
    shown("Stop", "Text10", [this](const RecordSet& set) {
        return set.stop > set.start ? options_.dates().date_time_text(set.stop) : "No Stop Time Set";
    });
    shown("Last Time Sync", "Text1", time_text(&RecordSet::lastsync));
    writes->addStretch();
    grid->addLayout(writes, 8, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(9, 1);
}

void StatusPanel::refresh() {
    const RecordSet set = logger_.record();
    for (const auto& [box, text] : shown_) {
        box->setText(text(set));
        box->setCursorPosition(0);
    }
    for (const Editable& text : editable_)
        text.box->setText(text.stored(set));
}

void StatusPanel::edited(const Editable& text) {
    if (access_.level() == AccessLevel::user)
        text.box->setText(text.stored(logger_.record()));
    else
        text.write->show();
}

void StatusPanel::write(const Editable& text) {
    if ((process_.*text.send)(text.box->text()))
        text.write->hide();
}

bool StatusPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick)
        for (const Editable& text : editable_)
            if (text.box == watched)
                (process_.*text.send)(text.box->text());
    return QGroupBox::eventFilter(watched, event);
}

} // namespace varo
