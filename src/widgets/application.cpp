#include "widgets/application.h"

#include "platform/processes.h"

#include <QApplication>

namespace varo {

QIcon icon(const QString& name) {
    return QIcon(":/icons/" + name + ".svg");
}

void set_up_application(const QString& program) {
    // No display name is set, because Qt would append it to the title of every window.
    QApplication::setOrganizationName("Varo2");
    QApplication::setApplicationName(program);
    QApplication::setApplicationVersion(getversion());
    QApplication::setWindowIcon(icon(program));
}

} // namespace varo
