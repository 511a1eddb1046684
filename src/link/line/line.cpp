/*
 * Sends and receives over the link type in force, a serial port or the USB cable, and passes on
 * bytes from either through one signal. Port, rate and initial type come from the options; type_
 * then decides where write sends and whether serial input counts.
 */
#include "link/line/line.h"

#include "platform/settings.h"
#include "records/status_line.h"

namespace varo {
namespace {

bool uses_serial_port(LinkType type) {
    return type == LinkType::rs232 || type == LinkType::gsm_modem;
}

} // namespace

Line::Line(Transport& serial, UsbCable& usb, const Settings& settings, const OptionsTable& options, StatusLine& status)
    : serial_(serial), usb_(usb), settings_(settings), options_(options), status_(status),
      type_(options.get().conn_type),
      port_number_(options.get().commport), serial_settings_{baud_rate_of(options.get().baud),
                                                             options.get().baud == default_baud_code ? 2 : 1} {
    usb_.set_in_force(type_ == LinkType::usb);
    connect(&usb, &UsbCable::received, this, &Line::received);
    connect(&serial, &Transport::bytes_arrived, this, [this] {
        // The port is read in any case, so bytes that arrive while another link is in force are
        // discarded and do not turn up later.
        if (const QByteArray bytes = serial_.read_all(); is_serial())
            emit received(bytes);
    });
    open_serial();
}

bool Line::is_serial() const {
    return uses_serial_port(type_);
}

bool Line::open_serial() {
    return serial_.open(settings_.serial_device(port_number_), serial_settings_);
}

bool Line::set_connection_type(LinkType type) {
    // The new type stays in force even when a step below fails, and listeners hear of it before
    // the port is opened.
    if (std::exchange(type_, type) != type)
        emit connection_type_changed();
    usb_.set_in_force(type == LinkType::usb);
    if (type == LinkType::usb) {
        usb_.usb_detect_event_init();
        usb_.usb_device_change();
        return usb_.usb_cable_ok() && change_local_baud(options_.get().baud);
    }
    if (type == LinkType::none || is_serial()) {
        usb_.usb_detect_event_clear();
        usb_.set_polling(false);
    }
    if (!is_serial())
        return true;
    if (!change_local_rs232_port(options_.get().commport)) {
        status_.disp_line(QString("Change to Port %1 Failed").arg(options_.get().commport));
        return false;
    }
    status_.disp_line("Port OK");
    const bool changed = change_local_baud(options_.get().baud);
    status_.disp_line(changed ? "New Baud Rate OK" : "Change Baud rate Failed");
    return changed;
}

bool Line::open_for_connection(LinkType type) {
    // A modem line already in force on the stored port keeps its open port; set_connection_type
    // would open it again, which can drop the call.
    if (type != LinkType::gsm_modem || type_ != type || port_number_ != options_.get().commport)
        return set_connection_type(type);
    if (serial_.is_open() || open_serial())
        return true;
    status_.disp_line(QString("Change to Port %1 Failed").arg(port_number_));
    return false;
}

bool Line::change_local_rs232_port(int port_number) {
    // Kept even if opening fails, so serial_error names the port that was tried.
    port_number_ = port_number;
    return open_serial();
}

bool Line::change_local_baud(int code) {
    // Goes by the link type in the options, not by type_, so the rate reaches a new link only if
    // the options already name it.
    const LinkType stored = options_.get().conn_type;
    if (uses_serial_port(stored)) {
        serial_settings_ = {baud_rate_of(code), 2};
        return open_serial();
    }
    // A cable that is not there takes the stored rate when it is found.
    return stored != LinkType::usb || usb_.usb_handle() == 0 || usb_.usb_set_baud(baud_rate_of(code));
}

QString Line::serial_error() const {
    return settings_.serial_device(port_number_) + ": " + serial_.error_text();
}

int Line::baud_rate() const {
    return is_serial() ? serial_settings_.baud : usb_.baud_rate();
}

void Line::write(const QByteArray& bytes) {
    // A closed serial port is opened on demand; if that fails, or no link is in force, the bytes
    // are dropped.
    if (type_ == LinkType::usb)
        usb_.usb_write(bytes);
    else if (is_serial() && (serial_.is_open() || open_serial()))
        serial_.write(bytes);
}

} // namespace varo
