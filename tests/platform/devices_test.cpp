/*
 * Runs the serial port and the USB cable driver against a simulated logger behind a pseudo
 * terminal, so that no hardware is needed. The terminal's path is what gets opened, and the logger
 * at its far end answers "$HELLO\r". That answer takes time to come, so the tests wait for it with
 * qWaitFor rather than read straight after a write. Destroying the terminal plays the device that
 * goes away, and the checks after it show what a port or a handle that was still open then
 * reports.
 */
#include "platform/ftdi_driver.h"
#include "platform/serial_port.h"
#include "sim/logger.h"
#include "sim/pseudo_terminal.h"
#include "support/printers.h"

#include <QTemporaryDir>
#include <QTest>

namespace varo {
namespace {

// Bytes in the whole answer to "$HELLO\r", of which "$AK\r" is the first four. Waiting for the
// full count means that nothing is still on its way when a test reads, clears or counts.
constexpr int hello_reply_length = 16;

// The order of the members matters: the logger is built from the clock and the terminal from the
// logger, and they are destroyed the other way round.
struct Devices : testing::Test {
    SystemClock clock;
    sim::Logger logger{clock};
    // Optional so that a test can destroy the terminal by reset() while its port or handle is
    // still open.
    std::optional<sim::PseudoTerminal> terminal{logger};
};

TEST_F(Devices, SerialPortTalksAtEachRateAndClosesWhenItsDeviceGoes) {
    SerialPort port;
    EXPECT_FALSE(port.open("/dev/no_such_port", {}));
    EXPECT_NE(port.error_text(), "");

    QByteArray arrived;
    // Appends, because the answer may come in several pieces, each with a signal of its own.
    QObject::connect(&port, &Transport::bytes_arrived, [&] { arrived += port.read_all(); });
    for (const int baud : {19200, 115200}) {
        // Without this the 16 bytes of the first rate would end the second wait before any new
        // answer came.
        arrived.clear();
        logger.set_baud_rate(baud);
        // The port is not closed between the rounds, so the second open() also has to move an open
        // port to another rate.
        ASSERT_TRUE(port.open(terminal->path(), {baud, 2})) << port.error_text();
        ASSERT_TRUE(port.write("$HELLO\r"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return arrived.size() == hello_reply_length; }));
        EXPECT_TRUE(arrived.startsWith("$AK\r"));
    }

    terminal.reset();
    // Nobody calls close() here: the port has to notice the loss by itself while qWaitFor runs the
    // event loop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !port.is_open(); }));
    EXPECT_FALSE(port.write("$HELLO\r"));
}

/// A driver that knows the terminal as the cable "QPN3USB", listed first, and a device that is not attached.
std::unique_ptr<FtdiDriver> driver_naming(const sim::PseudoTerminal& terminal) {
    const QTemporaryDir folder;
    QFile ini(folder.filePath("varo2.ini"));
    if (!ini.open(QIODevice::WriteOnly))
        return nullptr;
    // ABSENT comes first both in the file and by the alphabet, so QPN3USB at index 0 shows that an
    // attached device goes before one that is not.
    ini.write("[usb]\nABSENT=/dev/no_such_port\nQPN3USB=" + terminal.path().toLatin1() + '\n');
    // Closed before the settings are read, as written bytes may still wait in the buffer of QFile.
    ini.close();
    // The folder and its ini file are deleted on return, so the driver cannot go back to them
    // later.
    return std::make_unique<FtdiDriver>(Settings(QDir(folder.path())));
}

TEST_F(Devices, NamedUsbCableWorksUntilItIsPulledOut) {
    const auto named = driver_naming(*terminal);
    ASSERT_TRUE(named);
    FtdiDriver& driver = *named;

    std::vector<UsbDevice> devices;
    ASSERT_EQ(driver.list_devices(devices), UsbStatus::ok);
    ASSERT_EQ(devices.at(0).description, "QPN3USB");
    UsbHandle handle = 0;
    UsbHandle second = 0;
    ASSERT_EQ(driver.open(0, handle), UsbStatus::ok);
    // A device that is already open is refused to a second caller, and the first handle goes on
    // working below.
    EXPECT_EQ(driver.open(0, second), UsbStatus::device_not_opened);
    // The values in braces are worked out from left to right, so the rate and the line settings
    // are in force before the write.
    EXPECT_THAT((std::array{driver.set_baud_rate(handle, 19200), driver.set_data_8_1_n(handle),
                            driver.set_flow_control_none(handle), driver.set_dtr(handle), driver.set_rts(handle),
                            driver.write(handle, "$HELLO\r")}),
                testing::Each(UsbStatus::ok));

    int waiting = 0;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return driver.queue_status(handle, waiting) == UsbStatus::ok && waiting == hello_reply_length; }));
    QByteArray bytes;
    driver.read(handle, 4, bytes);
    EXPECT_EQ(bytes, "$AK\r");
    // 12 of the 16 bytes still wait here. Once they are dropped, a read of the empty queue is ok
    // and gives no bytes, rather than an error.
    driver.clear_rx_buffer(handle);
    EXPECT_EQ(driver.read(handle, 4, bytes), UsbStatus::ok);
    EXPECT_EQ(bytes, "");

    terminal.reset();
    EXPECT_EQ(driver.queue_status(handle, waiting), UsbStatus::io_error);
    EXPECT_EQ(driver.write(handle, "$HELLO\r"), UsbStatus::io_error);
    // A handle outlives its device: calls on it fail with io_error, but it must still be closed,
    // and only then is it invalid.
    EXPECT_EQ(driver.close(handle), UsbStatus::ok);
    EXPECT_EQ(driver.close(handle), UsbStatus::invalid_handle);
}

