/*
 * Drives the Connection page with clicks and checks what reaches the link, the stored options and
 * the status line. ConnectionBench opens the page for a given link and access level and forgets
 * the commands heard so far. Most tests compare three things that must agree: the rate or port in
 * use, the one stored, and what the user is told.
 */
#include "handover/saved_variables.h"
#include "mainwin/connection_page.h"
#include "platform/files.h"
#include "support/printers.h"
#include "support/window_bench.h"

#include <QSpinBox>

namespace varo {
namespace {

struct ConnectionBench : WindowBench {
    explicit ConnectionBench(LinkType type = LinkType::rs232, AccessLevel level = AccessLevel::operator_)
        : WindowBench(level, {}, type) {
        show_page(MainWindow::connection);
        // Drops what the logger heard while the bench was set up, so that heard() tells of the
        // test's own commands.
        logger.commands.clear();
    }
};

TEST(ConnectionPage, TheScanFindsTheLoggerAtItsRateOnEitherLink) {
    for (const LinkType type : {LinkType::rs232, LinkType::usb})
        for (const int code : {1, 3}) {
            ConnectionBench bench{type};
            // Puts the logger on 1200 baud (code 1) or 9600 (code 3), while the computer starts at
            // its default of 19200, so the scan has to change the rate to get an answer.
            bench.logger.set_baud_rate(baud_rate_of(code));
            // At 1200 baud HELLO and its answer take longer on the wire than the wait for it alone.
            bench.logger.set_paced(true);
            click(*bench.window, "Scan Baud Rates to try and find Logger");
            EXPECT_EQ(bench.tables->options.get().baud, code) << static_cast<int>(type);
            EXPECT_EQ(bench.prompter.last().title, "Logger Found");
            EXPECT_EQ(bench.prompter.last().timeout, 2000ms);
            // One HELLO is heard although several rates may be tried: what is sent at a wrong rate
            // does not count as a command.
            EXPECT_EQ(bench.heard(), "HELLO");
            EXPECT_TRUE(button(*bench.window, QString("%1 Baud").arg(baud_rate_of(code))).isChecked());
        }
    ConnectionBench bench{LinkType::usb};
    // Without its cable the scan must stop before anything is sent.
    bench.usb_driver.unplug("QPN3USB");
    click(*bench.window, "Scan Baud Rates to try and find Logger");
    EXPECT_EQ(bench.prompter.last().title, "No USB Cable");
    EXPECT_EQ(bench.heard(), "");
}

TEST(ConnectionPage, TheUsbRateIsSetWithoutASerialPort) {
    ConnectionBench bench{LinkType::usb};
    // Set after the bench is built, because the port has been opened by then. The count taken next
    // is the baseline: any later attempt on the serial port would raise it.
    bench.serial.refuses_to_open = true;
    const int openings = bench.serial.times_opened;
    EXPECT_FALSE(child(*bench.window, "Spinner1").isVisible());
    click(*bench.window, "38400 Baud");
    click(*bench.window, "Set USB Baud Rate");
    EXPECT_EQ(bench.status_text(), "New Baud Rate OK");
    EXPECT_EQ(bench.tables->options.get().baud, 5);
    EXPECT_EQ(bench.serial.times_opened, openings);
}

TEST(ConnectionPage, APortThatCannotBeOpenedIsNeitherUsedNorStored) {
    ConnectionBench bench;
    // The device name comes from the settings, so the test holds whatever name port 7 has there.
    bench.serial.missing_devices << bench.settings.serial_device(7);
    type_into(child<QSpinBox>(*bench.window, "Spinner1"), "7");
    click(*bench.window, "57600 Baud");
    click(*bench.window, "Set New Port Number and Baud Rate");
    EXPECT_THAT(bench.status_text(), HasText("Change to Port 7 Failed"));
    EXPECT_EQ(bench.tables->options.get().commport, 1);
    // 57600 was chosen together with the port, but a port that fails must leave the stored rate
    // alone too.
    EXPECT_EQ(bench.tables->options.get().baud, default_baud_code);
}

TEST(ConnectionPage, AnotherLinkDisconnectsFirstAndSendsThePacketSizeAgain) {
    ConnectionBench bench;
    bench.connect_window();
    // A download makes the computer send its packet size, so there is something to forget when the
    // link changes.
    bench.link.download.update();
    bench.run_until_idle();
    bench.show_page(MainWindow::connection);
    click(*bench.window, "USB");
    EXPECT_EQ(bench.link.logger.connection_status(), ConnectionStatus::not_connected);
    EXPECT_EQ(bench.tables->options.get().conn_type, LinkType::usb);
    EXPECT_EQ(bench.link.line.connection_type(), LinkType::usb);
    // Zero stands for a size not yet agreed, which makes the next download send it again.
    EXPECT_EQ(bench.link.logger.local_packet_size, 0);
    // The disconnection has shown the Data page.
    EXPECT_EQ(bench.window->page_frame().currentIndex(), MainWindow::data);
    bench.show_page(MainWindow::connection);
    EXPECT_FALSE(child(*bench.window, "Spinner1").isVisible());
    EXPECT_TRUE(button(*bench.window, "Set USB Baud Rate").isVisible());
}

TEST(ConnectionPage, OffersTheLoggersRateFromTheOperatorsLevelOn) {
    for (const auto level : {AccessLevel::owner, AccessLevel::operator_}) {
        ConnectionBench bench{LinkType::rs232, level};
        // The owner must not see the button and the operator must, so one comparison covers both
        // levels.
        EXPECT_EQ(button(*bench.window, "Change Logger Baud Rate").isVisible(), level == AccessLevel::operator_);
    }
}

TEST(ConnectionPage, ClearsTheTrayFlagWhetherOrNotItWasThere) {
    ConnectionBench bench;
    for (int pass = 0; pass < 2; ++pass) {
        click(*bench.window, "Clear Jexor Running Flag");
        EXPECT_THAT(QString::fromLatin1(read_file(bench.folder.filePath("jex.mem"))), HasText("Stopped"));
        // Prepares the second pass, which finds a flag that says running; the first pass starts
        // without one from this test. Both must end with "Stopped" in the file.
        write_jex_status(bench.folder, JexStatus::running);
    }
}

} // namespace
} // namespace varo
