// The GSM modem on its USB cable, as a small serial port: write a text, read what waits, count it, throw it away.
#pragma once

#include "platform/usb_driver.h"

#include <QDir>

#include <stdexcept>

namespace varo {

class Prompter;

/// Thrown when the cable is lost: the operation under way, a scan included, is abandoned.
class ModemLost : public std::runtime_error {
public:
    ModemLost() : std::runtime_error("the modem's cable was lost") {}
};

class ModemCable {
public:
    /// The description with which the modem's cable begins.
    static constexpr const char* description = "VKSGSMPC";

    ModemCable(UsbDriver& driver, const QDir& working_folder, Prompter& prompter)
        : driver_(driver), folder_(working_folder), prompter_(prompter) {}

    /// Finds the one modem, opens it and sets it up. False after a message.
    bool usb_startup();
    bool is_open() const { return handle_ != 0; }

    void PutSerialStr(const QByteArray& text);
    /// Everything that waits; empty at once when nothing does.
    QByteArray GetSerialStr();
    int inbuffercount();
    void ClearSerialBuff();

    /// One byte when one waits, else empty.
    QByteArray GetSerialChar();
    void PutSerialChar(const QByteArray& text) { PutSerialStr(text); }
    /// Writes the byte of that value, 0 to 255.
    void PutSerialByte(int value);
    /// The cable keeps no state of its own to ask: these always answer true.
    bool portopen() const { return true; }
    bool testDTR_DSR() const { return true; }

    /// Closes the modem; true when the driver did. Each failure of these is shown with the driver's text.
    bool usb_close();
    bool usb_set_flowcontrol_none() { return check_setting(driver_.set_flow_control(handle_, FlowControl::none)); }
    bool usb_set_flowcontrol_RTS_CTS() {
        return check_setting(driver_.set_flow_control(handle_, FlowControl::rts_cts));
    }
    bool usb_set_flowcontrol_DTR_DSR() {
        return check_setting(driver_.set_flow_control(handle_, FlowControl::dtr_dsr));
    }
    bool usb_set_flowcontrol_XON_XOFF() {
        return check_setting(driver_.set_flow_control(handle_, FlowControl::xon_xoff));
    }

    // The cable's own counts and EEPROM, each with a box that tells the outcome.
    void usb_get_status();
    /// The size of the EEPROM's user area; 0 when it cannot be asked.
    int usb_ee_ua_size();
    void usb_ee_read();
    /// Stores the text and a closing zero byte in the user area.
    void usb_write_eeua(const QByteArray& text);
    void usb_read_eeua();
    /// Whether the driver can list the cables at all.
    void check_for_FTDI_drivers();

private:
    /// The attached cables; none when they cannot be listed, after a message.
    std::vector<UsbDevice> usb_getinfo();
    /// Closes the handle that `last_usb_handle.mem` records, when it is not this cable's own; true when that worked.
    bool close_recorded_handle();
    bool open(int index);
    /// Shows a failure; an I/O error loses the cable and throws ModemLost.
    bool check(UsbStatus status, const QString& operation);
    bool check_setting(UsbStatus status);

    UsbDriver& driver_;
    QDir folder_;
    Prompter& prompter_;
    UsbHandle handle_ = 0;
};

} // namespace varo
