// The logger's USB download cable: finding it, opening it, knowing whether it is there, and polling it for bytes.
#pragma once

#include "codec/baud.h"
#include "platform/clock.h"
#include "platform/usb_driver.h"

#include <QDir>

namespace varo {

class OptionsTable;
class Prompter;
class StatusLine;

class UsbCable : public QObject {
    Q_OBJECT

public:
    UsbCable(UsbDriver& driver, const QDir& folder, const OptionsTable& options, Clock& clock, StatusLine& status,
             Prompter& prompter);
    ~UsbCable() override;

    /// Opens the first download cable that is attached, at the stored baud rate. One that is open and sound is kept.
    bool usb_find_cable();
    bool usb_close();
    bool usb_set_baud(int rate);
    void usb_write(const QByteArray& bytes);

    /// Looks for the cable and reports its coming or going. It does nothing unless USB is the link in force.
    void usb_device_change();
    /// Closes the cable and looks for it again.
    void usb_fix();

    /// These two report on the status line.
    void usb_cycle_port();
    void usb_reset_device();
    /// These two report in a box.
    bool usb_resetdevice();
    bool usb_resetport();

    /// While the hook is set, the system's plug notices run usb_device_change(). It is cleared only with the cable in.
    void usb_detect_event_init() { hooked_ = true; }
    void usb_detect_event_clear() { hooked_ = hooked_ && !usb_cable_ok(); }

    void set_in_force(bool in_force) { in_force_ = in_force; }
    /// The poll timer `usb`.
    void set_polling(bool on);
    bool is_polling() const { return poll_.is_running(); }
    /// While a reply is awaited the cable is polled as fast as timers go.
    void set_awaiting_reply(bool awaiting);

    bool usb_cable_ok() const { return present_ && !lost_; }
    int baud_rate() const { return baud_rate_; }
    UsbHandle usb_handle() const { return handle_; }
    UsbHandle last_usb_handle() const { return last_handle_; }
    int num_of_devices() const { return static_cast<int>(usbinfo_.size()); }

signals:
    void received(const QByteArray& bytes);

private:
    void usb_getinfo();
    bool usb_open(int index);
    bool close_saved_handle();
    void poll();
    bool check_set_up(UsbStatus status, const char* operation = "");
    bool check_transfer(UsbStatus status, const char* operation, Milliseconds box_time);
    bool report_reset(UsbStatus status, const QString& what);

    UsbDriver& driver_;
    QDir folder_;
    const OptionsTable& options_;
    Clock& clock_;
    StatusLine& status_;
    Prompter& prompter_;
    Timer poll_;
    std::vector<UsbDevice> usbinfo_;
    int baud_rate_ = baud_rate_of(default_baud_code);
    UsbHandle handle_ = 0;
    UsbHandle last_handle_ = 0;
    /// What the last search found.
    bool present_ = false;
    /// An I/O error since then. It usually comes before the plug notice, which must still report the unplugging.
    bool lost_ = false;
    bool in_force_ = false;
    bool hooked_ = false;
    bool awaiting_reply_ = false;
    bool reading_ = false;
};

} // namespace varo
