/*
 * Listens to udev through a socket notifier and calls the callback once for a batch of waiting
 * notices if one of them is a USB device being added or removed. Where the monitor cannot be set
 * up, no notifier is made and the callback stays silent.
 */
#include "platform/usb/plug_watcher.h"

#include <QSocketNotifier>

#include <libudev.h>

namespace varo::usb {

PlugWatcher::PlugWatcher(std::function<void()> changed)
    : udev_(udev_new()), monitor_(udev_ ? udev_monitor_new_from_netlink(udev_, "udev") : nullptr) {
    if (!monitor_ || udev_monitor_enable_receiving(monitor_) < 0)
        return;
    notifier_ = std::make_unique<QSocketNotifier>(udev_monitor_get_fd(monitor_), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this, changed = std::move(changed)] {
        bool plugged = false;
        // Emptying the queue on each wake-up turns several waiting notices into one call.
        while (udev_device* device = udev_monitor_receive_device(monitor_)) {
            // Going by the path also catches the serial device file of a cable, which appears a little later.
            const QByteArray action = udev_device_get_action(device);
            plugged |=
                QByteArray(udev_device_get_devpath(device)).contains("/usb") && (action == "add" || action == "remove");
            udev_device_unref(device);
        }
        if (plugged)
            changed();
    });
}

PlugWatcher::~PlugWatcher() {
    // The notifier goes first, because it watches a descriptor that belongs to the monitor.
    notifier_.reset();
    udev_monitor_unref(monitor_);
    udev_unref(udev_);
}

} // namespace varo::usb
