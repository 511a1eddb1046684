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
    virtual bool set_flow_control_none() = 0;
    virtual bool set_dtr() = 0;
    virtual bool set_rts() = 0;
    /// Appends whatever has arrived.
    virtual bool collect(QByteArray& bytes) = 0;
    virtual bool write(const QByteArray& bytes, std::chrono::milliseconds timeout) = 0;
    virtual bool reset() = 0;
    /// Has the system take the device up anew.
    virtual bool cycle() = 0;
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
