// The buttons of the Data page that open the graph window, the values view and the real-time display.
#pragma once

#include "mainwin/main_window.h"

namespace varo {

class CurrentPrinter;
class ReportWindows;

/// The graph and the values view stay open beside the main window; the real-time display is modal. The values view's
/// "PreView Print" opens the values report.
void connect_graph_windows(MainWindow& window, const MainParts& parts, CurrentPrinter& printer, ReportWindows& reports);

} // namespace varo
