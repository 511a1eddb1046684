// One open USB-to-serial cable, by whichever way it is reached.
#pragma once

#include "platform/usb_driver.h"

#include <functional>
#include <memory>

namespace varo::usb {

/// Every operation says whether it worked, and none waits for bytes.
class Cable {
public:
    virtual ~Cable() = default;

    virtual UsbStatus set_baud_rate(int rate) = 0;
    virtual bool set_data_8_1_n() = 0;
    /// Answers `not_supported` for a handshake that the cable cannot keep.
    virtual UsbStatus set_flow_control(FlowControl mode) = 0;
    virtual bool set_dtr() = 0;
    virtual bool set_rts() = 0;
    /// Appends whatever has arrived.
    virtual bool collect(QByteArray& bytes) = 0;
    virtual bool write(const QByteArray& bytes, std::chrono::milliseconds timeout) = 0;
    /// The bytes written that have not yet gone out on the line, as far as the cable can tell.
    virtual bool count_unsent(int& count) = 0;
    /// The modem's input lines, in the cable's own bits: only a change of them means anything.
    virtual bool modem_lines(int& lines) = 0;
    virtual bool reset() = 0;
    /// Has the system take the device up anew.
    virtual bool cycle() = 0;

    // The EEPROM of the cable's chip. A cable reached by another way answers `not_supported`.
    /// Every byte of it, as the chip keeps it.
    virtual UsbStatus read_eeprom(QByteArray& /*contents*/) { return UsbStatus::not_supported; }
    /// The bytes left free after the chip's settings and texts.
    virtual UsbStatus user_area_size(int& /*size*/) { return UsbStatus::not_supported; }
    /// Sets `bytes` to the whole user area.
    virtual UsbStatus read_user_area(QByteArray& /*bytes*/) { return UsbStatus::not_supported; }
    /// Puts `bytes` at the start of the user area, leaving the settings as they are.
    virtual UsbStatus write_user_area(const QByteArray& /*bytes*/) { return UsbStatus::not_supported; }
};

struct FoundCable {
    UsbDevice label;
    /// Gives nothing when the cable cannot be opened.
    std::function<std::unique_ptr<Cable>()> open;
};

/// The converters that libftdi can drive; none where there is no USB bus.
std::vector<FoundCable> find_direct_cables();

/// Through the system's serial driver.
std::unique_ptr<Cable> open_system_cable(const QString& device);

} // namespace varo::usb
