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
    return texts[std::min(static_cast<std::size_t>(status), texts.size() - 1)];
}

} // namespace varo
