/*
 * Turns statuses into text and gives the base driver's answers for operations that a driver need
 * not offer. Flow control and status fall back on the operations that each driver must have; the
 * EEPROM calls answer `not_supported`. A driver whose cable can do more overrides them.
 */
#include "platform/usb_driver.h"

#include <array>

namespace varo {

QString emesg(UsbStatus status) {
    static constexpr std::array texts{"OK",
                                      "INVALID HANDLE",
                                      "DEVICE NOT FOUND",
                                      "DEVICE NOT OPENED",
                                      "IO ERROR",
                                      "INSUFFICIENT RESOURCES",
                                      "INVALID PARAMETER",
                                      "INVALID BAUD RATE",
                                      "DEVICE_NOT_OPENED_FOR_ERASE",
                                      "DEVICE_NOT_OPENED_FOR_WRITE ",
                                      "FAILED_TO_WRITE_DEVICE ",
                                      "_EEPROM_READ_FAILED ",
                                      "EEPROM_WRITE_FAILED ",
                                      "EEPROM_ERASE_FAILED ",
                                      "EEPROM_NOT_PRESENT ",
                                      "EEPROM_NOT_PROGRAMMED ",
                                      "INVALID_ARGS ",
                                      "NOT_SUPPORTED ",
                                      "OTHER_ERROR "};
    // The status number is the index, so the texts must keep the order of the enum. Numbers past
    // the end take the last text: 18 and 40 both give "OTHER_ERROR ", and so does -1, which
    // becomes a huge index in the cast.
    return texts[std::min(static_cast<std::size_t>(status), texts.size() - 1)];
}

// `none` works on every driver, because set_flow_control_none() is one of the required operations.
UsbStatus UsbDriver::set_flow_control(UsbHandle handle, FlowControl mode) {
    return mode == FlowControl::none ? set_flow_control_none(handle) : UsbStatus::not_supported;
}

UsbStatus UsbDriver::get_status(UsbHandle handle, UsbQueues& queues) {
    // Only `received` is filled in; `to_send` and `events` stay 0 here because they are not known,
    // not because nothing waits or has changed.
    queues = {};
    return queue_status(handle, queues.received);
}

UsbStatus UsbDriver::ee_ua_size(UsbHandle, int& size) {
    size = 0;
    return UsbStatus::not_supported;
}

// The old contents are cleared even though nothing is read, so a caller cannot take them for the
// EEPROM's.
UsbStatus UsbDriver::ee_read(UsbHandle, QByteArray& contents) {
    contents.clear();
    return UsbStatus::not_supported;
}

UsbStatus UsbDriver::ee_ua_write(UsbHandle, const QByteArray&) {
    return UsbStatus::not_supported;
}

UsbStatus UsbDriver::ee_ua_read(UsbHandle, int, QByteArray& bytes) {
    bytes.clear();
    return UsbStatus::not_supported;
}

QString cable_requirements() {
    return "This system needs no driver for the USB download cable: its own serial driver serves the cable.\n\n"
           "Your account must be allowed to use the cable: join the group \"dialout\" and log in again. To reach "
           "the cable without the serial driver, the system also needs a udev rule that gives your account the "
           "device: the varo2 package installs one that gives it to the group \"plugdev\".";
}

} // namespace varo
