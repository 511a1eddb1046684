// The computer's end of the link: which type is in force, the serial port, and the bytes going each way.
#pragma once

#include "link/line/usb_cable.h"
#include "platform/transport.h"
#include "records/options.h"

namespace varo {

class Line : public QObject {
    Q_OBJECT

public:
    /// Takes the stored link type and opens the stored serial port, if it can. No USB cable is looked for yet.
    Line(Transport& serial, UsbCable& usb, const Settings& settings, const OptionsTable& options, StatusLine& status);

    LinkType connection_type() const { return type_; }
    /// Switches the link, and reports on the status line. False when its port or cable could not be opened. The
    /// caller stores `options.conn_type`.
    bool set_connection_type(LinkType type);

    /// Before a connection over the serial port on the stored link type: RS-232 is switched to afresh, with its port
    /// opened again. A modem's port that is open on the stored port is left as it is, and one that is closed is only
    /// opened, since closing it drops DTR and the modem may hang up the call. False when the port could not be opened.
    bool open_for_connection(LinkType type);

    /// False leaves the port closed; serial_error() then has the reason.
    bool change_local_rs232_port(int port_number);
    /// Applies a baud code to the port or the cable, by the stored link type.
    bool change_local_baud(int code);

    /// The device and the system's reason.
    QString serial_error() const;
    LineSettings serial_settings() const { return serial_settings_; }
    /// The rate of the link in force.
    int baud_rate() const;

    /// Opens the serial port first if it is closed. Bytes that cannot be sent are lost, as on a bad line.
    void write(const QByteArray& bytes);

signals:
    void received(const QByteArray& bytes);
    void connection_type_changed();

private:
    bool is_serial() const;
    bool open_serial();

    Transport& serial_;
    UsbCable& usb_;
    const Settings& settings_;
    const OptionsTable& options_;
    StatusLine& status_;
    LinkType type_;
    int port_number_;
    LineSettings serial_settings_;
};

} // namespace varo
