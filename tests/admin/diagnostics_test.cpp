/*
 * Presses the buttons of the diagnostic window by their captions, against a simulated logger, and
 * judges the outcome by the commands the logger heard, the boxes shown, the status text and the
 * stored tables. `Panel` opens one window on top of the link bench, whose logger, tables, clock
 * and prompter the tests then read. A typical test drops the commands heard so far, presses a
 * button, and compares what was heard since. The browser tests towards the end set up an edit
 * first, which runs while the modal browser is open, so that they can change the tables behind it
 * before the edit lands.
 */
#include "admin/diagnostics/diagnostic_window.h"
#include "admin/diagnostics/link_tests.h"
#include "admin/locations/location_windows.h"
#include "handover/saved_variables.h"
#include "link/protocol/pages.h"
#include "printing/current_printer.h"
#include "records/datasets/dataset_file.h"
#include "records/table_names.h"
#include "support/link_bench.h"
#include "support/printers.h"
#include "support/widgets.h"
#include "widgets/table_browser.h"
#include "widgets/windows.h"
#include "wizards/wizard_windows.h"

#include <QDirIterator>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>

namespace varo {
namespace {

using namespace std::chrono_literals;
using sim::Fault;

// The bench is the base class, so its logger, link, tables, clock and prompter are built before
// the members here and destroyed after them. The window is opened in the constructor's body, when
// `access` and `printer` exist and can be handed to it.
struct Panel : LinkBench {
    explicit Panel(const sim::Identity& identity = {}, LinkType type = LinkType::rs232,
                   int baud_code = default_baud_code)
        : LinkBench(identity, type, baud_code) {
        // The samples go in before the logger is connected. Later tests count on the number: a
        // completed full download puts 40 rows in view.
        logger.fill(40);
        connect_logger();
        access.set_level(AccessLevel::manufacturer);
        window =
            open_window<DiagnosticWindow>(nullptr, DiagnosticParts{link, *tables, access, printer, clock, prompter});
    }
    // Members are destroyed only after this body has run, so the window closes, and the events
    // this leaves behind are handled, while `access` and `printer` are still there.
    ~Panel() {
        window->close();
        settle();
    }

    /// Turns to the page of the button, as the user would, and clicks it.
    void press(const QString& caption, Qt::MouseButton mouse = Qt::LeftButton) {
        // The page has to be in front before its button is clicked. Waiting until the link is idle
        // afterwards lets a test read commands, boxes and tables as soon as this returns. A
        // download that is meant to hang has to be started with `click` instead.
        show_page_of(caption);
        click(*window, caption, mouse);
        run_until_idle();
    }

    // Captions are compared without the blanks at their ends, but blanks inside count: "Download
    // First  5 packets of data" needs both of its blanks. The first match wins, and a caption that
    // no page has leaves the page in front as it was.
    void show_page_of(const QString& caption) {
        auto& pages = child<QTabWidget>(*window, "diagnostic_pages");
        for (int index = 0; index < pages.count(); ++index)
            for (const QAbstractButton* button : pages.widget(index)->findChildren<QAbstractButton*>())
                if (button->text().trimmed() == caption.trimmed())
                    return pages.setCurrentIndex(index);
    }

    /// The address of the first packet that the logger was asked for, and how many packets it was asked for.
    std::pair<std::uint32_t, int> packets_asked() {
        // Each GDATA sets the address and starts the count again at 1, and each NEXTP adds one, so
        // GDATA followed by six NEXTP gives 7. With two downloads in the list the last one
        // decides, which is why tests clear the commands before they press. Without either command
        // the result is {0, 0}.
        std::pair<std::uint32_t, int> asked{0, 0};
        for (const sim::Command& command : logger.commands) {
            if (command.name == "GDATA")
                asked = {str4toint(command.payload), 1};
            else if (command.name == "NEXTP")
                ++asked.second;
        }
        return asked;
    }

