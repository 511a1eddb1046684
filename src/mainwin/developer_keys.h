// The two keys that a developer's marker file switches on: one stops in a debugger, one tells how the program runs.
#pragma once

#include <QDir>

class QWidget;

namespace varo {

class Prompter;

/// With "diagnostic.on" in the working folder, Ctrl+Z anywhere in the program stops in an attached debugger, and
/// Alt+S tells the state of the run-time environment in a box. Without the file neither key does anything.
/// Whether the keys were bound.
bool bind_developer_keys(QWidget& window, const QDir& folder, Prompter& prompter);

/// What Alt+S tells: the program, the toolkit, the system and the working folder.
QString runtime_state(const QDir& folder);

} // namespace varo
