/*
 * Keeps a list of simulated cables and answers driver calls from it. list_devices fixes the order
 * that open's index refers to, so a listing must come before an opening; open then hands out the
 * handle by which later calls find their cable. Apart from close, those calls go through use,
 * which spends a planned failure first, then checks the handle and the plug, and only then acts.
 * What a device says gathers in its cable while that is open at the same rate, until it is read or
 * cleared.
 */
#include "sim/fake_usb_driver.h"

#include <algorithm>

namespace varo::sim {

namespace {

constexpr int rate_at_opening = 9600;

} // namespace

void FakeUsbDriver::plug_in(const QString& description, Device* far_end) {
    // Pulled-out cables stay in the list, so no number is given twice: unplugging the first cable
    // and plugging it in again yields SIM2.
    const QString serial_number = QString("SIM%1").arg(cables_.size() + 1);
    // The lambda below keeps a reference to this element, which holds because a std::list does not
    // move its elements as it grows.
    Cable& cable = cables_.emplace_back(Cable{{serial_number, description}, far_end});
    if (far_end)
        connect(far_end, &Device::said, this, [&cable](const QByteArray& bytes, int baud) {
            if (cable.is_live() && baud == cable.baud)
                cable.arrived += bytes;
        });
    emit devices_changed();
}

void FakeUsbDriver::unplug(const QString& description) {
    const auto cable = std::ranges::find_if(
        cables_, [&](const Cable& each) { return each.attached && each.label.description == description; });
    // The handle stays set, so later calls on it find the cable and answer io_error rather than
    // invalid_handle.
    if (cable != cables_.end())
        cable->attached = false;
    emit devices_changed();
}

void FakeUsbDriver::deliver(const QByteArray& bytes) {
    for (Cable& cable : cables_)
        if (cable.is_live())
            cable.arrived += bytes;
}

QStringList FakeUsbDriver::open_cables() const {
    QStringList descriptions;
    for (const Cable& cable : cables_)
        if (cable.is_live())
            descriptions << cable.label.description;
    return descriptions;
}

int FakeUsbDriver::baud_rate() const {
    const auto cable = std::ranges::find_if(cables_, &Cable::is_live);
    return cable == cables_.end() ? 0 : cable->baud;
}

UsbStatus FakeUsbDriver::list_devices(std::vector<UsbDevice>& devices) {
    devices.clear();
    // Emptied before a planned failure can return, so after a failed listing no index can be
    // opened.
    listed_.clear();
    if (const UsbStatus status = forced("list_devices"); status != UsbStatus::ok)
        return status;
    for (Cable& cable : cables_)
        if (cable.attached) {
            listed_.push_back(&cable);
            devices.push_back(cable.label);
        }
    return UsbStatus::ok;
}

UsbStatus FakeUsbDriver::open(int index, UsbHandle& handle) {
    calls << QString("open %1").arg(index);
    handle = 0;
    if (const UsbStatus status = forced("open"); status != UsbStatus::ok)
        return status;
    // The cable may have been pulled out since it was listed; its index still leads to it, hence
    // the look at attached.
    if (index < 0 || index >= std::ssize(listed_) || !listed_[index]->attached)
        return UsbStatus::device_not_found;
    Cable& cable = *listed_[index];
    if (cable.handle != 0)
        return UsbStatus::device_not_opened;
    // Handles count up from 1 and are not reused, so one left from an earlier opening stays
    // invalid after the cable is opened again.
    handle = cable.handle = ++last_handle_;
    cable.baud = rate_at_opening;
    cable.arrived.clear();
    return UsbStatus::ok;
}

UsbStatus FakeUsbDriver::close(UsbHandle handle) {
    calls << "close";
    // A planned failure leaves the cable open. Attachment is not checked below, so the handle of a
    // cable that was pulled out can still be closed.
    if (const UsbStatus status = forced("close"); status != UsbStatus::ok)
        return status;
    Cable* cable = cable_of(handle);
    if (!cable)
        return UsbStatus::invalid_handle;
    cable->handle = 0;
    return UsbStatus::ok;
}

UsbStatus FakeUsbDriver::set_baud_rate(UsbHandle handle, int rate) {
    calls << QString("set_baud_rate %1").arg(rate);
    return use("set_baud_rate", handle, [&](Cable& cable) { cable.baud = rate; });
}

UsbStatus FakeUsbDriver::set_timeouts(UsbHandle handle, std::chrono::milliseconds read,
                                      std::chrono::milliseconds write) {
    calls << QString("set_timeouts %1 %2").arg(read.count()).arg(write.count());
    return use("set_timeouts", handle, [](Cable&) {});
}

UsbStatus FakeUsbDriver::queue_status(UsbHandle handle, int& waiting) {
    waiting = 0;
    return use("queue_status", handle, [&](Cable& cable) { waiting = static_cast<int>(cable.arrived.size()); });
}

UsbStatus FakeUsbDriver::read(UsbHandle handle, int most, QByteArray& bytes) {
    bytes.clear();
    return use("read", handle, [&](Cable& cable) {
        bytes = cable.arrived.left(most);
        cable.arrived.remove(0, bytes.size());
    });
}

UsbStatus FakeUsbDriver::write(UsbHandle handle, const QByteArray& bytes) {
    return use("write", handle, [&](Cable& cable) {
        written.push_back(bytes);
        if (cable.far_end)
            cable.far_end->hear(bytes, cable.baud);
    });
}

UsbStatus FakeUsbDriver::clear_rx_buffer(UsbHandle handle) {
    calls << "clear_rx_buffer";
    return use("clear_rx_buffer", handle, [](Cable& cable) { cable.arrived.clear(); });
}

UsbStatus FakeUsbDriver::cycle_port(UsbHandle handle) {
    calls << "cycle_port";
    // The handle ends here but the cable stays attached, so it must be opened anew;
    // devices_changed is not emitted.
    return use("cycle_port", handle, [](Cable& cable) { cable.handle = 0; });
}

UsbStatus FakeUsbDriver::set_flow_control(UsbHandle handle, FlowControl mode) {
    calls << QString("set_flow_control %1").arg(static_cast<int>(mode));
    return use("set_flow_control", handle, [](Cable&) {});
}

UsbStatus FakeUsbDriver::get_status(UsbHandle handle, UsbQueues& queues) {
    queues = {};
    return use("get_status", handle, [&](Cable& cable) { queues.received = static_cast<int>(cable.arrived.size()); });
}

UsbStatus FakeUsbDriver::ee_ua_size(UsbHandle handle, int& size) {
    size = 0;
    return use("ee_ua_size", handle, [&](Cable& cable) { size = static_cast<int>(cable.user_area.size()); });
}

UsbStatus FakeUsbDriver::ee_read(UsbHandle handle, QByteArray& contents) {
    contents.clear();
    // Serial number, a zero byte, then the description, padded or cut to 128 bytes. After SIM1 the
    // description begins at offset 5.
    return use("ee_read", handle, [&](Cable& cable) {
        contents = (cable.label.serial_number.toLatin1() + '\0' + cable.label.description.toLatin1())
                       .leftJustified(128, '\0', true);
    });
}

UsbStatus FakeUsbDriver::ee_ua_write(UsbHandle handle, const QByteArray& bytes) {
    // Checked ahead of use, so an oversized write does not spend a planned failure. Replacing with
    // more than 64 bytes would lengthen the area; a shorter write leaves the bytes behind it as
    // they were.
    if (const Cable* cable = cable_of(handle); cable && bytes.size() > cable->user_area.size())
        return UsbStatus::invalid_args;
    return use("ee_ua_write", handle, [&](Cable& cable) { cable.user_area.replace(0, bytes.size(), bytes); });
}

UsbStatus FakeUsbDriver::ee_ua_read(UsbHandle handle, int most, QByteArray& bytes) {
    bytes.clear();
    return use("ee_ua_read", handle, [&](Cable& cable) { bytes = cable.user_area.left(most); });
}

UsbStatus FakeUsbDriver::forced(const QString& operation) {
    const auto entry = forced_.find(operation);
    if (entry == forced_.end() || entry->second.empty())
        return UsbStatus::ok;
    const UsbStatus status = entry->second.front();
    entry->second.pop_front();
    return status;
}

UsbStatus FakeUsbDriver::use(const QString& operation, UsbHandle handle, const std::function<void(Cable&)>& action) {
    if (const UsbStatus status = forced(operation); status != UsbStatus::ok)
        return status;
    Cable* cable = cable_of(handle);
    if (!cable)
        return UsbStatus::invalid_handle;
    if (!cable->attached)
        return UsbStatus::io_error;
    action(*cable);
    return UsbStatus::ok;
}

UsbStatus FakeUsbDriver::noted(const QString& operation, UsbHandle handle) {
    calls << operation;
    return use(operation, handle, [](Cable&) {});
}

FakeUsbDriver::Cable* FakeUsbDriver::cable_of(UsbHandle handle) {
    const auto cable = std::ranges::find(cables_, handle, &Cable::handle);
    // Closed cables carry handle 0, so a search for 0 could find one of them; it must name none.
    return handle == 0 || cable == cables_.end() ? nullptr : &*cable;
}

} // namespace varo::sim
