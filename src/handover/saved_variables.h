// The two small files through which the programs tell each other something: the tray program's running flag and the
// last USB handle. Each is one line, "name=value", and is replaced in one step. A failed write throws a FileError.
#pragma once

#include "platform/usb_driver.h"

#include <QDir>

#include <optional>

namespace varo {

/// The name of the tray program's file and process.
constexpr const char* tray_program = "varo_jex";

/// Whether a process of the tray program runs on this computer.
bool isDAQrunning();

enum class JexStatus { stopped, running };

/// `jex.mem`; stopped when it is missing or unreadable.
JexStatus read_jex_status(const QDir& working_folder);
void write_jex_status(const QDir& working_folder, JexStatus status);
/// Reads the flag and, unless it says running, sets it so, in one step that no other process comes between: of two
/// copies started at once, one gets true and the other false.
bool claim_jex_running(const QDir& working_folder);

/// `last_usb_handle.mem`; nothing when it is missing or unreadable.
std::optional<UsbHandle> read_last_usb_handle(const QDir& working_folder);
void write_last_usb_handle(const QDir& working_folder, UsbHandle handle);

} // namespace varo
