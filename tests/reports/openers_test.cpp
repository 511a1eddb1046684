/*
 * Opens a main window, wires it to the report windows and emits the data page's three requests
 * directly, without clicking anything. Each request has to bring up its own window, and closing
 * the main window has to take all three down. settle() runs after each request and after the
 * close, before any window is looked up.
 */
#include "mainwin/data_page.h"
#include "mainwin/report_openers.h"
#include "printing/current_printer.h"
#include "reports/block_select.h"
#include "reports/export_window.h"
#include "reports/report_windows.h"
#include "reports/report_writer.h"
#include "support/link_bench.h"
#include "support/printers.h"
#include "support/widgets.h"

namespace varo {
namespace {

TEST(ReportOpeners, TheDataPageOpensTheReportAndExportWindows) {
    // A window left open by an earlier test could otherwise pass for one opened here.
    QApplication::closeAllWindows();
    settle();
    LinkBench bench;
    Access access;
    const MainParts parts{*bench.tables, bench.link, access, bench.settings, bench.clock, bench.status, bench.prompter};
    MainWindow window(parts);
    window.show();
    CurrentPrinter printer{bench.prompter};
    FakeDesktop desktop;
    ReportWindows reports(*bench.tables, printer, desktop, bench.clock, bench.prompter);
    connect_report_windows(window, reports);
    DataPage& data = window.data_page();
    const std::tuple<const char*, std::function<void()>, std::function<bool()>> cases[]{
        {"report", [&] { emit data.reports_requested(); }, [] { return find_window<ReportWriter>() != nullptr; }},
        {"export", [&] { emit data.export_requested(); }, [] { return find_window<ExportWindow>() != nullptr; }},
        {"block_select", [&] { emit data.block_select_requested(); },
         [] { return find_window<BlockSelect>() != nullptr; }},
    };
    for (const auto& [name, request, is_open] : cases) {
        request();
        settle();
        EXPECT_TRUE(is_open()) << name;
    }
    window.close();
    settle();
    // The windows stay open from the loop above, so one close has to end them all.
    for (const auto& [name, request, is_open] : cases)
        EXPECT_FALSE(is_open()) << name << " closes with the main window";
}

} // namespace
} // namespace varo
