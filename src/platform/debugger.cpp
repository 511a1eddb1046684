#include "platform/debugger.h"

#include <QFile>

#include <csignal>

namespace varo {

bool is_debugger_attached() {
    // The system names the process that traces this one; 0 for none.
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("TracerPid:"))
            return line.mid(10).trimmed().toLongLong() != 0;
    return false;
}

void activate_debugger() {
    if (is_debugger_attached())
        std::raise(SIGTRAP);
}

} // namespace varo
