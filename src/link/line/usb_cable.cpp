/*
 * Finds the download cable among the attached USB devices, keeps it open and hands on the bytes it
 * brings. Plug notices, usb_fix() and usb_cycle_port() all lead to usb_device_change(), which
 * searches with usb_find_cable() and starts or stops the poll timer by the result. The timer runs
 * poll(), which emits received(). A handle_ of 0 means that no cable is open. The number of the
 * last opened handle is also saved in the folder, so that a handle left open can still be closed
 * when the driver answers invalid_handle.
 */
#include "link/line/usb_cable.h"

#include "handover/saved_variables.h"
#include "platform/files.h"
#include "platform/prompter.h"
#include "records/options.h"
#include "records/status_line.h"

#include <QScopedValueRollback>

namespace varo {
namespace {

// Keep this below quiet_line in exchange.cpp, 300 ms: a silence shorter than one poll says nothing
// about the line.
constexpr Milliseconds idle_poll = 200ms;
constexpr Milliseconds eager_poll = 1ms;
constexpr Milliseconds transfer_timeout = 1s;

// Only the start of the description has to match, in this case of letters, so text after it makes
// no difference.
bool is_download_cable(const UsbDevice& device) {
    return device.description.startsWith(u"QPN-VKS-USB") || device.description.startsWith(u"QPN3USB");
}

} // namespace

UsbCable::UsbCable(UsbDriver& driver, const QDir& folder, const OptionsTable& options, Clock& clock, StatusLine& status,
                   Prompter& prompter)
    : driver_(driver), folder_(folder), options_(options), clock_(clock), status_(status), prompter_(prompter),
      poll_(clock, [this] { poll(); }) {
    connect(&driver, &UsbDriver::devices_changed, this, [this] {
        if (hooked_)
            usb_device_change();
    });
}

UsbCable::~UsbCable() {
    if (handle_ != 0)
        driver_.close(handle_);
}

// An invalid handle gets one more try, after the saved handle is closed. On failure the list is
// emptied, so that usb_find_cable() takes no cable from an old one.
void UsbCable::usb_getinfo() {
    UsbStatus status = driver_.list_devices(usbinfo_);
    if (status == UsbStatus::invalid_handle && close_saved_handle())
        status = driver_.list_devices(usbinfo_);
    if (status != UsbStatus::ok) {
        usbinfo_.clear();
        prompter_.tell({emesg(status)});
    }
}

bool UsbCable::close_saved_handle() {
    const std::optional<UsbHandle> saved = read_last_usb_handle(folder_);
    if (!saved || driver_.close(*saved) != UsbStatus::ok)
        return false;
    // The saved number may be this object's own handle, so it must not be used after the close.
    // usb_find_cable() then opens the cable anew.
    handle_ = 0;
    return true;
}

bool UsbCable::usb_open(int index) {
    UsbHandle opened = 0;
    UsbStatus status = driver_.open(index, opened);
    if (status == UsbStatus::invalid_handle && close_saved_handle()) {
        status = driver_.open(index, opened);
        if (status != UsbStatus::ok)
            prompter_.tell({"no fix"});
    }
    if (status != UsbStatus::ok)
        return false;
    // last_handle_ outlives handle_, which lets usb_close() still name a handle when handle_ is 0.
    handle_ = last_handle_ = opened;
    attempt(prompter_, [&] { write_last_usb_handle(folder_, opened); });
    return true;
}

bool UsbCable::usb_find_cable() {
    usb_getinfo();
    const auto cable = std::ranges::find_if(usbinfo_, is_download_cable);
    const bool attached = cable != usbinfo_.end();
    // Another device being plugged in must not cost the bytes of a reply that is on its way.
    if (int waiting = 0; attached && handle_ != 0 && driver_.queue_status(handle_, waiting) == UsbStatus::ok)
        return true;
    // handle_ is already 0 when the driver closes the old handle, and stays 0 if no cable is found
    // or the open fails.
    if (handle_ != 0)
        driver_.close(std::exchange(handle_, 0));
    // The position in usbinfo_ is the index that the driver opens, so the list must keep the
    // driver's order and not be filtered.
    if (!attached || !usb_open(static_cast<int>(cable - usbinfo_.begin())))
        return false;

    // A newly opened handle gets all its settings here. A setting that fails is told in a box, but
    // the cable still counts as found.
    usb_set_baud(baud_rate_of(options_.get().baud));
    check_set_up(driver_.set_data_8_1_n(handle_));
    check_set_up(driver_.set_flow_control_none(handle_));
    check_set_up(driver_.set_dtr(handle_));
    check_set_up(driver_.set_rts(handle_));
    check_set_up(driver_.set_timeouts(handle_, transfer_timeout, transfer_timeout));
    return true;
}

bool UsbCable::usb_close() {
    if (driver_.close(handle_ != 0 ? handle_ : last_handle_) != UsbStatus::ok)
        return false;
    handle_ = 0;
    return true;
}

// The rate is kept even if the driver refuses it, so baud_rate() gives the last rate asked for.
bool UsbCable::usb_set_baud(int rate) {
    baud_rate_ = rate;
    return check_set_up(driver_.set_baud_rate(handle_, rate), "Set Baud");
}

void UsbCable::usb_write(const QByteArray& bytes) {
    // Without a cable the reply timer tells of the silence, which is better than a box for each resend.
    if (handle_ != 0)
        check_transfer(driver_.write(handle_, bytes), " Write", 0ms);
}

void UsbCable::usb_device_change() {
    if (!in_force_)
        return;
    const bool found = usb_find_cable();
    set_polling(found);
    // Must be worked out before present_ and lost_ change. After an I/O error present_ is still
    // true, so the first search without a cable reports the unplugging; a second one finds
    // present_ false and says nothing.
    const bool is_news = found ? !usb_cable_ok() : present_;
    present_ = found;
    lost_ = false;
    if (is_news)
        status_.disp_line(found ? "USB Cable Found - USB Initialisation OK" : "USB Cable Unplugged - USB Disconnect");
}

void UsbCable::usb_fix() {
    usb_close();
    // Makes a cable that is found again count as news, and keeps a failed search from reporting an
    // unplugging.
    present_ = false;
    usb_device_change();
}

void UsbCable::usb_cycle_port() {
    const UsbStatus status = driver_.cycle_port(handle_);
    if (status != UsbStatus::ok) {
        status_.disp_line(QString("USB Cycle Port Failed %1").arg(static_cast<int>(status)));
        return;
    }
    // The handle is dropped without a close, so the search after the pause opens the cable afresh
    // instead of asking the old handle for its queue.
    handle_ = 0;
    status_.disp_line("USB Cycle Port OK");
    clock_.pause(2s);
    usb_device_change();
}

void UsbCable::usb_reset_device() {
    const UsbStatus status = driver_.reset_device(handle_);
    status_.disp_line(status == UsbStatus::ok ? "USB Reset Device OK"
                                              : QString("USB Reset Device Failed %1").arg(static_cast<int>(status)));
}

bool UsbCable::usb_resetdevice() {
    return report_reset(driver_.reset_device(handle_), " Reset Device ");
}

bool UsbCable::usb_resetport() {
    return report_reset(driver_.reset_port(handle_), " Reset Port ");
}

// The text in `what` brings its own spaces: " Reset Port " gives "USB Reset Port OK".
bool UsbCable::report_reset(UsbStatus status, const QString& what) {
    const bool ok = status == UsbStatus::ok;
    prompter_.tell({ok ? "USB" + what + "OK" : emesg(status) + what, ok ? "USB" : "USB Error", Icon::warning, 5s});
    return ok;
}

void UsbCable::set_polling(bool on) {
    if (on)
        poll_.start_repeating(awaiting_reply_ ? eager_poll : idle_poll);
    else
        poll_.stop();
}

void UsbCable::set_awaiting_reply(bool awaiting) {
    // Only a change restarts the timer, and only if it is running: a poll stopped for want of a
    // cable stays stopped, but takes the new pace when it next starts.
    if (std::exchange(awaiting_reply_, awaiting) != awaiting)
        set_polling(is_polling());
}

void UsbCable::poll() {
    if (handle_ == 0 || reading_)
        return;
    QByteArray bytes;
    {
        // A failed transfer can show a box, and the timer may fire while it is open; the flag
        // turns that poll away. It is put back before received() is emitted, so a slow receiver
        // does not block polling.
        const QScopedValueRollback reading(reading_, true);
        int waiting = 0;
        if (check_transfer(driver_.queue_status(handle_, waiting), " Buffer", 1s) && waiting > 0)
            check_transfer(driver_.read(handle_, waiting, bytes), " Read", 1s);
    }
    if (!bytes.isEmpty())
        emit received(bytes);
}

bool UsbCable::check_set_up(UsbStatus status, const char* operation) {
    if (status != UsbStatus::ok)
        prompter_.tell({emesg(status) + operation, "USB Error", Icon::warning, 1s});
    return status == UsbStatus::ok;
}

// An I/O error shows no box and only sets lost_, which makes usb_cable_ok() false until the next
// usb_device_change(). Other failures are told at once.
bool UsbCable::check_transfer(UsbStatus status, const char* operation, Milliseconds box_time) {
    if (status == UsbStatus::io_error)
        lost_ = true;
    else if (status != UsbStatus::ok)
        prompter_.tell({emesg(status) + operation, "USB Error", Icon::warning, box_time});
    return status == UsbStatus::ok;
}

} // namespace varo
