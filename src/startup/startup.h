// What the main program does to its working folder before its window opens and after it has closed.
#pragma once

#include "startup/tables.h"

namespace varo {

class InstanceLock;

/// Claims the working folder for as long as the result lives. Null, after a message, when Varo2 runs there already.
std::unique_ptr<InstanceLock> claim_working_folder(const QDir& folder, Prompter& prompter);

/// Makes, repairs and opens the tables, restores them after an update and tidies the folder. No rows are in view yet.
/// Null, after a message, when the program cannot work in this folder.
std::unique_ptr<Tables> varomod_init(const QDir& folder, const Settings& settings, const Clock& clock,
                                     StatusLine& status, Prompter& prompter);

/// Writes the backups and the working table `dataset`. The caller has closed the USB cable.
void backup_on_close(const Tables& tables, const Settings& settings, Prompter& prompter);

/// Whether the marker file "diagnostic.on" switches the developer keys on.
bool developer_keys_wanted(const QDir& folder);

} // namespace varo
