/*
 * Starts the built varo_sim_logger as a separate process, takes the device it prints, and drives a
 * real Link over a SerialPort through connecting and then an update download. The device name
 * reaches the link by way of varo2.ini, which is written before Settings and Link are made. Time
 * is real here, so the test waits on the event loop between steps.
 */
#include "link/link.h"
#include "platform/files.h"
#include "platform/serial_port.h"
#include "records/datasets/dataset_file.h"
#include "sim/fake_usb_driver.h"
#include "support/outside.h"
#include "support/printers.h"
#include "support/workbench.h"

#include <QProcess>
#include <QTest>

namespace varo {
namespace {

/// The simulated logger as a program of its own, reached through the device file that it prints.
TEST(SimulatedLoggerProgram, IsConnectedAndDownloadedThroughItsTerminal) {
    QProcess program;
    program.start(built_program("varo_sim_logger"),
                  {"--type", "3", "--serial", "3000003", "--samples", "150", "--event-every", "7", "--baud", "38400"});
    ASSERT_TRUE(program.waitForReadyRead(10000)) << program.readAllStandardError().constData();
    // The first line printed is the device; its line end has to go before it is put into the ini
    // file.
    const QByteArray device = program.readLine().trimmed();

    Workbench bench;
    SystemClock clock;
    replace_file(bench.folder.filePath("varo2.ini"), "[serial]\nport1=" + device);
    bench.tables->options.update([](Options& options) {
        options.conn_type = LinkType::rs232;
        options.baud = 5;
    });
    const Settings settings(bench.folder);
    SerialPort port;
    sim::FakeUsbDriver usb;
    Link link(port, usb, *bench.tables, settings, clock, bench.status, bench.prompter);
    link.line.set_connection_type(LinkType::rs232);
    // Runs the event loop while it polls, and turns false after 60 seconds, so a link that hangs
    // fails the assertion.
    const auto idle = [&] { return QTest::qWaitFor([&] { return !link.process.is_busy(); }, 60000); };

    link.process.connect_logger();
    ASSERT_TRUE(idle());
    EXPECT_TRUE(bench.status_history.contains("PF10  Serial Number 3000003 New Logger Connected"));
    EXPECT_EQ(link.logger.record().numofch, 10);
    EXPECT_GT(link.logger.realtime.batt_volt, 6);

    ASSERT_TRUE(link.download.update() && idle());
    const Dataset rows = read_dataset(bench.tables->datasets.path_of(link.logger.record()));
    // The program goes on logging in real time, so a sample may have been added since it started.
    EXPECT_GE(rows.size(), 150U);
    // The pattern takes 150 to 159 as the last sample, which leaves room for up to nine logged
    // during the run.
    EXPECT_TRUE(bench.status_history.filter(QRegularExpression("^Sample 1 to 15\\d      0 Missing      0 Duplicates$"))
                    .size() == 1)
        << bench.status_history.join(u'\n');
    EXPECT_EQ(std::ranges::count(rows.type_name(), "Time Sync"), 2);
    program.kill();
    program.waitForFinished();
}

} // namespace
} // namespace varo
