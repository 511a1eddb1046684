// A USB driver inside the process, whose cables lead to simulated devices.
#pragma once

#include "platform/usb_driver.h"
#include "sim/device.h"

#include <QPointer>
#include <QStringList>

#include <deque>
#include <list>
#include <map>

namespace varo::sim {

/// A cable opens at 9600 baud, and only once at a time: a second opening answers `device_not_opened`.
class FakeUsbDriver final : public UsbDriver {
public:
    /// Both emit `devices_changed`. Unplugging takes the first cable of that description.
    void plug_in(const QString& description, Device* far_end = nullptr);
    void unplug(const QString& description);
    /// These bytes arrive now on every open cable, as noise or a reply made by hand would.
    void deliver(const QByteArray& bytes);

    /// The next call of the operation of that name, such as "read", does nothing and answers `status`. Several queue
    /// up.
    void fail_next(const QString& operation, UsbStatus status) { forced_[operation].push_back(status); }
    /// The descriptions of the attached cables that are open.
    QStringList open_cables() const;
    /// Of the first open cable; 0 when there is none.
    int baud_rate() const;

    UsbStatus list_devices(std::vector<UsbDevice>& devices) override;
    UsbStatus open(int index, UsbHandle& handle) override;
    UsbStatus close(UsbHandle handle) override;
    UsbStatus set_baud_rate(UsbHandle handle, int rate) override;
    UsbStatus set_data_8_1_n(UsbHandle handle) override { return noted("set_data_8_1_n", handle); }
    UsbStatus set_flow_control_none(UsbHandle handle) override { return noted("set_flow_control_none", handle); }
    UsbStatus set_dtr(UsbHandle handle) override { return noted("set_dtr", handle); }
    UsbStatus set_rts(UsbHandle handle) override { return noted("set_rts", handle); }
    UsbStatus set_timeouts(UsbHandle handle, std::chrono::milliseconds read, std::chrono::milliseconds write) override;
    UsbStatus queue_status(UsbHandle handle, int& waiting) override;
    UsbStatus read(UsbHandle handle, int most, QByteArray& bytes) override;
    UsbStatus write(UsbHandle handle, const QByteArray& bytes) override;
    UsbStatus clear_rx_buffer(UsbHandle handle) override;
    UsbStatus reset_device(UsbHandle handle) override { return noted("reset_device", handle); }
    UsbStatus reset_port(UsbHandle handle) override { return noted("reset_port", handle); }
    UsbStatus cycle_port(UsbHandle handle) override;
    UsbStatus set_flow_control(UsbHandle handle, FlowControl mode) override;
    UsbStatus get_status(UsbHandle handle, UsbQueues& queues) override;
    UsbStatus ee_ua_size(UsbHandle handle, int& size) override;
    UsbStatus ee_read(UsbHandle handle, QByteArray& contents) override;
    UsbStatus ee_ua_write(UsbHandle handle, const QByteArray& bytes) override;
    UsbStatus ee_ua_read(UsbHandle handle, int most, QByteArray& bytes) override;

    /// The size of each cable's EEPROM user area, which starts as zero bytes.
    static constexpr int user_area_size = 64;

    /// Every call but listing, counting, reading and writing: "open 0", "set_baud_rate 19200", "set_dtr", "close".
    QStringList calls;
    /// One entry for each write that succeeded.
    std::vector<QByteArray> written;

private:
    struct Cable {
        UsbDevice label;
        QPointer<Device> far_end;
        bool attached = true;
        UsbHandle handle = 0;
        int baud = 0;
        QByteArray arrived;
        QByteArray user_area = QByteArray(user_area_size, '\0');

        bool is_live() const { return attached && handle != 0; }
    };

    UsbStatus forced(const QString& operation);
    UsbStatus use(const QString& operation, UsbHandle handle, const std::function<void(Cable&)>& action);
    UsbStatus noted(const QString& operation, UsbHandle handle);
    Cable* cable_of(UsbHandle handle);

    /// Cables that were pulled out stay, since a handle may still name them.
    std::list<Cable> cables_;
    std::vector<Cable*> listed_;
    std::map<QString, std::deque<UsbStatus>> forced_;
    UsbHandle last_handle_ = 0;
};

} // namespace varo::sim
