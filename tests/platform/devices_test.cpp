#include "platform/ftdi_driver.h"
#include "platform/serial_port.h"
#include "sim/logger.h"
#include "sim/pseudo_terminal.h"
#include "support/printers.h"

#include <QTemporaryDir>
#include <QTest>

namespace varo {
namespace {

constexpr int hello_reply_length = 16;

struct Devices : testing::Test {
    SystemClock clock;
    sim::Logger logger{clock};
    std::optional<sim::PseudoTerminal> terminal{logger};
};

TEST_F(Devices, SerialPortTalksAtEachRateAndClosesWhenItsDeviceGoes) {
    SerialPort port;
    EXPECT_FALSE(port.open("/dev/no_such_port", {}));
    EXPECT_NE(port.error_text(), "");

    QByteArray arrived;
    QObject::connect(&port, &Transport::bytes_arrived, [&] { arrived += port.read_all(); });
    for (const int baud : {19200, 115200}) {
        arrived.clear();
        logger.set_baud_rate(baud);
        ASSERT_TRUE(port.open(terminal->path(), {baud, 2})) << port.error_text();
        ASSERT_TRUE(port.write("$HELLO\r"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return arrived.size() == hello_reply_length; }));
        EXPECT_TRUE(arrived.startsWith("$AK\r"));
    }

    terminal.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !port.is_open(); }));
    EXPECT_FALSE(port.write("$HELLO\r"));
}

TEST_F(Devices, NamedUsbCableWorksUntilItIsPulledOut) {
    const QTemporaryDir folder;
    QFile ini(folder.filePath("varo2.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[usb]\nABSENT=/dev/no_such_port\nQPN3USB=" + terminal->path().toLatin1() + '\n');
    ini.close();
    FtdiDriver driver{Settings(QDir(folder.path()))};

    std::vector<UsbDevice> devices;
    ASSERT_EQ(driver.list_devices(devices), UsbStatus::ok);
    ASSERT_EQ(devices.at(0).description, "QPN3USB");
    UsbHandle handle = 0;
    UsbHandle second = 0;
    ASSERT_EQ(driver.open(0, handle), UsbStatus::ok);
    EXPECT_EQ(driver.open(0, second), UsbStatus::device_not_opened);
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
    driver.clear_rx_buffer(handle);
    EXPECT_EQ(driver.read(handle, 4, bytes), UsbStatus::ok);
    EXPECT_EQ(bytes, "");

    terminal.reset();
    EXPECT_EQ(driver.queue_status(handle, waiting), UsbStatus::io_error);
    EXPECT_EQ(driver.write(handle, "$HELLO\r"), UsbStatus::io_error);
    EXPECT_EQ(driver.close(handle), UsbStatus::ok);
    EXPECT_EQ(driver.close(handle), UsbStatus::invalid_handle);
}

} // namespace
} // namespace varo
