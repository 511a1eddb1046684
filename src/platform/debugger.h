// Handing control to a debugger, for the developers' test panel.
#pragma once

namespace varo {

/// Whether a debugger is attached to this process.
bool is_debugger_attached();

/// Stops in the attached debugger; without one it does nothing, so the program never dies of it.
void activate_debugger();

} // namespace varo
