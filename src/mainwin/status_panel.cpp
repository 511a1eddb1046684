/*
 * Shows the connected logger's record set in three groups of boxes and sends edited names to the
 * logger. The constructor pairs each read-only box with a function that makes its text, and each
 * name box with a button, a reader and a send method. refresh() then runs these functions over one
 * record set, so a new read-only line needs no change there. Typing in a name box leads through
 * edited() to its button, and the button through write() to the link; a double-click in two of the
 * boxes sends directly.
 */
#include "mainwin/status_panel.h"

#include "records/texts.h"
#include "widgets/input_boxes.h"
#include "widgets/labels.h"
#include "widgets/lbutt.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace varo {
namespace {

// These three are plain functions because the table of name boxes in the constructor holds
// ordinary function pointers.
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
    : logger_(logger), process_(process), lookups_(lookups), options_(options), access_(access) {
    setObjectName("Logger_status1");
    // Three groups that share out the page: what the logger is, what it holds, and the names that it carries.
    const auto group = [](const QString& title) {
        auto* box = new QGroupBox(title);
        auto* grid = new QGridLayout(box);
        grid->setHorizontalSpacing(12);
        grid->setColumnStretch(1, 1);
        return std::pair{box, grid};
    };
    const auto [identity, identity_grid] = group("Logger");
    const auto [times, times_grid] = group("Samples and Times");
    const auto [names, names_grid] = group("Names in the Logger");
    const auto add = [](QGridLayout* grid, const QString& caption, const QString& name, QLineEdit* box) {
        box->setObjectName(name);
        // A new QGridLayout already counts one row, so the first caption lands in row 1 and row 0
        // stays empty. The width loop further down therefore has to test for a missing item.
        const int row = grid->rowCount();
        grid->addWidget(label_for(caption, box), row, 0);
        grid->addWidget(box, row, 1);
        grid->setRowStretch(row, 1);
        return box;
    };
    const auto shown = [&](QGridLayout* grid, const QString& caption, const QString& name,
                           std::function<QString(const RecordSet&)> text) {
        auto* box = add(grid, caption, name, new QLineEdit);
        box->setReadOnly(true);
        // Tab passes over the read-only boxes, while a click still lets the user select and copy a
        // value.
        box->setFocusPolicy(Qt::ClickFocus);
        shown_.emplace_back(box, std::move(text));
    };
    // The returned function outlives the constructor, so it holds `this` and the field pointer by
    // value. It asks the options for the date format at each call, so refresh() follows a changed
    // format.
    const auto time_text = [this](LoggerTime RecordSet::*field) {
        return [this, field](const RecordSet& set) { return options_.dates().date_time_text(set.*field); };
    };

    shown(identity_grid, "Type", "typetext",
          [this](const RecordSet& set) { return logtype_to_longwords(set, lookups_); });
    shown(identity_grid, "Firmware", "firmwaretext", firmware_to_text);
    shown(identity_grid, "Serial Number", "sntext", [](const RecordSet& set) { return set.serialnum.text(); });
    shown(identity_grid, "Trips", "tripstext", trips_to_text);
    shown(identity_grid, "Log Status", "logstatustext", logstatus_to_text);
    shown(identity_grid, "Period h:m:s", "periodtext", period_to_text);

    shown(times_grid, "Total Samples", "totsamstext",
          [](const RecordSet& set) { return QString::number(set.totsamples); });
    shown(times_grid, "Last Started", "Text11", time_text(&RecordSet::lastprog));
    shown(times_grid, "Log Time", "Text7", time_text(&RecordSet::logtime));
    shown(times_grid, "Start", "Text9", time_text(&RecordSet::start));
    // A stop time counts only when it is later than the start. The zero time that stands for no
    // stop therefore shows the fixed text.
    shown(times_grid, "Stop", "Text10", [this](const RecordSet& set) {
        return set.stop > set.start ? options_.dates().date_time_text(set.stop) : "No Stop Time Set";
    });
    shown(times_grid, "Last Time Sync", "Text1", time_text(&RecordSet::lastsync));

    const std::tuple<QString, QString, int, QString (*)(const RecordSet&), bool (DlProcess::*)(const QString&), QString,
                     QString>
        texts[]{{"Log/Loc Comment", "loggeridtext", 60, user_of, &DlProcess::write_new_user,
                 "Write New User ID to Logger", "Command1"},
                {"Location", "locationtext", 20, location_of, &DlProcess::write_new_location,
                 "Write New Location to Logger", "Command4"},
                {"Project", "projecttext", 20, project_of, &DlProcess::write_new_project, "Write New Project to Logger",
                 "Command3"}};
    int widest = 0;
    for (const auto& [caption, name, width, stored, send, button_caption, button_name] : texts) {
        auto* box = add(names_grid, caption, name, new LoggerTextBox(width));
        auto* button = new Lbutt(button_caption, button_name, "download");
        // The row keeps its shape while the button waits to be asked for.
        QSizePolicy policy = button->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        button->setSizePolicy(policy);
        button->hide();
        widest = std::max(widest, button->sizeHint().width());
        // add() has just appended the row of this box, so the last row is the one that the button
        // belongs to.
        names_grid->addWidget(button, names_grid->rowCount() - 1, 2);
        editable_.push_back({box, button, stored, send});
    }
    names_grid->setColumnMinimumWidth(2, widest);
    for (const Editable& text : editable_) {
        // textEdited comes from typing and not from setText, so refresh() can fill the boxes
        // without bringing up the buttons. Each lambda holds its own copy of the Editable and does
        // not depend on the vector's storage.
        connect(text.box, &QLineEdit::textEdited, this, [this, text] { edited(text); });
        connect(text.write, &Lbutt::clicked, this, [this, text] { write(text); });
        // The location box gets no filter, so a double-click there only selects text, as in any
        // line edit.
        if (text.box->objectName() != "locationtext")
            text.box->installEventFilter(this);
    }

    // The captions of both upper groups take one width, so that their boxes line up with those below.
    int caption_width = 0;
    // The names grid is measured too, since its captions share the left edge of the page. The size
    // hints are used because nothing has been laid out yet.
    for (QGridLayout* grid : {identity_grid, times_grid, names_grid})
        for (int row = 0; row < grid->rowCount(); ++row)
            if (QLayoutItem* item = grid->itemAtPosition(row, 0))
                caption_width = std::max(caption_width, item->widget()->sizeHint().width());
    for (QGridLayout* grid : {identity_grid, times_grid, names_grid})
        grid->setColumnMinimumWidth(0, caption_width);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(identity, 0, 0);
    layout->addWidget(times, 0, 1);
    layout->addWidget(names, 1, 0, 1, 2);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(0, 2);
    layout->setRowStretch(1, 1);
}

void StatusPanel::refresh() {
    const RecordSet set = logger_.record();
    for (const auto& [box, text] : shown_) {
        box->setText(text(set));
        // setText leaves the cursor at the end, which would scroll a long text so that its
        // beginning is out of sight.
        box->setCursorPosition(0);
    }
    for (const Editable& text : editable_)
        text.box->setText(text.stored(set));
}

// At user level the stored text goes back at once, so typing has no lasting effect and the button
// stays away. Putting it back does not emit textEdited, so this does not call itself again.
void StatusPanel::edited(const Editable& text) {
    if (access_.level() == AccessLevel::user)
        text.box->setText(text.stored(logger_.record()));
    else
        text.write->show();
}

// The button goes away only when the send method reports success. After a failure it stays, with
// the typed text, for another try.
void StatusPanel::write(const Editable& text) {
    if ((process_.*text.send)(text.box->text()))
        text.write->hide();
}

bool StatusPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick)
        for (const Editable& text : editable_)
            if (text.box == watched)
                (process_.*text.send)(text.box->text());
    // The double-click is passed on after sending, so the box still selects the word under the
    // pointer.
    return QWidget::eventFilter(watched, event);
}

} // namespace varo
