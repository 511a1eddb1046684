/*
 * Checks the computer's end of the link: which port, rate and stop bits a Line opens, and how the
 * USB cable is found, opened, read, written, reset and closed. LineBench stores the options and
 * then builds the cable and the line over a fake serial transport and a fake USB driver. A test
 * therefore gives its options to the constructor, plugs cables in afterwards and calls
 * set_connection_type to take the link into use. Results are read from what the fakes recorded,
 * from the status texts and from the prompter's boxes.
 */
#include "handover/saved_variables.h"
#include "support/link_bench.h"
#include "support/printers.h"

namespace varo {
namespace {

using testing::ElementsAre;

/// The computer's end of the link alone, made with the stored options that a test chooses.
struct LineBench : Workbench {
    explicit LineBench(LinkType stored = LinkType::rs232, int baud_code = default_baud_code, int port = 1)
        : options_stored(tables->options.update([&](Options& options) {
              options.conn_type = stored;
              options.baud = baud_code;
              options.commport = port;
          })) {}

    // Declared before the other members because members are initialised in order of declaration:
    // the options must be stored before line is built, since building it already opens the serial
    // port at the stored rate.
    bool options_stored;
    sim::FakeTransport serial;
    sim::FakeUsbDriver usb_driver;
    UsbCable usb{usb_driver, folder, tables->options, clock, status, prompter};
    Line line{serial, usb, settings, tables->options, status};
};

TEST(Line, OpensThePortWithOneStopBitUnlessAt19200) {
    for (const auto& [code, text] : {std::pair{4, "19200,n,8,2"}, {3, "9600,n,8,1"}, {7, "115200,n,8,1"}}) {
        // Nothing is called on the bench, so the port seen here was opened by the construction
        // alone. Code 4 is 19200 baud and gets two stop bits, the last figure of the text; codes 3
        // and 7 get one.
        const LineBench bench{LinkType::usb, code};
        EXPECT_EQ(std::tuple(bench.serial.device, bench.serial.settings.text()), std::tuple("/dev/ttyUSB0", text));
    }
}

TEST(Line, TheSerialLinkTakesTheStoredPortAndRateWithTwoStopBits) {
    for (const LinkType type : {LinkType::rs232, LinkType::gsm_modem}) {
        // Stored port 3 becomes /dev/ttyS2, one less than the port number, and code 5 is 38400
        // baud. The construction uses one stop bit at this rate, so the 2 at the end shows that
        // set_connection_type set the port up again.
        LineBench bench{type, 5, 3};
        EXPECT_TRUE(bench.line.set_connection_type(type));
        EXPECT_EQ(std::tuple(bench.serial.device, bench.serial.settings.text()),
                  std::tuple("/dev/ttyS2", "38400,n,8,2"));
        // The port is reported before the rate, and the opening during construction adds no
        // message of its own.
        EXPECT_THAT(bench.status_history, ElementsAre("Port OK", "New Baud Rate OK"));
    }
}

TEST(Line, APortThatIsNotThereIsNamedAndTheRateIsLeftAlone) {
    LineBench bench{LinkType::rs232, 2, 9};
    // The device goes missing after the bench has opened its first port, so it is the change that
    // fails. Port 9 stands for /dev/ttyS8.
    bench.serial.missing_devices << "/dev/ttyS8";
    EXPECT_FALSE(bench.line.set_connection_type(LinkType::rs232));
    EXPECT_EQ(bench.status_text(), "Change to Port 9 Failed");
    // The settings still have the one stop bit of the construction, which shows that the rate step
    // was skipped, and no port is left open.
    EXPECT_EQ(std::tuple(bench.serial.is_open(), bench.serial.settings.text()), std::tuple(false, "2400,n,8,1"));
}

TEST(Line, ARateChangeGoesToTheStoredLinkOnly) {
    LineBench usb{LinkType::usb};
    usb.usb_driver.plug_in("QPN3USB");
    usb.line.set_connection_type(LinkType::usb);
    EXPECT_TRUE(usb.line.change_local_baud(7));
    // The cable takes the new rate, while the serial port keeps the single opening made by the
    // construction.
    EXPECT_EQ(std::tuple(usb.usb_driver.baud_rate(), usb.serial.times_opened), std::tuple(115200, 1));

    LineBench none{LinkType::none};
    // With no link stored the change still counts as done, and the serial port stays at the
    // default 19200.
    EXPECT_TRUE(none.line.change_local_baud(7));
    EXPECT_EQ(std::tuple(none.serial.settings.text(), none.serial.times_opened), std::tuple("19200,n,8,2", 1));
}

TEST(Line, AUsbLinkWithoutItsCableNeitherPollsNorSetsARate) {
    LineBench bench{LinkType::usb};
    bench.usb_driver.plug_in("Keyboard");
    EXPECT_FALSE(bench.line.set_connection_type(LinkType::usb));
    EXPECT_FALSE(bench.usb.usb_cable_ok() || bench.usb.is_polling());
    // The fake does not record the listing of devices, so an empty list means that the foreign
    // device was not even opened.
    EXPECT_THAT(bench.usb_driver.calls, testing::IsEmpty());
}

TEST(Line, ALinkTypeWithoutATransportSendsNothing) {
    LinkBench bench;
    bench.serial.written.clear();
    bench.link.line.set_connection_type(LinkType::radio_usb);
    bench.link.commands.Hello();
    // Four sendings with a timeout of one second each take four seconds, so five are enough for
    // the exchange to give up and become free again.
    bench.clock.advance(5s);
    EXPECT_THAT(bench.serial.written, testing::IsEmpty());
    EXPECT_EQ(bench.status_text(), "No Reply to  $HELLO  After 1 Try and 3 Retries with timeout of 1.00 Secs");
    EXPECT_FALSE(bench.link.exchange.comm_busy());
}

TEST(UsbCable, OpensTheFirstDownloadCableByItsDescription) {
    // The number after "open" is the place in the list of devices, counted from 0 with foreign
    // devices included. A description may go on after the known name, as "Rev B" does. An empty
    // text means that nothing may be opened.
    const std::vector<std::pair<QStringList, const char*>> cases{
        {{"QPN-VKS-USB", "QPN3USB"}, "open 0"},
        {{"FT232R USB UART", "QPN3USB"}, "open 1"},
        {{"QPN3USB Rev B"}, "open 0"},
        {{"FT232R USB UART"}, ""},
        {{}, ""},
    };
    for (const auto& [descriptions, opened] : cases) {
        LineBench bench{LinkType::usb};
        for (const QString& description : descriptions)
            bench.usb_driver.plug_in(description);
        EXPECT_EQ(bench.usb.usb_find_cable(), *opened != '\0') << descriptions.join(", ");
        EXPECT_EQ(bench.usb_driver.calls.filter("open").join(u' '), opened);
        if (*opened) {
            // Skips the opening itself. The set-up calls are compared in their exact order, with
            // 19200 coming from the default rate code.
            EXPECT_THAT(bench.usb_driver.calls.mid(1),
                        ElementsAre("set_baud_rate 19200", "set_data_8_1_n", "set_flow_control_none", "set_dtr",
                                    "set_rts", "set_timeouts 1000 1000"));
        }
        // The handle is saved for a later run when a cable was opened, and no handle is left
        // behind otherwise.
        EXPECT_EQ(read_last_usb_handle(bench.folder).has_value(), *opened != '\0');
    }
}

TEST(UsbCable, AHandleLeftOpenIsClosedAndTheOpeningTriedOnce) {
    for (const int refusals : {1, 2}) {
        LineBench bench{LinkType::usb};
        bench.usb_driver.plug_in("QPN3USB");
        std::vector<UsbDevice> devices;
        bench.usb_driver.list_devices(devices);
        UsbHandle left_open = 0;
        bench.usb_driver.open(0, left_open);
        // Plays an earlier run that ended without closing its cable: the handle is open in the
        // driver and its number is in the folder.
        write_last_usb_handle(bench.folder, left_open);
        bench.usb_driver.calls.clear();
        // Each call makes one more opening fail. With one refusal the second "open 0" succeeds;
        // with two it fails as well, and since a third would succeed, the false result proves that
        // none is made.
        for (int refusal = 0; refusal < refusals; ++refusal)
            bench.usb_driver.fail_next("open", UsbStatus::invalid_handle);

        EXPECT_EQ(bench.usb.usb_find_cable(), refusals == 1);
        EXPECT_THAT(bench.usb_driver.calls.mid(0, 3), ElementsAre("open 0", "close", "open 0"));
        EXPECT_EQ(bench.prompter.texts(), refusals == 1 ? QStringList{} : QStringList{"no fix"});
    }
}

TEST(UsbCable, ReportsFailuresInBoxesButALostCableOnlyByItsState) {
    LineBench bench{LinkType::usb};
    bench.usb_driver.plug_in("QPN3USB");
    bench.line.set_connection_type(LinkType::usb);
    bench.usb_driver.fail_next("write", UsbStatus::io_error);
    bench.usb.usb_write("$HELLO\r");
    // An I/O error on writing counts as a lost cable: the state changes and no box appears.
    EXPECT_FALSE(bench.usb.usb_cable_ok());
    EXPECT_THAT(bench.prompter.shown, testing::IsEmpty());

    // Takes the cable into use again, so that the next read and write reach the driver.
    bench.usb.usb_device_change();
    bench.usb_driver.deliver("$");
    bench.usb_driver.fail_next("read", UsbStatus::eeprom_write_failed);
    // Lets the polling run, which meets the failing read. Its box has a timeout of one second,
    // that of the failed write has 0.
    bench.clock.advance(200ms);
    bench.usb_driver.fail_next("write", UsbStatus::failed_to_write_device);
    bench.usb.usb_write("$HELLO\r");
    EXPECT_THAT(bench.prompter.texts(), ElementsAre("EEPROM_WRITE_FAILED  Read", "FAILED_TO_WRITE_DEVICE  Write"));
    EXPECT_EQ(std::tuple(bench.prompter.shown[0].timeout, bench.prompter.shown[1].timeout), std::tuple(1s, 0ms));
}

TEST(UsbCable, ResetsAndCyclesTheCableAndSaysHowItWent) {
    LineBench bench{LinkType::usb};
    bench.usb_driver.plug_in("QPN3USB");
    bench.line.set_connection_type(LinkType::usb);
    bench.usb.usb_cycle_port();
    EXPECT_EQ(bench.status_text(), "USB Cycle Port OK");
    // After the cycle the cable must be open again, not just reported as OK.
    EXPECT_EQ(bench.usb_driver.open_cables(), QStringList{"QPN3USB"});
    bench.usb_driver.fail_next("cycle_port", UsbStatus::io_error);
    bench.usb.usb_cycle_port();
    EXPECT_EQ(bench.status_text(), "USB Cycle Port Failed 4");

    bench.usb_driver.fail_next("reset_device", UsbStatus::other_error);
    bench.usb.usb_reset_device();
    EXPECT_EQ(bench.status_text(), "USB Reset Device Failed 18");
    // Unlike usb_reset_device, which reported its failure in the status text, this one announces
    // its result in a box.
    EXPECT_TRUE(bench.usb.usb_resetdevice());
    bench.usb_driver.fail_next("reset_port", UsbStatus::not_supported);
    EXPECT_FALSE(bench.usb.usb_resetport());
    EXPECT_THAT(bench.prompter.texts(), ElementsAre("USB Reset Device OK", "NOT_SUPPORTED  Reset Port "));
    EXPECT_EQ(std::tuple(bench.prompter.shown[1].title, bench.prompter.shown[1].timeout), std::tuple("USB Error", 5s));

    EXPECT_TRUE(bench.usb.usb_close());
    EXPECT_FALSE(bench.usb.usb_close());
    // The calls are not cleared in this test, so the count covers everything since the cable was
    // opened.
    EXPECT_EQ(bench.usb_driver.calls.filter("close").size(), 2);
}

} // namespace
} // namespace varo
