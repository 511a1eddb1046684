#include "handover/saved_variables.h"
#include "support/tray_bench.h"

#include <gtest/gtest.h>

namespace varo {
namespace {

/// A cable of the same driver that this process holds open, as a crash of the program would leave it, and recorded
/// as the last handle opened.
void leave_a_cable_open(TrayBench& bench) {
    bench.usb.plug_in("LOGGER CABLE");
    std::vector<UsbDevice> devices;
    bench.usb.list_devices(devices);
    UsbHandle stale = 0;
    ASSERT_EQ(bench.usb.open(1, stale), UsbStatus::ok);
    write_last_usb_handle(bench.folder, stale);
}

TEST(ModemCable, ListsTheCablesAgainOnceAStaleHandleIsClosed) {
    struct Case {
        const char* what;
        bool stale_handle;
        std::vector<UsbStatus> failures;
        bool opened;
        QStringList boxes;
    };
    const Case cases[] = {
        {"one refusal, then a listing", true, {UsbStatus::invalid_handle}, true, {}},
        {"refused again after the fix",
         true,
         {UsbStatus::invalid_handle, UsbStatus::invalid_handle},
         false,
         {"INVALID HANDLE after fix", "NO USB Cell Modem found"}},
        {"no handle recorded", false, {UsbStatus::invalid_handle}, false, {"NO USB Cell Modem found"}},
        {"another failure",
         true,
         {UsbStatus::other_error},
         false,
         {"OTHER_ERROR  no fix JEX", "NO USB Cell Modem found"}},
    };
    for (const Case& c : cases) {
        TrayBench bench{false};
        if (c.stale_handle)
            leave_a_cable_open(bench);
        for (const UsbStatus status : c.failures)
            bench.usb.fail_next("list_devices", status);
        ModemCable cable{bench.usb, bench.folder, bench.prompter};
        EXPECT_EQ(cable.usb_startup(), c.opened) << c.what;
        QStringList boxes;
        for (const Prompt& prompt : bench.prompter.shown)
            boxes << (prompt.title.isEmpty() ? prompt.text : prompt.title);
        EXPECT_EQ(boxes, c.boxes) << c.what;
        EXPECT_EQ(bench.usb.open_cables().contains(TrayBench::modem_cable), c.opened) << c.what;
    }
}

TEST(ModemCable, ClosesNoHandleOfItsOwnToMendAListing) {
    TrayBench bench;
    ASSERT_TRUE(read_last_usb_handle(bench.folder));
    bench.usb.fail_next("list_devices", UsbStatus::invalid_handle);
    EXPECT_FALSE(bench.cable.usb_startup());
    EXPECT_EQ(bench.usb.open_cables(), QStringList{TrayBench::modem_cable});
    EXPECT_TRUE(bench.cable.is_open());
}

TEST(ModemCable, TellsWhetherTheDriverAnswers) {
    TrayBench bench;
    bench.usb.fail_next("list_devices", UsbStatus::other_error);
    bench.cable.check_for_FTDI_drivers();
    EXPECT_EQ(bench.prompter.last().text, "Drivers ARE NOT Installed");
    EXPECT_EQ(bench.prompter.last().title, "FTDI USB Drivers test");
    bench.cable.check_for_FTDI_drivers();
    EXPECT_EQ(bench.prompter.last().text, "Drivers are Installed");
}

TEST(ModemCable, ReadsAndWritesSingleBytes) {
    TrayBench bench;
    EXPECT_EQ(bench.cable.GetSerialChar(), "");
    EXPECT_EQ(bench.cable.GetSerialStr(), "");
    bench.usb.deliver("OK");
    EXPECT_EQ(bench.cable.GetSerialChar(), "O");
    EXPECT_EQ(bench.cable.inbuffercount(), 1);
    EXPECT_EQ(bench.cable.GetSerialStr(), "K");
    bench.usb.written.clear();
    bench.cable.PutSerialChar("A");
    bench.cable.PutSerialByte(26);
    bench.cable.PutSerialByte(255);
    EXPECT_EQ(bench.usb.written, (std::vector<QByteArray>{"A", "\x1a", "\xff"}));
    EXPECT_TRUE(bench.cable.portopen());
    EXPECT_TRUE(bench.cable.testDTR_DSR());
    EXPECT_TRUE(bench.prompter.shown.empty());
}

TEST(ModemCable, SetsEachFlowControlAndTellsARefusal) {
    TrayBench bench;
    bench.usb.calls.clear();
    EXPECT_TRUE(bench.cable.usb_set_flowcontrol_RTS_CTS());
    EXPECT_TRUE(bench.cable.usb_set_flowcontrol_DTR_DSR());
    EXPECT_TRUE(bench.cable.usb_set_flowcontrol_XON_XOFF());
    EXPECT_TRUE(bench.cable.usb_set_flowcontrol_none());
    EXPECT_EQ(bench.usb.calls, (QStringList{"set_flow_control 256", "set_flow_control 512", "set_flow_control 1024",
                                            "set_flow_control 0"}));
    EXPECT_TRUE(bench.prompter.shown.empty());
    bench.usb.fail_next("set_flow_control", UsbStatus::not_supported);
    EXPECT_FALSE(bench.cable.usb_set_flowcontrol_RTS_CTS());
    EXPECT_EQ(bench.prompter.last().text, "NOT_SUPPORTED ");
    EXPECT_EQ(bench.prompter.last().title, "");
}

TEST(ModemCable, KeepsATextInTheEepromUserArea) {
    TrayBench bench;
    EXPECT_EQ(bench.cable.usb_ee_ua_size(), sim::FakeUsbDriver::user_area_size);
    EXPECT_EQ(bench.prompter.last().text, QString("EE UA = %1").arg(sim::FakeUsbDriver::user_area_size));
    bench.cable.usb_write_eeua("Site 4 modem");
    EXPECT_EQ(bench.prompter.last().text, "EE UA Write OK");
    bench.cable.usb_read_eeua();
    EXPECT_EQ(bench.prompter.last().text, "EE UA Read OK\nSite 4 modem");
    bench.cable.usb_ee_read();
    EXPECT_EQ(bench.prompter.last().text, "EE Read OK");
    bench.cable.usb_get_status();
    EXPECT_EQ(bench.prompter.last().text, "Get Status OK");
    for (const Prompt& prompt : bench.prompter.shown) {
        EXPECT_EQ(prompt.title, "USB");
        EXPECT_EQ(prompt.icon, Icon::information);
    }

    // A text longer than the area is refused, and the driver's text says so; the area keeps what it held.
    bench.cable.usb_write_eeua(QByteArray(sim::FakeUsbDriver::user_area_size, 'x'));
    EXPECT_EQ(bench.prompter.last().text, "INVALID_ARGS ");
    bench.cable.usb_read_eeua();
    EXPECT_EQ(bench.prompter.last().text, "EE UA Read OK\nSite 4 modem");
}

TEST(ModemCable, ProceduresOnALostCableShowTheDriversText) {
    TrayBench bench;
    bench.usb.unplug(TrayBench::modem_cable);
    EXPECT_THROW(bench.cable.GetSerialChar(), ModemLost);
    EXPECT_FALSE(bench.cable.is_open());
    bench.prompter.shown.clear();
    EXPECT_EQ(bench.cable.usb_ee_ua_size(), 0);
    bench.cable.usb_get_status();
    EXPECT_FALSE(bench.cable.usb_close());
    EXPECT_EQ(bench.prompter.texts(), (QStringList{"INVALID HANDLE", "INVALID HANDLE", "INVALID HANDLE"}));
}

} // namespace
} // namespace varo
