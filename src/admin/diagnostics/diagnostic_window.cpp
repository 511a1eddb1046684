/*
 * Offers maintenance commands for the logger, the USB cable and the tables as buttons on five
 * tabbed pages. The page methods return groups of captions and callbacks, which page() turns into
 * widgets; the callbacks work on the shared link, tables and prompter. Single logger commands go
 * through send(), which refuses them while a conversation runs. The browsers share browse(): an
 * edit of a master or look-up table goes into the table as it stands at that moment, while an edit
 * of the dataset stores all its rows, provided the same rows are still in view.
 */
#include "admin/diagnostics/diagnostic_window.h"

#include "admin/diagnostics/link_tests.h"
#include "admin/locations/location_windows.h"
#include "codec/bytes.h"
#include "codec/crc.h"
#include "handover/saved_variables.h"
#include "link/protocol/pages.h"
#include "platform/debugger.h"
#include "platform/files.h"
#include "printing/current_printer.h"
#include "printing/previews.h"
#include "printing/test_page.h"
#include "records/datasets/csv_export.h"
#include "records/datasets/dataset_file.h"
#include "records/events.h"
#include "records/table_names.h"
#include "records/texts.h"
#include "widgets/file_dialog.h"
#include "widgets/help_viewer.h"
#include "widgets/labels.h"
#include "widgets/lbutt.h"
#include "widgets/table_browser.h"
#include "widgets/wait_windows.h"
#include "widgets/windows.h"
#include "wizards/wizard_windows.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QTabWidget>

