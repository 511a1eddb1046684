#include "tray/modem_cable.h"

#include "handover/saved_variables.h"
#include "platform/files.h"
#include "platform/prompter.h"

namespace varo {

bool ModemCable::usb_startup() {
    std::vector<UsbDevice> devices;
    if (const UsbStatus status = driver_.list_devices(devices); status != UsbStatus::ok) {
        prompter_.tell({emesg(status)});
        return false;
    }
    int found = -1;
    int count = 0;
    for (int index = 0; index < std::ssize(devices); ++index)
        if (devices[index].description.startsWith(description)) {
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
    check_setting(driver_.set_flow_control_none(handle_));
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
        if (const auto recorded = read_last_usb_handle(folder_);
            recorded && driver_.close(*recorded) == UsbStatus::ok) {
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
        if (!check(driver_.read(handle_, 512, bytes), " Read") || bytes.isEmpty())
            break;
        text += bytes;
    }
    return text;
}

int ModemCable::inbuffercount() {
    int waiting = 0;
    return check(driver_.queue_status(handle_, waiting), " Buffer") ? waiting : 0;
}

void ModemCable::ClearSerialBuff() {
    check(driver_.clear_rx_buffer(handle_), " Clear");
}

bool ModemCable::check(UsbStatus status, const QString& operation) {
    if (status == UsbStatus::ok)
        return true;
    if (status == UsbStatus::io_error) {
        prompter_.tell({"Lost USB Connection\nPlease check cable", "USB Error", Icon::stop});
        driver_.close(handle_);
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
