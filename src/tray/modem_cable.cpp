/*
 * Finds the modem among the attached cables, opens it and passes bytes to and from it through the
 * USB driver. handle_ is the shared state: 0 means closed, and open() also records the number in
 * the working folder, so that a later run can close a handle that a crash left behind. Traffic
 * goes through check(), which throws ModemLost on an I/O error; settings, EEPROM calls and closing
 * go through check_setting(), which shows the error and returns false.
 */
#include "tray/modem_cable.h"

#include "handover/saved_variables.h"
#include "platform/files.h"
#include "platform/prompter.h"

namespace varo {

namespace {

/// The box of a procedure that worked.
Prompt usb_notice(const QString& text) {
    return {text, "USB", Icon::information};
}

/// The text of a buffer that the driver filled, up to its first zero byte.
QString text_of(const QByteArray& buffer) {
    // indexOf() gives -1 when there is no zero byte, and then the whole buffer is the text. The
    // bytes 'A', 'B', 0, 'x' give "AB".
    const qsizetype end = buffer.indexOf('\0');
    return QString::fromLatin1(end < 0 ? buffer : buffer.first(end));
}

} // namespace

std::vector<UsbDevice> ModemCable::usb_getinfo() {
    std::vector<UsbDevice> devices;
    UsbStatus status = driver_.list_devices(devices);
    if (status == UsbStatus::invalid_handle) {
        // A handle that a crash left open can block the listing: it is closed and the listing asked for once more.
        if (!close_recorded_handle())
            return {};
        status = driver_.list_devices(devices);
        if (status != UsbStatus::ok)
            prompter_.tell({emesg(status) + " after fix"});
    } else if (status != UsbStatus::ok) {
        prompter_.tell({emesg(status) + " no fix JEX"});
    }
    if (status != UsbStatus::ok)
        devices.clear();
    return devices;
}

bool ModemCable::close_recorded_handle() {
    const auto recorded = read_last_usb_handle(folder_);
    // The driver is called last, after the tests to its left: with 7 recorded it closes 7 when
    // handle_ is 0, but not when handle_ is 7, which is the modem in use.
    return recorded && *recorded != 0 && *recorded != handle_ && driver_.close(*recorded) == UsbStatus::ok;
}

bool ModemCable::usb_startup() {
    const std::vector<UsbDevice> devices = usb_getinfo();
    int found = -1;
    int count = 0;
    for (int index = 0; index < std::ssize(devices); ++index)
        if (devices[index].description.startsWith(description)) {
            // Holds the last match, and is used just when count is 1. With the modem second of
            // three cables it is 1, the index that open() hands to the driver.
            found = index;
            ++count;
        }
    if (count == 0) {
        prompter_.tell({"Varo did not find the USB Cell Modem\nconnected to the computer\nPlease check you cable "
                        "connection\n\nIf an operational USB Cell Modem is connected\nthen the FTDI USB Drivers\nmay "
                        "not be loaded.",
                        "NO USB Cell Modem found", Icon::warning});
        return false;
    }
    if (count > 1) {
        prompter_.tell({"There is more than one USB Cell Modem connected to the computer\nPlease disconnect any USB "
                        "Cell Modems that are not required",
                        "More than one USB Cell Modem found", Icon::warning});
        return false;
    }
    if (!open(found))
        return false;
    check_setting(driver_.set_baud_rate(handle_, 19200));
    check_setting(driver_.set_data_8_1_n(handle_));
    usb_set_flowcontrol_none();
    check_setting(driver_.set_dtr(handle_));
    check_setting(driver_.set_rts(handle_));
    check_setting(driver_.set_timeouts(handle_, std::chrono::milliseconds(1000), std::chrono::milliseconds(1000)));
    return true;
}

bool ModemCable::open(int index) {
    handle_ = 0;
    UsbStatus status = driver_.open(index, handle_);
    const UsbStatus first = status;
    if (status == UsbStatus::invalid_handle) {
        // A handle left open by a crash of this program is closed; any other number the driver refuses harmlessly.
        if (close_recorded_handle()) {
            status = driver_.open(index, handle_);
            if (status != UsbStatus::ok)
                prompter_.tell({"no fix JEX " + QString::number(static_cast<int>(status))});
        }
    }
    if (status != UsbStatus::ok) {
        handle_ = 0;
        prompter_.tell({emesg(first)});
        return false;
    }
    // The modem is already open, so a record that cannot be written is told and the cable stays in
    // use.
    try {
        write_last_usb_handle(folder_, handle_);
    } catch (const FileError& error) {
        tell_failure(prompter_, error);
    }
    return true;
}

void ModemCable::PutSerialStr(const QByteArray& text) {
    check(driver_.write(handle_, text), " Write");
}

QByteArray ModemCable::GetSerialStr() {
    QByteArray text;
    while (inbuffercount() > 0) {
        QByteArray bytes;
        // An empty read ends the loop even if the driver still counts bytes, which could otherwise
        // keep it going without end. With 700 bytes waiting, reads of 512 and 188 can fetch them.
        if (!check(driver_.read(handle_, 512, bytes), " Read") || bytes.isEmpty())
            break;
        text += bytes;
    }
    return text;
}

int ModemCable::inbuffercount() {
    int waiting = 0;
    // A failure counts as nothing waiting, which ends the loop in GetSerialStr().
    return check(driver_.queue_status(handle_, waiting), " Buffer") ? waiting : 0;
}

void ModemCable::ClearSerialBuff() {
    check(driver_.clear_rx_buffer(handle_), " Clear");
}

QByteArray ModemCable::GetSerialChar() {
    QByteArray byte;
    if (inbuffercount() > 0)
        check(driver_.read(handle_, 1, byte), " Read");
    return byte;
}

void ModemCable::PutSerialByte(int value) {
    // The mask keeps the low eight bits, so 300 goes out as 44.
    PutSerialStr(QByteArray(1, static_cast<char>(value & 0xff)));
}

bool ModemCable::usb_close() {
    // Uses check_setting() and not check(), which calls this method itself on an I/O error and
    // would come back here. On failure handle_ keeps its number.
    if (!check_setting(driver_.close(handle_)))
        return false;
    handle_ = 0;
    return true;
}

void ModemCable::usb_get_status() {
    UsbQueues queues;
    if (check_setting(driver_.get_status(handle_, queues)))
        prompter_.tell(usb_notice("Get Status OK"));
}

int ModemCable::usb_ee_ua_size() {
    int size = 0;
    if (!check_setting(driver_.ee_ua_size(handle_, size)))
        return 0;
    prompter_.tell(usb_notice("EE UA = " + QString::number(size)));
    return size;
}

void ModemCable::usb_ee_read() {
    QByteArray contents;
    if (check_setting(driver_.ee_read(handle_, contents)))
        prompter_.tell(usb_notice("EE Read OK"));
}

void ModemCable::usb_write_eeua(const QByteArray& text) {
    // The zero marks where the text ends in the user area; text_of() stops at it on reading.
    if (check_setting(driver_.ee_ua_write(handle_, text + '\0')))
        prompter_.tell(usb_notice("EE UA Write OK"));
}

void ModemCable::usb_read_eeua() {
    QByteArray bytes;
    if (check_setting(driver_.ee_ua_read(handle_, 40, bytes)))
        prompter_.tell(usb_notice("EE UA Read OK\n" + text_of(bytes)));
}

void ModemCable::check_for_FTDI_drivers() {
    std::vector<UsbDevice> devices;
    // A listing that succeeds is the whole test: even an empty list counts as installed.
    if (driver_.list_devices(devices) == UsbStatus::ok)
        prompter_.tell({"Drivers are Installed", "FTDI USB Drivers test", Icon::information});
    else
        prompter_.tell({"Drivers ARE NOT Installed", "FTDI USB Drivers test", Icon::warning});
}

bool ModemCable::check(UsbStatus status, const QString& operation) {
    if (status == UsbStatus::ok)
        return true;
    if (status == UsbStatus::io_error) {
        prompter_.tell({"Lost USB Connection\nPlease check cable", "USB Error", Icon::stop});
        usb_close();
        // usb_close() leaves handle_ as it was when the driver refuses, as it may with the cable
        // gone; is_open() must answer false all the same.
        handle_ = 0;
        throw ModemLost();
    }
    prompter_.tell({emesg(status) + operation});
    return false;
}

bool ModemCable::check_setting(UsbStatus status) {
    if (status != UsbStatus::ok)
        prompter_.tell({emesg(status)});
    return status == UsbStatus::ok;
}

} // namespace varo
