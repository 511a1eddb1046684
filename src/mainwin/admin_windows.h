// The buttons of the main window's pages that open the wizards and the administration windows.
#pragma once

#include "mainwin/main_window.h"

namespace varo {

class CurrentPrinter;

/// Each press opens a window of its own, which closes with the main window.
void connect_admin_windows(MainWindow& window, const MainParts& parts, CurrentPrinter& printer);

} // namespace varo
