/*
 * Turns three requests of the Data page into windows: the graph, the values view and the real-time
 * display. The wiring is done once with the main window as context object, so the connections end
 * with it. The handlers keep references to the tables, link, printer and report windows, which
 * therefore have to outlive the main window.
 */
#include "mainwin/graph_windows.h"

#include "graphs/openers.h"
#include "graphs/realtime_window.h"
#include "mainwin/data_page.h"
#include "mainwin/status_panel.h"
#include "reports/report_windows.h"

namespace varo {

void connect_graph_windows(MainWindow& window, const MainParts& parts, CurrentPrinter& printer,
                           ReportWindows& reports) {
    Tables& tables = parts.tables;
    Link& link = parts.link;
    Prompter& prompter = parts.prompter;
    Clock& clock = parts.clock;
    DataPage& data = window.data_page();
    QWidget* owner = &window;

    QObject::connect(&data, &DataPage::graph_requested, owner, [&tables, &printer, &prompter, owner] {
        open_graph(tables.view, tables.options, tables.lookups, printer, prompter, owner);
    });
    QObject::connect(&data, &DataPage::values_requested, owner, [&tables, &link, &prompter, &reports, owner] {
        // Read at the click, not when the wiring is done, so the view is told the state of that
        // moment.
        const bool connected = link.logger.connection_status() == ConnectionStatus::connected;
        // Without a view there is nothing to wire, so a null result is passed over.
        if (ValuesView* view =
                open_values_view(tables.view, tables.lookups, tables.options.dates(), prompter, owner, connected))
            QObject::connect(view, &ValuesView::values_report_requested, owner,
                             [&reports, owner] { reports.open_values_report(owner); });
    });
    QObject::connect(&data, &DataPage::realtime_requested, owner, [&tables, &link, &prompter, &clock, &window] {
        // Closed by the user, the display hands back to the Data page, which reads the logger's status again.
        run_realtime(link.logger.record(), tables.lookups, link.commands, link.logger, clock, prompter, &window,
                     [&window, &link] {
                         window.data_page().status_panel().refresh();
                         // Asked only of a logger that is still connected: without a connection
                         // conect_refresh() would start one instead of reading the status.
                         if (link.logger.connection_status() == ConnectionStatus::connected)
                             window.conect_refresh();
                     });
    });
}

} // namespace varo