namespace varo {
namespace {

using namespace std::chrono_literals;

constexpr int button_columns = 5;
/// The fixed address up to which "Full Download" reads: a short look at the start of the memory.
constexpr std::uint32_t full_download_address = 12345;

// Gives each button a name made from its caption. Spaces at the ends go, and every character that
// is no letter or digit becomes one underscore, so two spaces give two: "Read  Current Access
// level " becomes "read__current_access_level". A changed caption therefore changes the object
// name as well.
QString object_name_of(const QString& caption) {
    QString name;
    for (const QChar character : caption.trimmed().toLower())
        name += character.isLetterOrNumber() ? character : QChar('_');
    return name;
}

// The text is only for display and takes no part in the filtering. Type 255 marks a location's
// dataset, so the two conditions exclude each other; without a filter the text is empty.
QString list_filter_text(ListFilter filter) {
    switch (filter) {
    case ListFilter::logger_datasets:
        return "logtype <> 255";
    case ListFilter::location_datasets:
        return "logtype = 255";
    default:
        return {};
    }
}

// The accessible name serves twice, as page() also takes it for the label in front of the box. The
// box has no validator, so whoever reads it must check the text first.
QLineEdit* number_entry(const QString& object_name, const QString& accessible_name, const QString& text) {
    auto* box = new QLineEdit(text);
    box->setObjectName(object_name);
    box->setAccessibleName(accessible_name);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return box;
}

/// Pages that keep the width of the widest, while only the page in front decides the height, so that a short page
/// does not stand in a window sized for the longest.
class FittingPages : public QTabWidget {
public:
    // Both hints are corrected alike. With the preferred size alone corrected, the minimum would
    // still be that of the tallest page, and fit_page() could not make the window shorter for a
    // short one.
    QSize sizeHint() const override { return fitted(QTabWidget::sizeHint(), &QWidget::sizeHint); }
    QSize minimumSizeHint() const override { return fitted(QTabWidget::minimumSizeHint(), &QWidget::minimumSizeHint); }

private:
    // Takes away the height by which the tallest page exceeds the one in front. With pages of 300
    // and 500, a whole of 540 and the shorter page in front, the result is 540 - (500 - 300) =
    // 340. The width stays untouched, and without any page the size is returned as it came.
    QSize fitted(QSize whole, QSize (QWidget::*hint)() const) const {
        int tallest = 0;
        for (int index = 0; index < count(); ++index)
            tallest = std::max(tallest, (widget(index)->*hint)().height());
        const QWidget* shown = currentWidget();
        if (shown)
            whole.rheight() -= tallest - (shown->*hint)().height();
        return whole;
    }
};

QString gone_text(const QString& table) {
    return "This record is no longer in the table " + table + "\nIt has been removed since this window opened";
}

/// The fields that hold passwords. The table keeps them as the formats fix them, but they are never shown.
const QByteArrayList password_fields{"gatepass", "destinpass", "loggerpass"};

} // namespace

QString saved_file_summary(const SavedDatasetHeader& header) {
    QStringList lines{header.saved_at, header.version};
    for (const std::uint32_t length : header.lengths)
        lines << QString::number(length);
    return lines.join('\n') + '\n';
}

// Each number is set to the right in ten places, so the two levels can be compared as columns. The
// first comes from the stored options, the second is the level in force in the running program.
QString access_level_text(int stored, int running) {
    return QString("File Access level is %1\nSystem Access level is %2").arg(stored, 10).arg(running, 10);
}

// The text is tested as typed, without trimming: "0012345" passes with its leading zeros, while "
// 123", an empty box and eight digits are refused. The caller hands the same text on, not a number
// made from it.
bool is_serial_number(const QString& typed) {
    static const QRegularExpression digits("^[0-9]{1,7}$");
    return digits.match(typed).hasMatch();
}

// Takes 0 to 65535, with spaces allowed at the ends: " 42 " gives 42, while "65536", "-1", "12a"
// and an empty box give nothing. The upper limit is tested before the cast, which would otherwise
// turn 65536 into 0.
std::optional<std::uint16_t> trip_number(const QString& typed) {
    bool is_number = false;
    const uint value = typed.trimmed().toUInt(&is_number);
    // The flag is needed because toUInt() returns 0 on failure too, and 0 is a trip number that
    // may be typed.
    if (!is_number || value > std::numeric_limits<std::uint16_t>::max())
        return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

// Spaces at the ends do not count towards the CRC, so a stray one after pasted text changes
// nothing. The same value is shown in decimal and in hexadecimal.
QString crc_text(const QString& text) {
    const std::uint16_t crc = out_CRC(to_logger_bytes(text.trimmed()));
    return QString("%1dec   %2hex").arg(crc).arg(dec16bitToHex(crc));
}

DiagnosticWindow::DiagnosticWindow(const DiagnosticParts& parts)
    : parts_(parts), link_(parts.link), tables_(parts.tables), prompter_(parts.prompter),
      comms_test_(parts.clock, [this] { comms_test_tick(); }) {
    setObjectName("diagnostic");
    setWindowTitle("Diagnostics");
    // Both boxes take whatever is typed, and the buttons refuse what is no number that the logger can hold: a box
    // that dropped a character would have another number written than the one typed.
    serial_box_ = number_entry("serial_box", "Serial Number", {});
    trip_box_ = number_entry("trip_box", "Trip Number", "0");
    events_ = new QComboBox;
    events_->setObjectName("event_list");
    events_->setAccessibleName("Event");
    for (const NamedCode& event : tables_.lookups.event_type)
        events_->addItem(event.name, event.code);
    // findText() gives -1 when the look-up has no such name, and the first event is then chosen
    // instead. With an empty look-up nothing is selected, which the "Send Event" button checks
    // for.
    events_->setCurrentIndex(std::max(events_->findText("Dialout/SMS 1"), 0));
    crc_box_ = new QLineEdit("The quick brown fox jumps over the lazy dog.");
    crc_box_->setObjectName("crc_text");
    crc_box_->setAccessibleName("Text for the CRC");

    // The entry fields and the event list must exist before the pages are built, as the page
    // methods copy their pointers into the groups.
    pages_ = new FittingPages;
    pages_->setObjectName("diagnostic_pages");
    pages_->addTab(page(config_page()), "Logger Config Params");
    pages_->addTab(page(function_page()), "Function Testing");
    pages_->addTab(page(usb_page()), "USB Functions");
    pages_->addTab(page(tables_page()), literal_caption("DBF's"));
    pages_->addTab(page(development_page()), "Development");
    auto* column = new QVBoxLayout(this);
    column->addWidget(pages_);
    column->addWidget(make_button("Current Folder", "current_folder",
                                  [this] {
                                      tell(QDir::toNativeSeparators(tables_.folder.absolutePath()), "Current Folder",
                                           Icon::information);
                                  }),
                      0, Qt::AlignLeft);
    // Connected last on purpose: adding the first tab already changes the current page, and
    // fit_page() uses the window's layout, which is made only after the tabs.
    connect(pages_, &QTabWidget::currentChanged, this, &DiagnosticWindow::fit_page);
}

// Turns each group into a titled box with a grid. Buttons fill it from left to right and go on in
// the next row after five columns, so the sixth button of a group without a field begins row 1.
QWidget* DiagnosticWindow::page(const std::vector<ActionGroup>& groups) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    for (const ActionGroup& group : groups) {
        auto* box = new QGroupBox(literal_caption(group.title));
        auto* grid = new QGridLayout(box);
        // The entry field leads its group's first row, and the buttons that use it follow on the same row.
        int cell = 0;
        if (group.field) {
            grid->addWidget(label_for(group.field->accessibleName(), group.field), 0, 0);
            grid->addWidget(group.field, 0, 1, 1, group.field_columns);
            // The label takes column 0 and the field the columns after it. A field two columns
            // wide, as in the "Tools" group, puts the first button in cell 3, and two buttons then
            // just fill the row.
            cell = 1 + group.field_columns;
        }
        for (const DiagnosticAction& action : group.actions) {
            auto* button = new Lbutt(action.caption, object_name_of(action.caption));
            // The connection keeps its own copy of the callback, since the groups are gone once
            // the constructor is through. With the window as context, the connection ends when the
            // window does.
            connect(button, &QPushButton::clicked, this, action.click);
            // Most actions have no right-click callback, and calling an empty std::function would
            // throw.
            if (action.right_click)
                connect(button, &Lbutt::right_clicked, this, action.right_click);
            grid->addWidget(button, cell / button_columns, cell % button_columns);
            ++cell;
        }
        // Empty columns get their share of the width too, so a group with a single button does not
        // stretch that button across the whole box.
        for (int column_index = 0; column_index < button_columns; ++column_index)
            grid->setColumnStretch(column_index, 1);
        column->addWidget(box);
    }
    column->addStretch();
    return content;
}

// Gives the window the height of the page in front and keeps its width. The order matters:
// updateGeometry() drops the size the layout remembers, activate() works it out anew, and only
// then does sizeHint() answer for the new page and not for the one before.
void DiagnosticWindow::fit_page() {
    pages_->updateGeometry();
    layout()->activate();
    resize(width(), sizeHint().height());
    // A longer page moves the window up rather than below the screen's edge.
    if (const QScreen* screen = this->screen()) {
        const QRect room = screen->availableGeometry();
        // Measured with the frame, as pos() is. If the frame ends at 1100 and the room at 1039,
        // the overflow is 61 and a window at 300 moves up to 239. It never goes above the top of
        // the room, so the title bar stays within reach even when the page is taller than the
        // screen.
        const int overflow = frameGeometry().bottom() - room.bottom();
        if (overflow > 0)
            move(pos().x(), std::max(room.top(), pos().y() - overflow));
    }
}

// A command that goes out by itself would take the place of a conversation's, so none is sent during one.
void DiagnosticWindow::send(const std::function<void()>& command) {
    // A refused command is dropped and not queued, so the button has to be pressed again.
    if (link_.sequencer.is_running()) {
        prompter_.tell(
            {"The Logger is busy - Nothing has been sent - Please try again", "Diagnostics", Icon::warning, 2s});
        return;
    }
    // The command runs before send() returns, or not at all. Callers rely on this when they
    // capture locals by reference, as the reset buttons do with their template; a command kept for
    // later would find those locals gone.
    command();
}

void DiagnosticWindow::tell(const QString& text, const QString& title, Icon icon) {
    prompter_.tell({text, title, icon});
}

// The index counts from 0, and any index outside the list gives nothing. The result is a copy, so
// it stays whole if the list of templates changes while it is in use.
std::optional<Template> DiagnosticWindow::current_template() const {
    const auto& all = tables_.templates.all();
    if (template_index_ < 0 || template_index_ >= std::ssize(all))
        return std::nullopt;
    return all[template_index_];
}

std::vector<ActionGroup> DiagnosticWindow::config_page() {
    // Callbacks that capture these names by reference refer to the objects behind them, not to the
    // local names, and so stay valid after this method returns. A plain local value, such as a
    // loop counter, has to be captured by copy.
    Commands& commands = link_.commands;
    DlProcess& process = link_.process;
    return {
        {"Identity",
         {{"New Serial Number",
           [this, &process] {
               if (!is_serial_number(serial_box_->text()))
                   return tell("The Serial Number must be 1 to 7 digits\nNothing has been written",
                               "Serial Number NOT Written", Icon::stop);
               process.write_new_serialnum(serial_box_->text());
           }}},
         serial_box_},
        {"Trip",
         {{"New Trip Number",
           [this, &process] {
               const std::optional<std::uint16_t> trip = trip_number(trip_box_->text());
               if (!trip)
                   return tell(QString("The Trip Number must be a whole number from 0 to %1\nNothing has been written")
                                   .arg(std::numeric_limits<std::uint16_t>::max()),
                               "Trip Number NOT Written", Icon::stop);
               process.write_new_trip(*trip);
           }}},
         trip_box_},
        {"Memory",
         {{"Set Samples to Zero", [this, &commands] { send([&] { commands.Set_Samples_to_Zero(); }); }},
          {"Read a Reset Logger",
           [this] {
               link_.download.find_end_of_data();
               // Closing hides the window, and hideEvent() then also stops a running Comms Test.
               close();
           }},
          {"Release Download Message",
           [] {
               // topLevelWidgets() returns a list of its own, so closing windows does not disturb
               // the loop. Windows of other kinds and hidden download windows are passed over.
               for (QWidget* window : QApplication::topLevelWidgets())
                   if (auto* download = qobject_cast<DownloadWindow*>(window); download && download->isVisible())
                       download->close();
           }}}},
        {"Access and set-up",
         {{"Read  Current Access level ",
           [this] {
               tell(access_level_text(tables_.options.get().accesslev, static_cast<int>(parts_.access.level())));
           }},
          {"Volume and Flow Channels Wizard",
           [this] {
               open_window<PulseChannelsWizard>(this, ChannelSender{link_.logger, link_.process, link_.trips});
           }}}},
    };
}

std::vector<ActionGroup> DiagnosticWindow::function_page() {
    Commands& commands = link_.commands;
    std::vector<DiagnosticAction> channels;
    for (int channel = 1; channel <= 6; ++channel)
        channels.push_back({QString("Get Channel %1 Info ").arg(channel),
                            [this, &commands, channel] { send([&] { commands.Get_Ch_setup(channel); }); }});
    std::vector<DiagnosticAction> reads;
    // Reading starts at page 1, but the reset buttons below start at page 2, so page 1 can be read
    // here and not reset.
    for (int page = 1; page <= page_count; ++page)
        reads.push_back({QString("Get Log Info %1").arg(page),
                         [this, &commands, page] { send([&] { commands.Get_logger_info(page); }); }});
    std::vector<DiagnosticAction> resets;
    for (int page = 2; page <= page_count; ++page)
        resets.push_back({QString("Reset %1").arg(page), [this, &commands, page] {
                              // The white list and page A go out empty, with or without a template.
                              if (page >= white_list_page)
                                  return send([&] { commands.Put_logger_reset_blank(page); });
                              // Page 2 chooses the second template, and the index then stays for
                              // the later pages and for "Check Sync", so pages sent one after
                              // another come from the same template. With fewer than two templates
                              // current_template() gives nothing, and the message below appears.
                              if (page == 2)
                                  template_index_ = 1;
                              const std::optional<Template> source = current_template();
                              if (!source) {
                                  tell("There is no saved configuration to send", "Reset", Icon::warning);
                                  return;
                              }
                              send([&] { commands.Put_logger_reset_info(page, *source); });
                          }});
    return {
        {"Channel set-ups", channels},
        {"Configuration pages", reads},
        {"Configuration pages from the saved configuration", resets},
        {"Events",
         {{"Send Event",
           [this, &commands] {
               // Without a selection currentData() is empty and toInt() would make it 0, so event
               // 0 would be sent.
               if (events_->currentIndex() >= 0)
                   send([&] { commands.Send_Event(events_->currentData().toInt()); });
           }},
          {"Find Events", [this] { tell(check_for_events(link_.logger.record()) ? "Events Found" : "NO Events"); }}},
         events_},
        {"Logger",
         {{"Full Download", [this] { link_.download.up_to(full_download_address); }},
          {"Refresh Num of Sams",
           [this] {
               link_.logger.set_connection_status(ConnectionStatus::connecting);
               link_.process.refresh_num_sams();
           }},
          {"Battery Voltage",
           [this] { tell("Battery Voltage = " + QString::number(link_.logger.realtime.batt_volt)); }},
          {"Show Int Val of last Start Time",
           [this, &commands] {
               // The value is empty until a start time has been sent, so that case gets its own
               // message and no made-up date.
               const std::optional<std::uint32_t> sent = commands.starttimetest1();
               if (!sent) {
                   tell("No start time has been sent to the logger since the program started");
                   return;
               }
               const DateStyle dates = tables_.options.dates();
               // The number is shown raw and as a date, next to the start time in the logger's
               // record set, so a difference between what was sent and what was recorded can be
               // seen at once.
               tell(QString("Number sent to Logger %1\nSent Time %2\nMaster Time %3\n")
                        .arg(*sent)
                        .arg(dates.date_time_text(LoggerTime{*sent}))
                        .arg(dates.date_time_text(link_.logger.record().start)));
           }}}},
        {"Program",
         {{"Activate Debugger", [] { activate_debugger(); }},
          {"Open test",
           [this] {
               OpenFileDialog dialog(this, "Select Varo2 Dataset File to Open",
                                     tables_.options.data_folder().absolutePath(),
                                     QString("Varo2DS (*.%1)").arg(SavedDatasets::extension));
               if (const QString path = dialog.choose(); !path.isEmpty())
                   open_test(path);
           }},
          {"Graph test",
           [this] {
               const Document page = varo2graph2();
               preview_graph(page, page, parts_.printer, this);
           }},
          {"Fix Dataset", [this] { tables_.datasets.fix_dataset(); }},
          {"Display the current Filter", [this] { tell(list_filter_text(tables_.record_sets.list_filter())); }},
          {"Location", [this] { open_window<LocationPicker>(this, tables_.locations); }},
          {"Clear JEX Running",
           [this] { attempt(prompter_, [&] { write_jex_status(tables_.folder, JexStatus::stopped); }); }},
          {"Help.", [this] { open_window<HelpViewer>(this); }},
          {"Help. ", [this] { open_window<HelpViewer>(this); }}}},
    };
}

std::vector<ActionGroup> DiagnosticWindow::usb_page() {
    UsbCable& usb = link_.usb;
    const auto find_cable = [&usb] { usb.usb_find_cable(); };
    // "Comms Test" carries two callbacks: a click starts a tick every 2.5 seconds, and a right
    // click stops it. The other buttons on this page have one callback each.
    return {
        {"Serial port and link",
         {{"Comm.settings",
           [this] { tell(link_.line.serial_settings().text(), "Current Comm Port Settings", Icon::information); }},
          {"View Connection Type",
           [this] { tell(QString("Connection_type = %1").arg(static_cast<int>(link_.line.connection_type()))); }},
          {"Comms Test", [this] { comms_test_.start_repeating(2500ms); }, [this] { comms_test_.stop(); }},
          {"USB Test", [this] { open_window<UsbTest>(this, link_.logger, link_.commands, parts_.clock, prompter_); }}}},
        {"USB cable",
         {{"usb_detect_event_init", [&usb] { usb.usb_detect_event_init(); }},
          {"usb_detect_event_clear", [&usb] { usb.usb_detect_event_clear(); }},
          {"usb_find_cable", find_cable},
          {"USB Find", find_cable},
          {"USB Close",
           [&usb] {
               // Polling is switched off before the handle is closed, so it does not go on against
               // a closed cable. "Check USB" switches it on again.
               usb.set_polling(false);
               usb.usb_close();
           }},
          {"USB Handle", [this, &usb] { tell(QString::number(usb.usb_handle())); }},
          {"USB Write", [&usb] { usb.usb_write("abcdgoldfish"); }},
          {"Check USB",
           [this, &usb] {
               // The message tells the state as it was found. Polling is on afterwards in either
               // case.
               if (usb.is_polling()) {
                   mb1(prompter_, "USB Enabled");
               } else {
                   mb1(prompter_, "USB was DisAbled Now Enabled");
                   usb.set_polling(true);
               }
           }},
          {"USB Debug",
           [this, &usb] {
               // The connection type and status appear as the numbers behind their enum values.
               // The dataset mode is 2 while the list shows locations' datasets and 1 otherwise,
               // which includes a list without a filter.
               tell(QString("Last USB Handle %1\nUSB Handle %2\nNum of Devices %3\nCon Type %4\nCon Status %5\n"
                            "Dataset Mode %6\n")
                        .arg(usb.last_usb_handle())
                        .arg(usb.usb_handle())
                        .arg(usb.num_of_devices())
                        .arg(static_cast<int>(link_.line.connection_type()))
                        .arg(static_cast<int>(link_.logger.connection_status()))
                        .arg(tables_.record_sets.list_filter() == ListFilter::location_datasets ? 2 : 1),
                    "Debug", Icon::information);
           }}}},
        {"USB device",
         {{"Reset Device", [&usb] { usb.usb_resetdevice(); }},
          {"Reset Port", [&usb] { usb.usb_resetport(); }},
          {"USB Device Reset",
           [this, &usb] {
               usb.usb_reset_device();
               close();
           }},
          {"USB Cycle Port",
           [this, &usb] {
               usb.usb_cycle_port();
               close();
           }}}},
        {"Tray program", {{"Update Datasets from Jexor", [this] { emit update_from_jex_wanted(); }}}},
    };
}

// Each tick judges the Hello of the tick before. A logger type that is still 0 after 2.5 seconds
// counts as no answer, which brings a message and an attempt to mend the USB link. The first tick
// has no Hello of its own to judge and goes by the type known when the test began.
void DiagnosticWindow::comms_test_tick() {
    if (link_.logger.hello.logtype == 0) {
        mb1(prompter_, "Comms Error");
        link_.usb.usb_fix();
    }
    // Must come before the Hello: cleared afterwards, the type from a quick answer could be wiped
    // out and reported as an error at the next tick.
    link_.logger.hello.logtype = 0;
    send([this] { link_.commands.Hello(); });
}

// Shows a table in a modal window. The table comes as a function so that a failure to load it
// happens inside attempt(), and no window opens then. `store` takes one edit and returns the
// reason for refusing it, or nothing once it is stored.
void DiagnosticWindow::browse(const QString& title, const std::function<dbf::Table()>& table,
                              const std::function<std::optional<QString>(const CellEdit&)>& store) {
    std::optional<dbf::Table> shown;
    if (!attempt(prompter_, [&] { shown = table(); }) || !shown)
        return;
    BrowseOptions options{.dates = tables_.options.dates(), .masked_fields = password_fields};
    // An empty `store` makes the browser read-only, so a caller that must not allow changes just
    // passes none.
    options.read_only = !store;
    options.accept_edit = store;
    TableBrowser browser(title, std::move(*shown), prompter_, options);
    run_modal(browser, this);
}

void DiagnosticWindow::browse_dataset() {
    // What is changed here is the dataset in view, and its table file and saved file with it.
    const auto shown = std::make_shared<SharedDataset>(tables_.view.rows());
    // The key is fixed when the window opens. Each edit looks the record set up again by it,
    // because its name or its place in the table may have changed by then.
    const SyncKey key = tables_.view.key();
    const std::optional<RecordSet> opened = tables_.record_sets.find(key);
    std::function<std::optional<QString>(const CellEdit&)> store;
    // Without a record set, or with one that has no name, `store` stays empty and the rows can
    // only be looked at.
    if (opened && !opened->descript.isEmpty())
        store = [this, shown, key](const CellEdit& edit) -> std::optional<QString> {
            // A download or an import that came meanwhile has put other rows in view and in the file: this
            // window's rows would write over them.
            const std::optional<RecordSet> set = tables_.record_sets.find(key);
            // Rows are compared by pointer, not by content. A dataset loaded again counts as
            // changed even when its values are the same, which refuses too much rather than too
            // little.
            if (!set || set->descript.isEmpty() || tables_.view.key() != key || tables_.view.rows() != *shown)
                return "The dataset has changed since this window opened\nClose it and open it again";
            const QString path = tables_.datasets.path_of(*set);
            // The image holds the whole table with the edit already in it, and it is read back by
            // the same reader as a dataset file. The buffer works on `image` without a copy, so
            // `image` must outlive it.
            QByteArray image = edit.shown.image();
            QBuffer buffer(&image);
            buffer.open(QIODevice::ReadOnly);
            // Reading comes before the first write: if the reader throws on the edited table, the
            // files and the view are still as they were.
            auto rows = std::make_shared<const Dataset>(read_dataset(buffer, path));
            // As a download stores its rows: the table file, the saved file, and the location's dataset.
            write_dataset(path, *rows);
            tables_.saved_datasets.save_dataset(*set, *rows);
            // `set` is a copy made before the update, so `active` tells how the mark stood then.
            // The mark is set again only when the location's dataset was in fact updated; a
            // location's own dataset skips this step.
            if (!set->is_location() && tables_.locations.update_a_location_dataset(*set) && set->active)
                tables_.record_sets.mark_active(key);
            // The view and `shown` get the same pointer. Otherwise the window's own first edit
            // would look like a change from outside, and the second would be refused.
            tables_.view.show(*set, rows);
            *shown = rows;
            return std::nullopt;
        };
    // `shown` may hold no rows at all when nothing is in view; an empty dataset then stands in,
    // and the window opens with an empty table.
    browse(
        "dataset", [shown] { return dataset_table(*shown ? **shown : Dataset{}); }, store);
}

namespace {

/// The bytes as stored, whatever the field's kind.
QByteArrayView stored(const dbf::Field& field, dbf::ConstRow row) {
    // A view into the row's own memory, so it must not be kept longer than the table it came from.
    return QByteArrayView(row.subspan(field.offset, field.width));
}

// Finds the edited record in the table as it is now, whose rows may have moved. It gives nothing
// when the key or the field differs in any part of its definition, or when too few records with
// that key are left.
std::optional<qint64> same_record(const dbf::Table& now, const CellEdit& edit, QByteArrayView key_name) {
    // The bytes are copied as they are, so the key and the field must stand where they stood.
    const dbf::Field* key = edit.shown.structure().find(key_name);
    const dbf::Field* key_now = now.structure().find(key_name);
    const dbf::Field* field_now = now.structure().find(edit.field.name);
    if (!key || !key_now || *key_now != *key || !field_now || *field_now != edit.field)
        return std::nullopt;
    // Records that share a key are told apart by their order among those of that key.
    const QByteArrayView value = stored(*key, edit.before);
    // The key is taken from the row before the edit, so a change to the key field itself still
    // finds its record. Say key 7 stands in rows 2, 5 and 9, and row 5 was edited: one record
    // comes earlier. If key 7 now stands in rows 0, 3 and 8, the result is row 3.
    qint64 earlier = 0;
    for (qint64 row = 0; row < edit.row; ++row)
        earlier += stored(*key, edit.shown.row(row)) == value;
    // The count goes down only on a matching key, because && does not reach the decrement
    // otherwise.
    for (qint64 row = 0; row < now.row_count(); ++row)
        if (stored(*key, now.row(row)) == value && earlier-- == 0)
            return row;
    return std::nullopt;
}

} // namespace

// Changes `now` in memory only, and the caller has to store it. When the record is not found,
// `now` is untouched and the result is false.
bool apply_edit(dbf::Table& now, const CellEdit& edit, QByteArrayView key_name) {
    const std::optional<qint64> row = same_record(now, edit, key_name);
    if (!row)
        return false;
    // The row number in the shown table and the one found may differ, but the offset and width
    // hold for both, as same_record() has compared the fields. The bytes outside the field keep
    // what others have written there since.
    const auto edited = edit.shown.row(edit.row).subspan(edit.field.offset, edit.field.width);
    std::ranges::copy(edited, now.row(*row).begin() + edit.field.offset);
    return true;
}

std::vector<ActionGroup> DiagnosticWindow::tables_page() {
    RecordSets& sets = tables_.record_sets;
    Templates& templates = tables_.templates;
    // An edit changes that one field of that one record, in the table as it is now: a Connect, a Start, a download
    // or an import may have changed the table since the window opened.
    const auto trio_browser = [this](auto& store, int table, const QString& title) {
        // `table` is the place in the trio: 0 for the first master table and 1 for the second, in
        // the record sets and in the templates alike. This call only builds the callback; the
        // tables are read when the button is pressed.
        return [this, &store, table, title] {
            browse(
                title, [&store, table] { return store.tables()[table]; },
                [&store, table, title](const CellEdit& edit) -> std::optional<QString> {
                    // Fetched anew for each edit. The trio from the opening of the window would
                    // take back every change made to the three tables since.
                    TableTrio trio = store.tables();
                    if (!apply_edit(trio[table], edit, "sync"))
                        return gone_text(title);
                    // The three tables are handed back together, although one field of one of them
                    // has changed. A failed write is returned as text, so the browser learns that
                    // the edit was not stored.
                    if (!store.replace_tables(trio))
                        return "The table " + title + " could not be written";
                    return std::nullopt;
                });
        };
    };
    // Like the browser above, but for a single table file. Each look-up has its own key field, so
    // the caller names it along with the table.
    const auto lookup_browser = [this](const QString& table, const char* key) {
        return [this, table, key] {
            const QString path = table_path(tables_.folder, table);
            browse(
                table, [path] { return dbf::Table::load(path); },
                [this, path, table, key](const CellEdit& edit) -> std::optional<QString> {
                    // Loaded from the disk again for each edit, so the file keeps whatever has
                    // been written to it since the window opened.
                    dbf::Table now = dbf::Table::load(path);
                    if (!apply_edit(now, edit, key))
                        return gone_text(table);
                    now.store(path);
                    // The windows read the look-ups from memory, and follow the change at once.
                    tables_.lookups = Lookups::load(tables_.folder);
                    return std::nullopt;
                });
        };
    };
    return {
        {"Browse",
         {{"Master1",
           [&sets, trio_browser] {
               // The filter is taken off first and is not put back when the browser closes.
               sets.set_list_filter(ListFilter::none);
               // The last pair of parentheses runs the callback that trio_browser() has just
               // built.
               trio_browser(sets, 0, "master1")();
           }},
          {"Master2", trio_browser(sets, 1, "master2")},
          {"Dataset", [this] { browse_dataset(); }},
          {"Logtype", lookup_browser("logtype", "id")},
          {"Probes", lookup_browser("probes", "pnumber")},
          {"Master1reset", trio_browser(templates, 0, "master1reset")},
          {"Master2reset", trio_browser(templates, 1, "master2reset")}}},
        {"Tidy",
         {{"Remove Master2 & 3 unused Recs", [&sets] { sets.remove_unused_channel_records(); }},
          {"Remove Master2 & 3 reset unused Recs", [&templates] { templates.remove_unused_channel_records(); }},
          {"Purge Master", [this] { tables_.datasets.purge_masters_of_nonexistant_files(); }},
          {"Remove Reset Dup", [&templates] { templates.remove_duplicate_keys(); }},
          {"Check Sync",
           [this, &sets] {
               // broken_table() gives 0 when nothing is broken. A missing active record set or a
               // missing template counts as a failure too, so "Fail" does not have to mean a
               // damaged table.
               const std::optional<RecordSet> active = sets.active();
               const std::optional<Template> source = current_template();
               const bool master_ok = active && RecordSets::broken_table(*active) == 0;
               const bool reset_ok = source && Templates::broken_table(*source) == 0;
               tell(QString(master_ok ? "Master Sync OK" : "Master Sync Fail") + '\n' +
                        (reset_ok ? "Reset Sync OK" : "Reset Sync Fail"),
                    "Sync Check", Icon::information);
           }}}},
    };
}

std::vector<ActionGroup> DiagnosticWindow::development_page() {
    Download& download = link_.download;
    std::vector<DiagnosticAction> packets;
    // Captions count packets from 1, while packets() takes a start counted from 0 and a number of
    // packets: "Packet 3" asks for packets(2, 1), and "First 10" for packets(0, 10).
    for (int packet = 1; packet <= 5; ++packet)
        packets.push_back({QString("Download Packet %1 of data Area").arg(packet),
                           [&download, packet] { download.packets(packet - 1, 1); }});
    for (int count : {5, 10, 100})
        packets.push_back({QString("Download First  %1 packets of data ").arg(count),
                           [&download, count] { download.packets(0, count); }});
    return {
        {"Packets", packets},
        {"Memory",
         {{"View Packet from last Download", [this] { open_window<PacketView>(this, link_.download); }},
          {"Find End of Data",
           [this] {
               link_.download.find_end_of_data();
               close();
           }},
          {"Set Samples to Full", [this] { send([this] { link_.commands.Set_Samples_to_Full(); }); }}}},
        {"Tools",
         {{"Generate CRC", [this] { tell(crc_text(crc_box_->text()), "CRC", Icon::information); }},
          {"Test Make CSV",
           [this] { makecsv(tables_.folder, tables_.view.snapshot(), tables_.options.dates(), prompter_); }}},
         crc_box_,
         2},
    };
}

// Reads only the header, so the dataset in view stays as it is.
void DiagnosticWindow::open_test(const QString& path) {
    // The header reader refuses, with its own message, a file that does not begin or end as it should.
    if (const std::optional<SavedDatasetHeader> header = tables_.saved_datasets.read_header(path))
        tell(saved_file_summary(*header), "Open", Icon::information);
}

// Without this the ticks would go on sending Hello and showing messages from a window no longer on
// the screen. Showing the window again does not restart the test; that takes another click.
void DiagnosticWindow::hideEvent(QHideEvent* event) {
    comms_test_.stop();
    QWidget::hideEvent(event);
}

} // namespace varo
