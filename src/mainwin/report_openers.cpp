/*
 * Routes three signals of the Data page to the report windows, with the main window as owner. Call
 * it once per window, as a second call would open everything twice; reports must outlive the
 * window.
 */
#include "mainwin/report_openers.h"

#include "mainwin/data_page.h"
#include "reports/report_windows.h"

namespace varo {

void connect_report_windows(MainWindow& window, ReportWindows& reports) {
    DataPage& data = window.data_page();
    QWidget* owner = &window;
    QObject::connect(&data, &DataPage::reports_requested, owner, [=, &reports] { reports.open_report_writer(owner); });
    QObject::connect(&data, &DataPage::export_requested, owner, [=, &reports] { reports.open_export(owner); });
    QObject::connect(&data, &DataPage::block_select_requested, owner,
                     [=, &reports] { reports.open_block_select(owner); });
}

} // namespace varo
