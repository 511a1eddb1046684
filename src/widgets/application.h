// What both programs tell Qt about themselves, and their icons.
#pragma once

#include <QIcon>
#include <QString>

namespace varo {

/// The picture data/icons/NAME.svg.
QIcon icon(const QString& name);

/// Gives the running QApplication its name, its version and the window icon of that name: "varo2" or "varo_jex".
void set_up_application(const QString& program);

} // namespace varo
