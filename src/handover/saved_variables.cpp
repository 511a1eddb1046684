#include "handover/saved_variables.h"

#include "platform/files.h"
#include "platform/processes.h"

namespace varo {
namespace {

struct SavedVariable {
    const char* file;
    const char* name;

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

} // namespace

bool isDAQrunning() {
    return is_process_running(tray_program);
}

JexStatus read_jex_status(const QDir& working_folder) {
    return jex_status.read(working_folder) == "Running" ? JexStatus::running : JexStatus::stopped;
}

void write_jex_status(const QDir& working_folder, JexStatus status) {
    jex_status.write(working_folder, status == JexStatus::running ? "Running" : "Stopped");
}

std::optional<UsbHandle> read_last_usb_handle(const QDir& working_folder) {
    bool is_number = false;
    const UsbHandle handle = last_usb_handle.read(working_folder).toInt(&is_number);
    return is_number ? std::optional(handle) : std::nullopt;
}

void write_last_usb_handle(const QDir& working_folder, UsbHandle handle) {
    last_usb_handle.write(working_folder, QByteArray::number(handle));
}

} // namespace varo