    Access access;
    CurrentPrinter printer{prompter};
    DiagnosticWindow* window;
};

// The bytes are written in decimal behind a line with their number. The pair 0xAA 0x55 (170, 85)
// marks a record and gets an empty line in front of it.
TEST(PacketView, MarksEachSampleRecordAndSpacesEveryTenthByte) {
    // An 0xAA without 0x55 behind it is an ordinary byte, as in the third case. In the fourth case
    // the tenth byte is the 170 of a mark, and no wider gap follows it; in the last case the tenth
    // plain byte is followed by two blanks.
    const std::tuple<QByteArray, QString> cases[]{
        {QByteArray(), "Download String length = 0\n\n"},
        {QByteArray("\x01\x02\xaa\x55\x03"), "Download String length = 5\n\n1,2,\n\n170,85,3,"},
        {QByteArray("\xaa\x07"), "Download String length = 2\n\n170,7,"},
        {QByteArray(9, '\x01') + "\xaa\x55", "Download String length = 11\n\n1,1,1,1,1,1,1,1,1,\n\n170,85,"},
        {QByteArray(12, '\x02'), "Download String length = 12\n\n2,2,2,2,2,2,2,2,2,2,  2,2,"},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(packet_text(bytes), text);
}

TEST(Diagnostics, FullDownloadSendsThePacketSizeOnceAndReadsThroughTheFixedAddress) {
    // Each case holds link type, baud code, packet size and the number of packets expected.
    // Smaller packets need more requests for the same logger: 7 packets of 2048 bytes span 14336
    // bytes, 25 of 512 span 12800.
    const std::tuple<LinkType, int, int, int> cases[]{{LinkType::rs232, 4, 2048, 7}, {LinkType::usb, 5, 512, 25}};
    for (const auto& [type, baud, size, count] : cases) {
        Panel panel{{}, type, baud};
        // Connecting in the constructor has already sent commands. They must go, or `front()`
        // would not be the first command of the download.
        panel.logger.commands.clear();
        panel.press("Full Download");
        EXPECT_EQ(panel.logger.commands.front().name, "PAKSZ");
        // One GDATA for address 0, then NEXTP for the rest: with 2048 bytes to a packet that is
        // one GDATA and six NEXTP.
        EXPECT_EQ(panel.packets_asked(), std::pair(0U, count));
        panel.logger.commands.clear();
        panel.press("Full Download");
        EXPECT_EQ(panel.logger.commands.front().name, "GDATA") << "the size is sent once on a connection";
        // The stored file is compared with the logger's own samples after both downloads, so the
        // second one must not have doubled the rows. Event samples are compared without their
        // values.
        EXPECT_EQ(panel.stored_samples(), without_event_values(panel.logger.samples()));
    }
}

// The rows of the first download must survive a second one that does not finish, both in the view
// and in the file.
TEST(Diagnostics, AFullDownloadThatBreaksOffKeepsTheStoredRowsInView) {
    Panel panel;
    ASSERT_TRUE(panel.download());
    const std::size_t shown = panel.tables->view.rows()->size();
    ASSERT_EQ(shown, 40U);
    // The fault is set after the first download has succeeded, so it only strikes the second.
    panel.logger.faults.at_packet(Fault::silence, 1);
    // The download waits on for the packet, until the user stops it.
    panel.show_page_of("Full Download");
    // `press` would wait for the link to become idle, which a download held up by a silent logger
    // does not do by itself. `click` returns at once and leaves the ending to `finish_download`.
    click(*panel.window, "Full Download");
    panel.finish_download();
    EXPECT_EQ(panel.status_text(), "Download Terminated");
    EXPECT_EQ(panel.tables->view.rows()->size(), shown);
    EXPECT_EQ(panel.stored_samples().size(), shown);
}

// Without a packet size no packet address can be worked out, so the buttons must refuse before the
// first command rather than after it.
TEST(Diagnostics, ALinkWithoutAPacketSizeDownloadsNothing) {
    Panel panel;
    // The type is changed on a link that is already connected, so the window has to look at it
    // when the button is pressed. The call of `heard` below then drops the commands of the
    // connection.
    panel.link.line.set_connection_type(LinkType::tcp_ip);
    panel.heard();
    for (const char* caption : {"Full Download", "Download Packet 1 of data Area"}) {
        panel.press(caption);
        EXPECT_EQ(panel.heard(), "");
        EXPECT_EQ(panel.status_text(), "This Connection Type has no packet size - Nothing has been sent");
    }
}

// One button asks for a single packet by its number, the other for a run of packets from the
// start.
TEST(Diagnostics, DevelopmentDownloadsAskForTheirPackets) {
    Panel usb{{}, LinkType::usb, 6};
    usb.logger.commands.clear();
    usb.press("Download Packet 3 of data Area");
    EXPECT_EQ(usb.logger.commands.front().name, "PAKSZ");
    // Packets are numbered from 1 and are 512 bytes long here, so packet 3 starts at (3 - 1) * 512
    // = 1024. A single GDATA fetches it and no NEXTP follows.
    EXPECT_EQ(usb.packets_asked(), std::pair(1024U, 1));

    Panel serial;
    serial.logger.commands.clear();
    serial.press("Download First  5 packets of data");
    // The run starts at address 0 with one GDATA, and four NEXTP bring the count to 5.
    EXPECT_EQ(serial.packets_asked(), std::pair(0U, 5));
}

// Pages 2 and 3 are filled from a template, pages 9 and 10 with zeros, and the page number goes
// out as one hexadecimal digit, so page 10 is PINFA.
TEST(Diagnostics, TheResetButtonsSendTheSecondTemplateAndZeroPages) {
    Panel panel;
    // The two templates differ in `user`, so a page made from the first one would not match the
    // expected bytes.
    for (const char* user : {"First template", "Second template"}) {
        Template source{logger_trip()};
        source.user = user;
        // A value other than zero, to show that the reset clears this field in what it sends.
        source.sms_ctrl = 3;
        panel.tables->templates.add(source);
    }
    panel.heard();
    panel.press("Reset 2");
    panel.press("Reset 3");
    panel.press("Reset 9");
    panel.press("Reset 10");
    EXPECT_EQ(panel.heard(), "PINF2 PINF3 PINF9 PINFA");
    // This is a copy to build the expected pages from. Only `sms_ctrl` is changed, so all else in
    // pages 2 and 3 must come from the second template as stored.
    Template second = panel.tables->templates.all().at(1);
    second.sms_ctrl = 0;
    EXPECT_EQ(panel.logger.configuration().page(2), write_page(2, second));
    EXPECT_EQ(panel.logger.configuration().page(3), write_page(3, second));
    EXPECT_EQ(panel.logger.configuration().page(9), QByteArray(192, '\0'));
    EXPECT_EQ(panel.logger.configuration().page(10), QByteArray(192, '\0'));
}

// No template is added here, so these two buttons must not depend on one, nor show a box about it.
TEST(Diagnostics, ResetNineAndTenSendZeroPagesAlsoWithoutATemplate) {
    Panel panel;
    // The pages are filled with 0x7F first. Zeros found afterwards can then only come from the
    // write, and not from a page that was empty anyway.
    for (const int page : {9, 10})
        panel.logger.configuration().set_page(page, QByteArray(192, '\x7f'));
    panel.heard();
    panel.press("Reset 9");
    panel.press("Reset 10");
    EXPECT_EQ(panel.heard(), "PINF9 PINFA");
    EXPECT_THAT(panel.prompter.texts(), testing::IsEmpty());
    EXPECT_EQ(panel.logger.configuration().page(9), QByteArray(192, '\0'));
    EXPECT_EQ(panel.logger.configuration().page(10), QByteArray(192, '\0'));
}

// Eight buttons are pressed but seven commands are expected: "USB Write" adds none on this serial
// link, and the status text is still that of "Send Event".
TEST(Diagnostics, EachReadAndRequestGoesOutAsItsCommand) {
    Panel panel;
    panel.heard();
    for (const char* caption : {"Get Channel 1 Info", "Get Channel 6 Info", "Get Log Info 1", "Get Log Info 10",
                                "Set Samples to Zero", "Set Samples to Full", "Send Event", "USB Write"})
        panel.press(caption);
    EXPECT_EQ(panel.heard(), "GCHSU1 GCHSU6 GINF1 GINFA START4 START5 EVENT");
    // `heard` empties the list of commands as it reads it, which is what lets the tests call it
    // once just to forget what went before.
    EXPECT_EQ(panel.logger.commands.empty(), true);
    EXPECT_EQ(panel.status_text(), "Event Executed OK");

    panel.press("Refresh Num of Sams");
    EXPECT_EQ(panel.heard(), "HELLO GSTAT");
}

// A trip fits in 16 bits, so 65535 is the highest one accepted and 65536 the first refused. A
// serial number of seven digits is written, while one of eight is refused.
TEST(Diagnostics, WritesOnlyASerialAndATripThatTheLoggerCanHold) {
    Panel panel;
    // A copy of the record before the refused entries. Each of them must leave the stored record
    // equal to it, besides sending nothing.
    const RecordSet before = panel.link.logger.record();
    panel.heard();
    // The serial box opens empty.
    const std::tuple<const char*, const char*, const char*, const char*> refused[]{
        {"serial_box", nullptr, "New Serial Number", "Serial Number NOT Written"},
        {"trip_box", "99999", "New Trip Number", "Trip Number NOT Written"},
        {"trip_box", "65536", "New Trip Number", "Trip Number NOT Written"},
        {"trip_box", "", "New Trip Number", "Trip Number NOT Written"},
        // Nothing typed is dropped, so that no other number than the one typed is written.
        {"trip_box", "1234567", "New Trip Number", "Trip Number NOT Written"},
        {"trip_box", "-1", "New Trip Number", "Trip Number NOT Written"},
        {"serial_box", "12345678", "New Serial Number", "Serial Number NOT Written"},
        {"serial_box", "-1", "New Serial Number", "Serial Number NOT Written"},
    };
    for (const auto& [box, typed, caption, title] : refused) {
        // The page is brought to the front before typing, because `press` does so only after the
        // box has been filled.
        panel.show_page_of(caption);
        if (typed)
            type_into(child(*panel.window, box), typed);
        panel.press(caption);
        // Three things make a refusal: a box with this title, no command, and an unchanged record.
        // When `typed` is null, the test library prints "(null)" in the message.
        EXPECT_EQ(panel.prompter.last().title, title) << caption << " " << typed;
        EXPECT_EQ(panel.heard(), "") << caption << " " << typed;
        EXPECT_EQ(panel.link.logger.record(), before) << caption << " " << typed;
    }
    type_into(child(*panel.window, "trip_box"), "65535");
    panel.press("New Trip Number");
    panel.show_page_of("New Serial Number");
    type_into(child(*panel.window, "serial_box"), "7654321");
    panel.press("New Serial Number");
    // Trip and serial are both written with page 1, so each button sends that page once. The
    // second write must keep the trip of the first, which the checks below confirm.
    EXPECT_EQ(panel.heard(), "PINF1 PINF1");
    EXPECT_EQ(panel.logger.configuration().identity().trip, 65535);
    EXPECT_EQ(panel.logger.configuration().identity().serial, "7654321");
    EXPECT_EQ(panel.link.logger.record().trips, 65535);
}

TEST(Diagnostics, BoxesTellWhatTheyShow) {
    Panel panel;
    // These texts depend on the state that `Panel` sets up: a serial link, the manufacturer access
    // level and a logger without events.
    const std::tuple<QString, QString> cases[]{
        {"Read  Current Access level", "File Access level is          1\nSystem Access level is          5"},
        {"View Connection Type", "Connection_type = 1"},
        {"Find Events", "NO Events"},
        {"Comm.settings", "19200,n,8,2"},
        {"Display the current Filter", "logtype <> 255"},
    };
    for (const auto& [caption, text] : cases) {
        panel.press(caption);
        EXPECT_EQ(panel.prompter.last().text, text) << caption;
    }
    // One entry of the event map that is not zero is enough to turn "NO Events" into "Events
    // Found".
    ASSERT_TRUE(panel.link.logger.update([](RecordSet& set) { set.eventmap.raw[8] = 3; }));
    panel.press("Find Events");
    EXPECT_EQ(panel.prompter.last().text, "Events Found");
    // Nothing is fed into the sum here, so the result is its starting value, 0xFFFF = 65535.
    EXPECT_EQ(crc_text(""), "65535dec   FFFFhex");
    // 0x4B37 = 19255 is what the Modbus CRC-16 gives for the nine digits alone, so the blanks
    // around the text are not part of the sum.
    EXPECT_EQ(crc_text(" 123456789 "), "19255dec   4B37hex");
    panel.show_page_of("Generate CRC");
    type_into(child(*panel.window, "crc_text"), "");
    panel.press("Generate CRC");
    EXPECT_EQ(panel.prompter.last().title, "CRC");
    EXPECT_EQ(panel.prompter.last().text, "65535dec   FFFFhex");
}

TEST(Diagnostics, TheWindowIsAsTallAsThePageInFront) {
    Panel panel;
    auto& pages = child<QTabWidget>(*panel.window, "diagnostic_pages");
    // Turning the page changes the height only once the pending layout events have run, hence
    // `settle` before measuring.
    const auto height_of = [&](int index) {
        pages.setCurrentIndex(index);
        settle();
        return panel.window->height();
    };
    // The tall page is measured first, then the short one, then the tall one again, so both
    // shrinking and growing back are checked. A window that only ever grew would fail on the short
    // page.
    const int function_testing = height_of(1);
    const int config = height_of(0);
    // The product is taken before the division, so the limit is rounded once: a height of 601
    // gives 1803 / 4 = 450.
    EXPECT_LT(config, function_testing * 3 / 4);
    EXPECT_GE(config, panel.window->minimumSizeHint().height());
    EXPECT_EQ(height_of(1), function_testing);
    // Only the height may follow the page. The width is taken once and must hold for every page.
    const int width = panel.window->width();
    for (int index = 0; index < pages.count(); ++index) {
        height_of(index);
        EXPECT_EQ(panel.window->width(), width) << index;
    }
}

// Each button is paired with a condition that is evaluated after the press, so it sees the state
// the button left behind.
TEST(Diagnostics, TheToolsDoWhatTheySay) {
    Panel panel;
    ASSERT_TRUE(panel.download());
    // The status is set to running first, so that finding it stopped shows the work of the button.
    write_jex_status(panel.folder, JexStatus::running);
    // The order matters. "Fix Dataset" empties the rows in view, so it comes last, after the tools
    // that work on the downloaded rows.
    const std::tuple<QString, std::function<bool()>> cases[]{
        {"Clear JEX Running", [&] { return read_jex_status(panel.folder) == JexStatus::stopped; }},
        {"Test Make CSV", [&] { return QFile::exists(panel.folder.filePath("dax.csv")); }},
        {"Check Sync", [&] { return panel.prompter.last().text == "Master Sync OK\nReset Sync Fail"; }},
        {"Current Folder", [&] { return panel.prompter.last().title == "Current Folder"; }},
        {"Location", [] { return find_window<LocationPicker>() != nullptr; }},
        {"Volume and Flow Channels Wizard", [] { return find_window<PulseChannelsWizard>() != nullptr; }},
        {"USB Test", [] { return find_window<UsbTest>() != nullptr; }},
        {"View Packet from last Download", [] { return find_window<PacketView>() != nullptr; }},
        {"Fix Dataset", [&] { return !panel.tables->view.rows() || panel.tables->view.rows()->empty(); }},
    };
    for (const auto& [caption, done] : cases) {
        panel.press(caption);
        settle();
        EXPECT_TRUE(done()) << caption;
    }
    // The packet view opened in the loop is still on show. It must hold the whole last packet,
    // 2048 bytes at the baud rate used here, and not only the part that carried samples.
    EXPECT_THAT(child<QPlainTextEdit>(shown_window<PacketView>(), "packet_text").toPlainText(),
                HasText("Download String length = 2048"));
}

// The box shows the time as sent and as stored, on its second and third lines. Before the logger
// has been started it says that there is no start time.
TEST(Diagnostics, TheStartTimeSentIsTheStartTimeStored) {
    Panel panel;
    panel.press("Show Int Val of last Start Time");
    EXPECT_THAT(panel.prompter.last().text, HasText("No start time"));
    panel.link.trips.startlogger(panel.link.logger.record());
    panel.run_until_idle();
    panel.press("Show Int Val of last Start Time");
    const QStringList lines = panel.prompter.last().text.split('\n');
    ASSERT_GE(lines.size(), 3);
    // The two lines have labels of different length, 10 and 12 characters. Cutting them off leaves
    // only the date and time to compare.
    EXPECT_EQ(lines[1].mid(10), lines[2].mid(12));
    EXPECT_EQ(lines[1].mid(10), DateStyle{}.date_time_text(panel.link.logger.record().start));
}

// The file to open is the one the download has just written to the data folder, so its name need
// not be known here.
TEST(Diagnostics, OpenTestTellsTheVersionAndTheSectionLengths) {
    Panel panel;
    ASSERT_TRUE(panel.download());
    const QString folder = panel.tables->options.data_folder().absolutePath();
    QDirIterator files(folder, {"*.Varo2DS"});
    ASSERT_TRUE(files.hasNext());
    panel.window->open_test(files.next());
    const QStringList lines = panel.prompter.last().text.split('\n');
    EXPECT_EQ(panel.prompter.last().title, "Open");
    // The number of lines is asserted first, because the checks below read lines by their index.
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[1], "1.1");
    EXPECT_EQ(std::pair(lines[5], lines[6]), std::pair(QString("0"), QString("0")));

    const QString bad = folder + "/bad.Varo2DS";
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file has the right extension but starts with "Varo3DS", so it is the content that must
    // lead to the refusal.
    file.write("Varo3DS and more");
    file.close();
    panel.window->open_test(bad);
    EXPECT_EQ(panel.prompter.last().text, "This is not a valid Varo2 Data Set File");
}

// The test repeats on a timer, so it is started with `click` and moved on by advancing the clock.
TEST(Diagnostics, TheCommsTestTellsOfSilenceAtEachTick) {
    Panel panel;
    panel.show_page_of("Comms Test");
    click(*panel.window, "Comms Test");
    panel.clock.advance(5100ms);
    EXPECT_FALSE(panel.prompter.texts().contains("Comms Error"));
    // The logger answers during the first 5.1 seconds and falls silent only now, so the errors
    // that follow belong to the silence.
    panel.logger.faults.at_command(Fault::silence, "HELLO");
    panel.clock.advance(7600ms);
    EXPECT_GE(panel.prompter.texts().count("Comms Error"), 2);
    click(*panel.window, "Comms Test", Qt::RightButton);
    // Counted after the right click has stopped the test. The logger is still silent for the next
    // 10 seconds, so one more tick would bring a new "Comms Error" behind this position.
    const auto told = panel.prompter.shown.size();
    panel.clock.advance(10s);
    EXPECT_EQ(panel.prompter.texts().mid(int(told)).count("Comms Error"), 0);
}

// Type 1 passes and type 3 fails, told by a box and by the colour of the window.
TEST(UsbTest, OnlyATypeOneLoggerPasses) {
    for (const auto& [type, text, colour] :
         {std::tuple{1, "USB OK", QColor(0, 255, 0)}, {3, "USB Fail", QColor(255, 0, 0)}}) {
        Panel panel{{type, "1000001", 1}};
        auto* window =
            open_window<UsbTest>(nullptr, panel.link.logger, panel.link.commands, panel.clock, panel.prompter);
        // Typing 200 leaves 20 in the box, so the interval cannot grow beyond what the box takes.
        type_into(child(*window, "interval"), "200");
        EXPECT_EQ(child<QSpinBox>(*window, "interval").value(), 20);
        type_into(child(*window, "interval"), "1");
        // The commands of the first five seconds are dropped, whatever interval they came from.
        // After that, one second at interval 1 must bring exactly one HELLO.
        panel.clock.advance(5000ms);
        panel.heard();
        panel.clock.advance(1000ms);
        EXPECT_EQ(panel.heard(), "HELLO");
        EXPECT_EQ(panel.prompter.last().text, text);
        EXPECT_EQ(window->palette().color(QPalette::Window), colour);
        window->close();
        settle();
    }
}

/// Types a value into the cell of a field, as the browser's editor hands it over.
void edit_cell(TableBrowser& browser, const QString& field, int row, const QString& value) {
    QAbstractItemModel& model = *child<QTableView>(browser, "rows").model();
    for (int column = 0; column < model.columnCount(); ++column)
        if (model.headerData(column, Qt::Horizontal).toString().toLower() == field)
            return (void)model.setData(model.index(row, column), value, Qt::EditRole);
    ADD_FAILURE() << "no field " << field.toStdString();
}

TEST(Diagnostics, TheLookUpBrowsersChangeTheirFilesAndTheProgramsLookUps) {
    Panel panel;
    const std::tuple<const char*, const char*, std::function<QString()>> cases[]{
        {"Logtype", "longname", [&] { return panel.tables->lookups.logtype.front().longname; }},
        {"Probes", "pname", [&] { return panel.tables->lookups.probes.front().pname; }},
    };
    for (const auto& [caption, field, in_memory] : cases) {
        // The edit is set up before the button is pressed, because it has to run while the browser
        // is open.
        const auto browser = WhenModal::opens<TableBrowser>(
            [field](TableBrowser& window) { edit_cell(window, field, 0, "Changed here"); });
        panel.press(caption);
        // The file is read afresh from the disk, named after the caption in lower case.
        // `in_memory` then checks the copy that the program works with, so neither can lag behind
        // the other.
        const dbf::Table stored = dbf::Table::load(table_path(panel.folder, QString(caption).toLower()));
        EXPECT_EQ(stored.structure().find(field)->as_text(stored.row(0), {}).trimmed(), "Changed here") << caption;
        EXPECT_EQ(in_memory(), "Changed here") << caption;
    }
    EXPECT_TRUE(panel.prompter.shown.empty());
}

/// The text of a field of the record whose `sync` is `key`.
QString field_of(const dbf::Table& table, const QString& key, const QString& field) {
    const dbf::Field* key_field = table.structure().find("sync");
    for (qint64 row = 0; row < table.row_count(); ++row)
        if (key_field->as_text(table.row(row), {}).trimmed() == key.trimmed())
            return table.structure().find(field.toLatin1())->as_text(table.row(row), {});
    return "no such record";
}

/// Opens the browser of `caption`, lets `meanwhile` add a record while it is open, and edits the first row.
template <class Store>
void edits_only_what_was_typed(Panel& panel, Store& store, const QString& caption, int table, const QString& field,
                               const std::function<void()>& meanwhile) {
    // A copy, taken before the browser opens, since the store itself changes under the test. The
    // key of the first record finds it again later, wherever it stands by then.
    const std::vector before = store.all();
    const SyncKey edited = before.front().sync;
    {
        const auto browser = WhenModal::opens<TableBrowser>([&](TableBrowser& window) {
            // The order is the point: the record is added first and the edit lands afterwards,
            // when the browser's rows are already out of date.
            meanwhile();
            edit_cell(window, field, 0, "Typed here");
        });
        panel.press(caption);
    }
    EXPECT_TRUE(panel.prompter.shown.empty()) << caption;
    EXPECT_EQ(field_of(store.tables()[table], edited.text(), field).trimmed(), "Typed here") << caption;
    ASSERT_EQ(store.all().size(), before.size() + 1) << caption << ": the record that came meanwhile stays";
    const auto& added = store.all().back();
    EXPECT_EQ(Store::broken_table(added), 0) << caption << ": with its channel records";
    // Only record sets have an active mark. The edited one was active when the browser opened, so
    // writing its whole row back would leave the mark on the wrong record.
    if constexpr (std::is_same_v<Store, RecordSets>) {
        EXPECT_TRUE(added.active) << caption << ": the record set that came meanwhile stays the active one";
        EXPECT_FALSE(store.find(edited)->active) << caption << ": the edited record keeps the mark as it is now";
    }
}

TEST(Diagnostics, ABrowserEditChangesOnlyItsFieldOfItsRecordInTheTableAsItIsNow) {
    // The second value is the index of the table in the store: "Master1" edits table 0 and
    // "Master2" table 1 of the same records.
    for (const auto& [caption, table, field] : {std::tuple{"Master1", 0, "user"}, {"Master2", 1, "c01long"}}) {
        // A Connect that reaches a new logger while the browser is open adds its record set.
        Panel panel;
        edits_only_what_was_typed(panel, panel.tables->record_sets, caption, table, field, [&] {
            panel.logger.configuration().set_identity({.type = 1, .serial = "1000002", .trip = 4});
            panel.connect_logger();
        });
        EXPECT_EQ(panel.tables->record_sets.active()->sync, panel.link.logger.key()) << caption;
        EXPECT_EQ(panel.link.logger.record().serialnum.text(), "1000002") << caption;
    }
    for (const auto& [caption, table, field] :
         {std::tuple{"Master1reset", 0, "user"}, {"Master2reset", 1, "c01long"}}) {
        Panel panel;
        Templates& templates = panel.tables->templates;
        // One template must exist before the browser opens, as the helper edits the first row. The
        // second one is added while the browser is open.
        ASSERT_TRUE(templates.add(Template{}));
        edits_only_what_was_typed(panel, templates, caption, table, field, [&] { templates.add(Template{}); });
    }
}

// The row is still on show in the browser, but its record has been removed from the store. The
// edit must neither bring it back nor fall on another record.
TEST(Diagnostics, ABrowserEditOfARecordThatHasGoneIsRefused) {
    const std::tuple<const char*, std::function<bool(Panel&)>> cases[]{
        {"Master1", [](Panel& panel) { return panel.tables->record_sets.remove(panel.link.logger.key()); }},
        {"Master1reset",
         [](Panel& panel) { return panel.tables->templates.remove(panel.tables->templates.all().front().sync); }},
    };
    for (const auto& [caption, remove] : cases) {
        Panel panel;
        panel.tables->templates.add(Template{});
        // Filled while the browser is open, after the removal and before the edit, so they show
        // what the refused edit must leave alone. If the browser did not open, they would stay
        // empty and the comparisons would fail.
        std::optional<TableTrio> sets;
        std::optional<TableTrio> templates;
        const auto browser = WhenModal::opens<TableBrowser>([&](TableBrowser& window) {
            ASSERT_TRUE(remove(panel));
            sets = panel.tables->record_sets.tables();
            templates = panel.tables->templates.tables();
            edit_cell(window, "user", 0, "Typed here");
        });
        panel.press(caption);
        EXPECT_THAT(panel.prompter.last().text, HasText("no longer in the table")) << caption;
        EXPECT_EQ(panel.prompter.last().title, "Not Changed") << caption;
        EXPECT_EQ(panel.tables->record_sets.tables(), sets) << caption;
        EXPECT_EQ(panel.tables->templates.tables(), templates) << caption;
    }
}

TEST(Diagnostics, ALookUpBrowserEditChangesOnlyItsFieldInTheFileAsItIsNow) {
    Panel panel;
    const QString path = table_path(panel.folder, "probes");
    // Loads, changes and stores the file directly, past the program's own copy, as another program
    // would.
    const auto change_file = [&](const std::function<void(dbf::Table&)>& change) {
        dbf::Table now = dbf::Table::load(path);
        change(now);
        now.store(path);
    };
    {
        const auto browser = WhenModal::opens<TableBrowser>([&](TableBrowser& window) {
            // Row 1 changes in the file while the browser is open, and row 0 is then edited in the
            // browser. Both changes must be there in the end, so the edit has to be applied to the
            // file as it is now.
            change_file([](dbf::Table& now) { now.structure().find("pname")->set_bytes(now.row(1), "Meanwhile"); });
            edit_cell(window, "pname", 0, "Typed here");
        });
        panel.press("Probes");
    }
    EXPECT_EQ(panel.tables->lookups.probes[0].pname, "Typed here");
    EXPECT_EQ(panel.tables->lookups.probes[1].pname, "Meanwhile");
    EXPECT_TRUE(panel.prompter.shown.empty());
    {
        const auto browser = WhenModal::opens<TableBrowser>([&](TableBrowser& window) {
            change_file([](dbf::Table& now) {
                // Rebuilds the table without its first row, so the former row 1 moves up to row 0.
                dbf::Table without_first(now.structure());
                for (qint64 row = 1; row < now.row_count(); ++row)
                    std::ranges::copy(now.row(row), without_first.append_row().begin());
                now = without_first;
            });
            edit_cell(window, "pname", 0, "Typed again");
        });
        panel.press("Probes");
    }
    EXPECT_THAT(panel.prompter.last().text, HasText("no longer in the table probes"));
    // Row 0 now holds the former row 1. Had the edit gone by position, this record would read
    // "Typed again".
    EXPECT_EQ(Lookups::load(panel.folder).probes[0].pname, "Meanwhile");
}

// The edit goes to the third sample, row 2, and must reach the dataset file, the rows in view and
// the saved data set.
TEST(Diagnostics, TheDatasetBrowserChangesTheRowsInViewAndTheirFile) {
    Panel panel;
    ASSERT_TRUE(panel.download());
    const QString path = panel.tables->datasets.path_of(panel.link.logger.record());
    const auto value_of = [](const Dataset& rows) { return rows.sam_num()[2]; };
    {
        const auto browser =
            WhenModal::opens<TableBrowser>([](TableBrowser& window) { edit_cell(window, "sam_num", 2, "9001"); });
        panel.press("Dataset");
    }
    EXPECT_EQ(value_of(read_dataset(path)), 9001);
    EXPECT_EQ(value_of(*panel.tables->view.rows()), 9001);
    EXPECT_EQ(read_dataset(path).size(), 40U);
    EXPECT_TRUE(panel.prompter.shown.empty());
    // The saved file, opened again, holds the value typed.
    const RecordSet edited = panel.link.logger.record();
    ASSERT_TRUE(panel.tables->saved_datasets.open_dataset(
        panel.tables->options.data_folder().filePath(edited.descript + ".Varo2DS")));
    EXPECT_EQ(value_of(*panel.tables->view.rows()), 9001);
    EXPECT_EQ(panel.tables->view.rows()->size(), 40U);

    // Rows that came into view while the window was open are not written over.
    {
        const auto browser = WhenModal::opens<TableBrowser>([&](TableBrowser& window) {
            // Choosing the dataset again replaces the rows in view while the browser still shows
            // the earlier ones, so the edit that follows must be refused.
            panel.tables->datasets.choose(panel.link.logger.key());
            edit_cell(window, "sam_num", 2, "9002");
        });
        panel.press("Dataset");
    }
    EXPECT_THAT(panel.prompter.last().text, HasText("has changed since this window opened"));
    // Still the 9001 of the first edit, and not the 9002 that was refused.
    EXPECT_EQ(value_of(read_dataset(path)), 9001);
}

TEST(Diagnostics, TheTableBrowserShowsNoPassword) {
    Panel panel;
    ASSERT_TRUE(panel.link.logger.update([](RecordSet& set) { set.destinpass = "hunter2"; }));
    const auto browser = WhenModal::opens<TableBrowser>([](TableBrowser& window) {
        const auto& view = child<QTableView>(window, "rows");
        // Stays false if the column is not found at all, so a table without the field fails the
        // test too.
        bool masked = false;
        for (int column = 0; column < view.model()->columnCount(); ++column)
            if (view.model()->headerData(column, Qt::Horizontal).toString().toLower() == "destinpass")
                masked = view.model()->index(0, column).data().toString() == "********";
        EXPECT_TRUE(masked);
    });
    panel.show_page_of("Master1");
    click(*panel.window, "Master1");
    // Opening the browser leaves the list of record sets without a filter.
    EXPECT_EQ(panel.tables->record_sets.list_filter(), ListFilter::none);
}

} // namespace
} // namespace varo
