// The USB-to-serial cables of the logger and the modem, as both programs drive them.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <chrono>
#include <vector>

namespace varo {

/// The numbers are shown to the user.
enum class UsbStatus {
    ok = 0,
    invalid_handle = 1,
    device_not_found = 2,
    device_not_opened = 3,
    io_error = 4,
    insufficient_resources = 5,
    invalid_parameter = 6,
    invalid_baud_rate = 7,
    not_opened_for_erase = 8,
    not_opened_for_write = 9,
    failed_to_write_device = 10,
    eeprom_read_failed = 11,
    eeprom_write_failed = 12,
    eeprom_erase_failed = 13,
    eeprom_not_present = 14,
    eeprom_not_programmed = 15,
    invalid_args = 16,
    not_supported = 17,
    other_error = 18,
};

/// The text of a status, as the message boxes show it.
QString emesg(UsbStatus status);

/// What this system needs before the download cable works, for the user to read.
QString cable_requirements();

/// Names an open cable; 0 is none. A driver answers `invalid_handle` to any number that it does not hold open, so a
/// stale handle, or one of the other program, can do no harm.
using UsbHandle = int;

struct UsbDevice {
    QString serial_number;
    QString description;
};

/// The handshakes a cable can keep; the numbers are the driver's own flow modes.
enum class FlowControl { none = 0, rts_cts = 256, dtr_dsr = 512, xon_xoff = 1024 };

/// The counts that a cable reports of itself.
struct UsbQueues {
    /// Bits of `events`.
    static constexpr int characters_received = 1;
    /// Since the last status of the same cable.
    static constexpr int modem_lines_changed = 2;

    int received = 0;
    int to_send = 0;
    int events = 0;
};

/// No operation waits for bytes. A cable that has been pulled out answers `io_error`.
class UsbDriver : public QObject {
    Q_OBJECT

public:
    /// Lists the attached cables, open ones included.
    virtual UsbStatus list_devices(std::vector<UsbDevice>& devices) = 0;
    /// `index` counts from 0 in the last listing.
    virtual UsbStatus open(int index, UsbHandle& handle) = 0;
    virtual UsbStatus close(UsbHandle handle) = 0;

    virtual UsbStatus set_baud_rate(UsbHandle handle, int rate) = 0;
    /// Eight data bits, one stop bit, no parity.
    virtual UsbStatus set_data_8_1_n(UsbHandle handle) = 0;
    virtual UsbStatus set_flow_control_none(UsbHandle handle) = 0;
    virtual UsbStatus set_dtr(UsbHandle handle) = 0;
    virtual UsbStatus set_rts(UsbHandle handle) = 0;
    virtual UsbStatus set_timeouts(UsbHandle handle, std::chrono::milliseconds read,
                                   std::chrono::milliseconds write) = 0;

    /// The number of bytes that wait to be read.
    virtual UsbStatus queue_status(UsbHandle handle, int& waiting) = 0;
    /// Sets `bytes` to at most `most` of the waiting bytes.
    virtual UsbStatus read(UsbHandle handle, int most, QByteArray& bytes) = 0;
    virtual UsbStatus write(UsbHandle handle, const QByteArray& bytes) = 0;
    /// Throws away the waiting bytes.
    virtual UsbStatus clear_rx_buffer(UsbHandle handle) = 0;

    virtual UsbStatus reset_device(UsbHandle handle) = 0;
    virtual UsbStatus reset_port(UsbHandle handle) = 0;
    /// As if the cable were pulled out and put back: the handle is of no use afterwards.
    virtual UsbStatus cycle_port(UsbHandle handle) = 0;

    // What only a cable's own chip offers. A driver that reaches the cable by another way answers `not_supported`.
    virtual UsbStatus set_flow_control(UsbHandle handle, FlowControl mode);
    virtual UsbStatus get_status(UsbHandle handle, UsbQueues& queues);
    /// The size of the user area of the cable's EEPROM, in bytes.
    virtual UsbStatus ee_ua_size(UsbHandle handle, int& size);
    /// The EEPROM's settings, as the chip keeps them.
    virtual UsbStatus ee_read(UsbHandle handle, QByteArray& contents);
    virtual UsbStatus ee_ua_write(UsbHandle handle, const QByteArray& bytes);
    /// Sets `bytes` to the first `most` bytes of the user area.
    virtual UsbStatus ee_ua_read(UsbHandle handle, int most, QByteArray& bytes);

signals:
    /// Some USB device has been plugged in or pulled out. One plug can bring several notices.
    void devices_changed();
};

} // namespace varo
