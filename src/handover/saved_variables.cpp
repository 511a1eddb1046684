/*
 * Keeps single values in small "name=value" files that programs share through the working folder.
 * SavedVariable does the reading and writing, and the functions below turn its bytes into a status
 * or a handle. Writers of the running flag also hold JexLock, so that checking and setting it can
 * be one step.
 */
#include "handover/saved_variables.h"

#include "platform/files.h"
#include "platform/processes.h"

namespace varo {
namespace {

struct SavedVariable {
    const char* file;
    const char* name;

    // A missing file, a line with another name and an empty value all give an empty result. From
    // "jex_status=Running" comes "Running".
    QByteArray read(const QDir& folder) const {
        QFile saved(folder.filePath(file));
        const QByteArray line = saved.open(QIODevice::ReadOnly) ? saved.readLine(256).trimmed() : QByteArray();
        const QByteArray start = QByteArray(name) + '=';
        return line.startsWith(start) ? line.sliced(start.size()) : QByteArray();
    }

    void write(const QDir& folder, const QByteArray& value) const {
        replace_file(folder.filePath(file), QByteArray(name) + '=' + value + '\n');
    }
};

constexpr SavedVariable jex_status{"jex.mem", "jex_status"};
constexpr SavedVariable last_usb_handle{"last_usb_handle.mem", "last_usb_handle"};

/// Held by whoever reads or writes `jex.mem`. The flag file itself is replaced at each write, so a lock on it would
/// hold an old file; this one stays.
class JexLock {
public:
    explicit JexLock(const QDir& folder) : file_(folder.filePath("jex.lock")) {
        open_file(file_, QIODevice::ReadWrite);
        // Locked only once the file is open, hence the optional. Members are destroyed in reverse
        // order, so the lock goes before the file closes.
        lock_.emplace(file_);
    }

private:
    QFile file_;
    std::optional<FileLock> lock_;
};

} // namespace

bool isDAQrunning() {
    return is_process_running(tray_program);
}

// Takes no lock, so claim_jex_running() can call it while holding one.
JexStatus read_jex_status(const QDir& working_folder) {
    return jex_status.read(working_folder) == "Running" ? JexStatus::running : JexStatus::stopped;
}

void write_jex_status(const QDir& working_folder, JexStatus status) {
    const JexLock lock(working_folder);
    jex_status.write(working_folder, status == JexStatus::running ? "Running" : "Stopped");
}

bool claim_jex_running(const QDir& working_folder) {
    const JexLock lock(working_folder);
    if (read_jex_status(working_folder) == JexStatus::running)
        return false;
    // Written directly, since write_jex_status() would ask for the lock already held here.
    jex_status.write(working_folder, "Running");
    return true;
}

std::optional<UsbHandle> read_last_usb_handle(const QDir& working_folder) {
    bool is_number = false;
    // An empty value is no number, so a missing file gives nothing and not handle 0.
    const UsbHandle handle = last_usb_handle.read(working_folder).toInt(&is_number);
    return is_number ? std::optional(handle) : std::nullopt;
}

void write_last_usb_handle(const QDir& working_folder, UsbHandle handle) {
    last_usb_handle.write(working_folder, QByteArray::number(handle));
}

} // namespace varo
