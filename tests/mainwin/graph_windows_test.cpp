/*
 * Drives the graph, the value list and the real-time display through the signals of the main
 * window's data page, with a simulated logger behind the link. The graph and value windows show
 * one dataset put on display beforehand, and the graph lasts no longer than the main window.
 */
#include "graphs/graph_window.h"
#include "graphs/realtime_window.h"
#include "graphs/values_view.h"
#include "mainwin/data_page.h"
#include "mainwin/graph_windows.h"
#include "printing/current_printer.h"
#include "reports/report_windows.h"
#include "reports/values_report.h"
#include "support/link_bench.h"
#include "support/printers.h"
#include "support/widgets.h"

namespace varo {
namespace {

TEST(GraphWindows, TheDataPageOpensTheGraphTheValuesAndTheRealTimeDisplay) {
    LinkBench bench;
    Access access;
    const MainParts parts{*bench.tables, bench.link, access, bench.settings, bench.clock, bench.status, bench.prompter};
    MainWindow window(parts);
    window.show();
    bench.connect_logger();
    CurrentPrinter printer{bench.prompter};
    FakeDesktop desktop;
    ReportWindows reports(*bench.tables, printer, desktop, bench.clock, bench.prompter);
    connect_graph_windows(window, parts, printer, reports);
    // The dataset must be on display before the signals are emitted, because the windows opened
    // below show it: its 10 rows come back as a rowCount of 10.
    bench.tables->view.show(bench.link.logger.record(), std::make_shared<Dataset>(sample_rows(10)));

    emit window.data_page().graph_requested();
    settle();
    ASSERT_NE(find_window<DrawGraph>(), nullptr);
    EXPECT_EQ(find_window<DrawGraph>()->graph().output_count(), 4);
    emit window.data_page().values_requested();
    settle();
    ASSERT_NE(find_window<ValuesView>(), nullptr);
    EXPECT_EQ(find_window<ValuesView>()->model().rowCount(), 10);
    click(*find_window<ValuesView>(), "PreView Print");
    settle();
    EXPECT_NE(find_window<ValuesReport>(), nullptr);

    // Closed by the user, the display has the logger's status read again.
    const auto user = WhenModal::opens<Varo2Realtime>([&](Varo2Realtime& display) {
        EXPECT_EQ(display.gauges().size(), 4U);
        close_as_user(display);
    });
    // The handler above has to be registered before this signal, so that it is waiting when the
    // display opens. HELLO after GREAL is the status being read again.
    emit window.data_page().realtime_requested();
    bench.run_until_idle();
    EXPECT_THAT(bench.heard(), HasText("GREAL HELLO"));

    window.close();
    settle();
    EXPECT_EQ(find_window<DrawGraph>(), nullptr) << "they close with the main window";
}

} // namespace
} // namespace varo
