// The system's notices of USB devices that come and go.
#pragma once

#include <functional>
#include <memory>

class QSocketNotifier;
struct udev;
struct udev_monitor;

namespace varo::usb {

/// Calls `changed` from the event loop; never, where the system gives no such notices.
class PlugWatcher {
public:
    explicit PlugWatcher(std::function<void()> changed);
    ~PlugWatcher();

private:
    udev* udev_;
    udev_monitor* monitor_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace varo::usb