TEST_F(Devices, NamedUsbCableKeepsHandshakesAndCountsButHasNoEeprom) {
    const auto driver = driver_naming(*terminal);
    ASSERT_TRUE(driver);
    std::vector<UsbDevice> devices;
    UsbHandle handle = 0;
    ASSERT_EQ(driver->list_devices(devices), UsbStatus::ok);
    ASSERT_EQ(driver->open(0, handle), UsbStatus::ok);
    ASSERT_EQ(driver->set_baud_rate(handle, 19200), UsbStatus::ok);

    // Each handshake replaces the one before, whichever it was.
    for (const FlowControl mode : {FlowControl::xon_xoff, FlowControl::rts_cts, FlowControl::xon_xoff,
                                   FlowControl::none, FlowControl::rts_cts}) {
        EXPECT_EQ(driver->set_flow_control(handle, mode), UsbStatus::ok);
        EXPECT_EQ(terminal->flow_control(), mode);
    }
    // A refused handshake changes nothing: the terminal keeps rts_cts, the last mode of the loop.
    EXPECT_EQ(driver->set_flow_control(handle, FlowControl::dtr_dsr), UsbStatus::not_supported);
    EXPECT_EQ(terminal->flow_control(), FlowControl::rts_cts);
    ASSERT_EQ(driver->set_flow_control_none(handle), UsbStatus::ok);
    EXPECT_EQ(terminal->flow_control(), FlowControl::none);

    UsbQueues queues;
    ASSERT_EQ(driver->get_status(handle, queues), UsbStatus::ok);
    EXPECT_EQ(queues.received, 0);
    EXPECT_EQ(queues.events, 0);
    ASSERT_EQ(driver->write(handle, "$HELLO\r"), UsbStatus::ok);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return driver->get_status(handle, queues) == UsbStatus::ok && queues.received == hello_reply_length; }));
    EXPECT_EQ(queues.to_send, 0);
    EXPECT_EQ(queues.events, UsbQueues::characters_received);
    // Counting takes nothing away from what waits to be read.
    QByteArray bytes;
    ASSERT_EQ(driver->read(handle, 4, bytes), UsbStatus::ok);
    EXPECT_EQ(bytes, "$AK\r");
    ASSERT_EQ(driver->get_status(handle, queues), UsbStatus::ok);
    EXPECT_EQ(queues.received, hello_reply_length - 4);

    // Starts at -1, and bytes still holds "$AK\r", so the 0 and the empty bytes found below prove
    // that the refused calls reset their results.
    int size = -1;
    EXPECT_THAT((std::array{driver->ee_ua_size(handle, size), driver->ee_read(handle, bytes),
                            driver->ee_ua_write(handle, "site 4\0"), driver->ee_ua_read(handle, 40, bytes)}),
                testing::Each(UsbStatus::not_supported));
    EXPECT_EQ(size, 0);
    EXPECT_EQ(bytes, "");

    const UsbHandle stale = handle + 1;
    EXPECT_THAT((std::array{driver->set_flow_control(stale, FlowControl::rts_cts), driver->get_status(stale, queues),
                            driver->ee_ua_size(stale, size), driver->ee_ua_read(stale, 40, bytes)}),
                testing::Each(UsbStatus::invalid_handle));

    terminal.reset();
    EXPECT_EQ(driver->get_status(handle, queues), UsbStatus::io_error);
}

} // namespace
} // namespace varo
