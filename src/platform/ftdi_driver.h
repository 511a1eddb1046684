// The real USB cables: those that the settings name, then those that libftdi finds.
#pragma once

#include "platform/settings.h"
#include "platform/usb/cable.h"
#include "platform/usb/plug_watcher.h"

#include <map>
#include <optional>

namespace varo {

/// A cable can be open only once: a second opening answers `device_not_opened`.
class FtdiDriver final : public UsbDriver {
public:
    explicit FtdiDriver(const Settings& settings);

    UsbStatus list_devices(std::vector<UsbDevice>& devices) override;
    UsbStatus open(int index, UsbHandle& handle) override;
    UsbStatus close(UsbHandle handle) override;
    UsbStatus set_baud_rate(UsbHandle handle, int rate) override;
    UsbStatus set_data_8_1_n(UsbHandle handle) override { return call(handle, &usb::Cable::set_data_8_1_n); }
    UsbStatus set_flow_control_none(UsbHandle handle) override { return set_flow_control(handle, FlowControl::none); }
    UsbStatus set_dtr(UsbHandle handle) override { return call(handle, &usb::Cable::set_dtr); }
    UsbStatus set_rts(UsbHandle handle) override { return call(handle, &usb::Cable::set_rts); }
    UsbStatus set_timeouts(UsbHandle handle, std::chrono::milliseconds read, std::chrono::milliseconds write) override;
    UsbStatus queue_status(UsbHandle handle, int& waiting) override;
    UsbStatus read(UsbHandle handle, int most, QByteArray& bytes) override;
    UsbStatus write(UsbHandle handle, const QByteArray& bytes) override;
    UsbStatus clear_rx_buffer(UsbHandle handle) override;
    UsbStatus reset_device(UsbHandle handle) override { return call(handle, &usb::Cable::reset); }
    UsbStatus reset_port(UsbHandle handle) override { return reset_device(handle); }
    UsbStatus cycle_port(UsbHandle handle) override;

    UsbStatus set_flow_control(UsbHandle handle, FlowControl mode) override;
    /// The bytes to send are those that the system still holds; a cable reached through libftdi holds none.
    UsbStatus get_status(UsbHandle handle, UsbQueues& queues) override;
    UsbStatus ee_ua_size(UsbHandle handle, int& size) override;
    UsbStatus ee_read(UsbHandle handle, QByteArray& contents) override;
    UsbStatus ee_ua_write(UsbHandle handle, const QByteArray& bytes) override;
    UsbStatus ee_ua_read(UsbHandle handle, int most, QByteArray& bytes) override;

private:
    struct Opened {
        std::unique_ptr<usb::Cable> cable;
        QByteArray waiting;
        std::chrono::milliseconds write_timeout{1000};
        /// The modem lines at the last status, to tell a change.
        std::optional<int> lines;
    };

    /// Hands the cable of `handle` to `action`, which gives the status.
    UsbStatus ask(UsbHandle handle, const std::function<UsbStatus(usb::Cable&)>& action);

    UsbStatus use(UsbHandle handle, const std::function<bool(Opened&)>& action);
    UsbStatus call(UsbHandle handle, bool (usb::Cable::*operation)());
    UsbStatus use_waiting(UsbHandle handle, const std::function<void(QByteArray&)>& action);

    QMap<QString, QString> named_devices_;
    std::vector<usb::FoundCable> listed_;
    std::map<UsbHandle, Opened> opened_;
    UsbHandle last_handle_ = 0;
    usb::PlugWatcher watcher_;
};

} // namespace varo
