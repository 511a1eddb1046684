/*
 * Keeps one tracked pointer for each kind of report window. The public methods each pass their
 * pointer to open, along with a function that makes the window, which is called only when there is
 * no visible window to raise.
 */
#include "reports/report_windows.h"

#include "reports/block_select.h"
#include "reports/export_window.h"
#include "reports/report_writer.h"
#include "reports/values_report.h"
#include "startup/tables.h"
#include "widgets/windows.h"

namespace varo {

// A QPointer turns null when its widget is destroyed, so the test never touches a deleted window.
// A hidden window is replaced by a new one. While a window is visible, the owner passed in goes
// unused.
template <class Make> void ReportWindows::open(QPointer<QWidget>& window, Make make) {
    if (window && window->isVisible()) {
        window->raise();
        window->activateWindow();
        return;
    }
    window = make();
}

void ReportWindows::open_report_writer(QWidget* owner) {
    open(report_writer_, [&] {
        return open_window<ReportWriter>(owner, tables_.view, tables_.options, printer_, desktop_, prompter_);
    });
}

void ReportWindows::open_values_report(QWidget* owner) {
    open(values_report_,
         [&] { return open_window<ValuesReport>(owner, tables_.view, tables_.options, printer_, prompter_); });
}

void ReportWindows::open_export(QWidget* owner) {
    open(export_, [&] {
        return open_window<ExportWindow>(owner, tables_.view, tables_.lookups, tables_.options, tables_.folder,
                                         desktop_, clock_, prompter_);
    });
}

void ReportWindows::open_block_select(QWidget* owner) {
    open(block_select_,
         [&] { return open_window<BlockSelect>(owner, tables_.view, tables_.options.dates(), prompter_); });
}

} // namespace varo
