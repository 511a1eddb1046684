/*
 * Shows parts of the connected logger's record set in three windows and sends them to the logger
 * through DlProcess. The SMS window keeps what is typed in its widgets until the write button
 * gathers all six slots. The FTP and white list windows instead put each edit into the record set
 * at once, so their write buttons have nothing to collect. Those two also refresh on
 * record_changed, and do it through show_text so that a refresh can arrive in the middle of
 * typing. Each constructor fills its widget pointers before it first calls show_stored, which
 * relies on them.
 */
#include "admin/sms_ftp/sms_ftp_windows.h"

#include "link/protocol/pages.h"
#include "records/status_line.h"
#include "widgets/input_boxes.h"
#include "widgets/labels.h"
#include "widgets/lbutt.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>

namespace varo {
namespace {

// Text longer than Width bytes is cut, and shorter text is followed by zero bytes: " +123 " with a
// Width of 16 gives 4 bytes and 12 zeros. Text's own QString constructor would fill with blanks
// instead. The trimmed view points into a temporary byte array, so the calls must stay in one
// expression.
template <std::size_t Width> Text<Width> zero_filled(const QString& text) {
    return Text<Width>::of_bytes(trimmed_field(to_logger_bytes(text)), '\0');
}

/// Shows a stored value unless the box already says it, blanks at the ends aside, so that typing is not disturbed.
void show_text(QLineEdit* box, const QString& text) {
    // The stored text comes trimmed from Text::text(), so just the box needs trimming here: "abc "
    // typed over a stored "abc" keeps its blank. setText does not emit textEdited, so a refresh
    // never runs the handlers that store typed text.
    if (box->text().trimmed() != text)
        box->setText(text);
}

} // namespace

SmsAlarm stored_sms_alarm(const SmsSlot& slot) {
    // Clamped before the cast, which would otherwise wrap: 256 would turn into 0, while here it
    // becomes 255 and a negative number becomes 0.
    return {.type = static_cast<std::uint8_t>(std::clamp(slot.type, 0, 255)),
            .wait = static_cast<std::uint8_t>(std::clamp(slot.wait, 0, 255)),
            .num = zero_filled<16>(slot.number),
            .msg = zero_filled<50>(slot.message)};
}

// Row 0 of the grid holds the headings and column 0 the slot names, hence the + 1 on both. The
// references are kept for later writes, so the logger and the process must outlive the window.
SmsSetup::SmsSetup(ConnectedLogger& logger, DlProcess& process, const Lookups& lookups)
    : logger_(logger), process_(process) {
    setObjectName("sms_info");
    setWindowTitle("SMS Set up");
    auto* grid = new QGridLayout;
    const QStringList heads{"Type", "Wait", "Cell Number", "Message to send"};
    for (int column = 0; column < heads.size(); ++column)
        grid->addWidget(plain_label(heads[column]), 0, column + 1);
    for (int slot = 0; slot < 6; ++slot) {
        const QString name = QString("SMS Alarm %1").arg(slot + 1);
        Row& row = rows_[slot];
        row.type = new QComboBox;
        row.type->setObjectName(QString("sms%1type").arg(slot + 1));
        // The order of the options fixes the stored type: the option at index 0 is stored as type
        // 1, because 0 means none.
        for (const Named& option : lookups.smsoptions1)
            row.type->addItem(option.name);
        row.wait = new QSpinBox;
        row.wait->setObjectName(QString("sms%1wait").arg(slot + 1));
        row.wait->setRange(0, 255);
        // The limits of 16 and 50 match the widths that stored_sms_alarm gives the two texts.
        // Change them together, or typed text may be cut when it is stored.
        row.number = new LoggerTextBox(16, QString("sms%1num").arg(slot + 1));
        row.message = new LoggerTextBox(50, QString("sms%1msg").arg(slot + 1));
        row.message->setMinimumWidth(row.message->fontMetrics().averageCharWidth() * 52);
        row.type->setAccessibleName(name + " Type");
        row.wait->setAccessibleName(name + " Wait");
        row.number->setAccessibleName(name + " Cell Number");
        row.message->setAccessibleName(name + " Message to send");
        grid->addWidget(plain_label(name), slot + 1, 0);
        grid->addWidget(row.type, slot + 1, 1);
        grid->addWidget(row.wait, slot + 1, 2);
        grid->addWidget(row.number, slot + 1, 3);
        grid->addWidget(row.message, slot + 1, 4);
    }
    grid->setColumnStretch(4, 1);
    auto* column = new QVBoxLayout(this);
    column->addLayout(grid);
    column->addWidget(make_button("Write to Logger", "write_sms", [this] { write_to_logger(); }), 0, Qt::AlignRight);
    show_stored();
}

void SmsSetup::show_stored() {
    const RecordSet set = logger_.record();
    for (int slot = 0; slot < 6; ++slot) {
        const SmsAlarm& alarm = set.sms[slot];
        Row& row = rows_[slot];
        // Types count from 1 and box indexes from 0. With 4 options, type 4 selects index 3, while
        // 0 and 5 give -1, which leaves the box without a selection.
        row.type->setCurrentIndex(alarm.type == 0 || alarm.type > row.type->count() ? -1 : alarm.type - 1);
        row.wait->setValue(alarm.wait);
        row.number->setText(alarm.num.text());
        row.message->setText(alarm.msg.text());
    }
}

void SmsSetup::write_to_logger() {
    std::array<SmsAlarm, 6> alarms;
    for (int slot = 0; slot < 6; ++slot) {
        const Row& row = rows_[slot];
        // A box without a selection has index -1, so the + 1 makes it type 0, none. A type beyond
        // the option list, shown as no selection, is therefore also written as 0 unless the user
        // picks an option.
        alarms[slot] = stored_sms_alarm(
            {row.type->currentIndex() + 1, row.wait->value(), row.number->text(), row.message->text()});
    }
    process_.write_pages([&](RecordSet& set) { set.sms = alarms; }, {4, 5});
    // Reads the record set again, so that the boxes show what it holds after the call, not the raw
    // typing.
    show_stored();
}

bool SmsSetup::event(QEvent* event) {
    // What was typed and not written gives way to the stored slots when the user comes back.
    if (event->type() == QEvent::WindowActivate)
        show_stored();
    // Reached for activation too, because QWidget has its own handling of that event.
    return QWidget::event(event);
}

// One table of fields drives the whole form: each entry makes a box, a handler that stores its
// edits and an entry in boxes_ for refreshing it. The button handlers refer to process and
// commands, which are not members, so the caller must keep both alive as long as the window.
FtpSetup::FtpSetup(ConnectedLogger& logger, DlProcess& process, Commands& commands) : logger_(logger) {
    setObjectName("ftpsetup");
    setWindowTitle("FTP Setup");
    // shown and store must name the same record field, and width must equal the size given to
    // zero_filled in store, as it is the limit of the box.
    struct Field {
        const char* caption;
        const char* name;
        int width;
        std::function<QString(const RecordSet&)> shown;
        std::function<void(RecordSet&, const QString&)> store;
        bool masked = false;
    };
    const Field fields[]{
        {"FTP Error Phone Number", "ftperrorph", 16, [](const RecordSet& set) { return set.ftperrorph.text(); },
         [](RecordSet& set, const QString& text) { set.ftperrorph = zero_filled<16>(text); }},
        {"Gateway APN", "gatewayurl", 80, [](const RecordSet& set) { return set.gatewayurl.text(); },
         [](RecordSet& set, const QString& text) { set.gatewayurl = zero_filled<80>(text); }},
        {"Destination URL", "destinaurl", 80, [](const RecordSet& set) { return set.destinaurl.text(); },
         [](RecordSet& set, const QString& text) { set.destinaurl = zero_filled<80>(text); }},
        {"Destination UserName", "destinuser", 32, [](const RecordSet& set) { return set.destinuser.text(); },
         [](RecordSet& set, const QString& text) { set.destinuser = zero_filled<32>(text); }},
        {"Destination PassWord", "destinpass", 32, [](const RecordSet& set) { return set.destinpass.text(); },
         [](RecordSet& set, const QString& text) { set.destinpass = zero_filled<32>(text); }, true},
    };
    // Like every text of a logger page, each is filled with zero bytes: a blank would be part of a name or address.
    auto* form = new QFormLayout;
    for (const Field& field : fields) {
        auto* box = new LoggerTextBox(field.width, field.name, field.masked ? QLineEdit::Password : QLineEdit::Normal);
        // Room for at most 60 average characters, so the 80-byte fields do not force a wider
        // window; longer text scrolls inside the box.
        box->setMinimumWidth(box->fontMetrics().averageCharWidth() * std::min(field.width, 60));
        add_row(form, field.caption, box);
        // store is copied into the handler because the fields array ends with the constructor.
        // textEdited comes from user edits alone, unlike textChanged, which setText would also set
        // off.
        connect(box, &QLineEdit::textEdited, this, [this, store = field.store](const QString& text) {
            logger_.update([&](RecordSet& set) { store(set, text); });
        });
        boxes_.emplace_back(box, field.shown);
    }
    auto* read = new Lbutt("Read FTP Setup from Logger", "read_ftp");
    auto* write = new Lbutt("Write FTP Setup to Logger", "write_ftp");
    // A left click asks for page 6 and then page 7. may_begin is asked once, before the first
    // request, and a refusal sends neither.
    connect(read, &QPushButton::clicked, this, [&process, &commands] {
        if (!process.may_begin())
            return;
        commands.Get_logger_info(6);
        commands.Get_logger_info(7);
    });
    // A right click asks for page 7 alone, under the same guard.
    connect(read, &Lbutt::right_clicked, this, [&process, &commands] {
        if (process.may_begin())
            commands.Get_logger_info(7);
    });
    connect(write, &QPushButton::clicked, this, [&process] { process.update_page_6_7(); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(read);
    buttons->addStretch();
    buttons->addWidget(write);
    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addLayout(buttons);
    // A page is shown as soon as it has been read.
    connect(&logger_, &ConnectedLogger::record_changed, this, &FtpSetup::show_stored);
    show_stored();
}

// Takes the record set once, so that all boxes show the same state of it.
void FtpSetup::show_stored() {
    const RecordSet set = logger_.record();
    for (const auto& [box, shown] : boxes_)
        show_text(box, shown(set));
}

// Like the FTP form, but the ten boxes differ just by index, so an array replaces the table of
// fields. Box names and captions count from 1, the record's white array from 0: "white1" edits
// white[0].
WhiteListSetup::WhiteListSetup(ConnectedLogger& logger, DlProcess& process) : logger_(logger), process_(process) {
    setObjectName("white_list_setup");
    setWindowTitle("White List Setup");
    auto* form = new QFormLayout;
    for (int index = 0; index < 10; ++index) {
        auto* box = new LoggerTextBox(19, QString("white%1").arg(index + 1));
        box->setMinimumWidth(box->fontMetrics().averageCharWidth() * 24);
        add_row(form, QString("Number %1").arg(index + 1), box);
        connect(box, &QLineEdit::textEdited, this, [this, index](const QString& text) {
            logger_.update([&](RecordSet& set) { set.white[index] = text; });
        });
        numbers_[index] = box;
    }
    auto* write = new Lbutt("Write White List to Logger", "write_white_list");
    connect(write, &QPushButton::clicked, this, &WhiteListSetup::write_to_logger);
    // Either mouse button starts the same write.
    connect(write, &Lbutt::right_clicked, this, &WhiteListSetup::write_to_logger);
    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(write, 0, Qt::AlignRight);
    connect(&logger_, &ConnectedLogger::record_changed, this, &WhiteListSetup::show_stored);
    show_stored();
}

void WhiteListSetup::show_stored() {
    const RecordSet set = logger_.record();
    for (int index = 0; index < 10; ++index)
        show_text(numbers_[index], set.white[index].text());
}

// tidy_white_list is handed over as the change to the record set, so numbers are tidied at the
// write and not on each keystroke, where a number still lacking its "+" would be lost.
void WhiteListSetup::write_to_logger() {
    // A number that does not begin with "+" is not sent, and goes from the record too.
    process_.write_pages(tidy_white_list, {white_list_page});
}

} // namespace varo
