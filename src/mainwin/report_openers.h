// The buttons of the Data page that open the report and export windows.
#pragma once

#include "mainwin/main_window.h"

namespace varo {

class ReportWindows;

/// "Reports", "Export" and a double-click on the block list each open their window, or bring it to the front.
void connect_report_windows(MainWindow& window, ReportWindows& reports);

} // namespace varo
