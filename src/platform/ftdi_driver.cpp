#include "platform/ftdi_driver.h"

#include <QFileInfo>

namespace varo {

FtdiDriver::FtdiDriver(const Settings& settings)
    : named_devices_(settings.usb_devices()), watcher_([this] { emit devices_changed(); }) {}

UsbStatus FtdiDriver::list_devices(std::vector<UsbDevice>& devices) {
    listed_.clear();
    for (const auto& [description, device] : named_devices_.asKeyValueRange())
        if (const QFileInfo file(device); file.exists())
            listed_.push_back({{file.fileName(), description}, std::bind_front(usb::open_system_cable, device)});
    std::ranges::move(usb::find_direct_cables(), std::back_inserter(listed_));

    devices.clear();
    for (const usb::FoundCable& cable : listed_)
        devices.push_back(cable.label);
    return UsbStatus::ok;
}

UsbStatus FtdiDriver::open(int index, UsbHandle& handle) {
    handle = 0;
    if (index < 0 || index >= std::ssize(listed_))
        return UsbStatus::device_not_found;
    auto cable = listed_[index].open();
    if (!cable)
        return UsbStatus::device_not_opened;
    handle = ++last_handle_;
    opened_[handle].cable = std::move(cable);
    return UsbStatus::ok;
}

UsbStatus FtdiDriver::close(UsbHandle handle) {
    return opened_.erase(handle) ? UsbStatus::ok : UsbStatus::invalid_handle;
}

UsbStatus FtdiDriver::set_baud_rate(UsbHandle handle, int rate) {
    return ask(handle, [&](usb::Cable& cable) { return cable.set_baud_rate(rate); });
}

/// Reads never wait, so only the time-out for writing matters.
UsbStatus FtdiDriver::set_timeouts(UsbHandle handle, std::chrono::milliseconds, std::chrono::milliseconds write) {
    return use(handle, [&](Opened& opened) {
        opened.write_timeout = write;
        return true;
    });
}

UsbStatus FtdiDriver::queue_status(UsbHandle handle, int& waiting) {
    waiting = 0;
    return use_waiting(handle, [&](QByteArray& queue) { waiting = static_cast<int>(queue.size()); });
}

UsbStatus FtdiDriver::read(UsbHandle handle, int most, QByteArray& bytes) {
    bytes.clear();
    return use_waiting(handle, [&](QByteArray& queue) {
        bytes = queue.left(most);
        queue.remove(0, bytes.size());
    });
}

UsbStatus FtdiDriver::write(UsbHandle handle, const QByteArray& bytes) {
    return use(handle, [&](Opened& opened) { return opened.cable->write(bytes, opened.write_timeout); });
}

UsbStatus FtdiDriver::clear_rx_buffer(UsbHandle handle) {
    return use_waiting(handle, [](QByteArray& queue) { queue.clear(); });
}

UsbStatus FtdiDriver::cycle_port(UsbHandle handle) {
    const UsbStatus status = call(handle, &usb::Cable::cycle);
    opened_.erase(handle);
    return status;
}

UsbStatus FtdiDriver::set_flow_control(UsbHandle handle, FlowControl mode) {
    return ask(handle, [&](usb::Cable& cable) { return cable.set_flow_control(mode); });
}

UsbStatus FtdiDriver::get_status(UsbHandle handle, UsbQueues& queues) {
    queues = {};
    return use(handle, [&](Opened& opened) {
        int lines = 0;
        if (!opened.cable->collect(opened.waiting) || !opened.cable->count_unsent(queues.to_send) ||
            !opened.cable->modem_lines(lines))
            return false;
        queues.received = static_cast<int>(opened.waiting.size());
        if (queues.received > 0)
            queues.events |= UsbQueues::characters_received;
        if (opened.lines && *opened.lines != lines)
            queues.events |= UsbQueues::modem_lines_changed;
        opened.lines = lines;
        return true;
    });
}

UsbStatus FtdiDriver::ee_ua_size(UsbHandle handle, int& size) {
    size = 0;
    return ask(handle, [&](usb::Cable& cable) { return cable.user_area_size(size); });
}

UsbStatus FtdiDriver::ee_read(UsbHandle handle, QByteArray& contents) {
    contents.clear();
    return ask(handle, [&](usb::Cable& cable) { return cable.read_eeprom(contents); });
}

UsbStatus FtdiDriver::ee_ua_write(UsbHandle handle, const QByteArray& bytes) {
    return ask(handle, [&](usb::Cable& cable) { return cable.write_user_area(bytes); });
}

UsbStatus FtdiDriver::ee_ua_read(UsbHandle handle, int most, QByteArray& bytes) {
    bytes.clear();
    if (most < 0)
        return UsbStatus::invalid_args;
    return ask(handle, [&](usb::Cable& cable) {
        const UsbStatus status = cable.read_user_area(bytes);
        bytes.truncate(most);
        return status;
    });
}

UsbStatus FtdiDriver::ask(UsbHandle handle, const std::function<UsbStatus(usb::Cable&)>& action) {
    return opened_.contains(handle) ? action(*opened_.at(handle).cable) : UsbStatus::invalid_handle;
}

UsbStatus FtdiDriver::use(UsbHandle handle, const std::function<bool(Opened&)>& action) {
    if (!opened_.contains(handle))
        return UsbStatus::invalid_handle;
    return action(opened_.at(handle)) ? UsbStatus::ok : UsbStatus::io_error;
}

UsbStatus FtdiDriver::call(UsbHandle handle, bool (usb::Cable::*operation)()) {
    return use(handle, [&](Opened& opened) { return std::invoke(operation, opened.cable); });
}

UsbStatus FtdiDriver::use_waiting(UsbHandle handle, const std::function<void(QByteArray&)>& action) {
    return use(handle, [&](Opened& opened) {
        if (!opened.cable->collect(opened.waiting))
            return false;
        action(opened.waiting);
        return true;
    });
}

} // namespace varo
