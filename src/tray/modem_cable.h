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

private:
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
