/*
 * Closes the main window and the windows opened beside it in different orders while work on the
 * logger link is still under way, then checks that none stays visible and that no download is
 * stored in part. The tests advance the bench clock themselves, so the moment of each closing is
 * chosen by the test. A new Bench is built for each pass, so every order starts from freshly
 * opened windows and the same stored rows.
 */
#include "graphs/graph_window.h"
#include "graphs/realtime_window.h"
#include "graphs/values_view.h"
#include "mainwin/data_page.h"
#include "mainwin/graph_windows.h"
#include "mainwin/report_openers.h"
#include "printing/current_printer.h"
#include "reports/export_window.h"
#include "reports/report_windows.h"
#include "reports/report_writer.h"
#include "support/printers.h"
#include "support/window_bench.h"

#include <QPointer>

#include <random>

namespace varo {
namespace {

using namespace std::chrono_literals;

/// The main window with every window that opens beside it, on a logger whose dataset has been downloaded once.
struct Bench : WindowBench {
    // 300 samples are downloaded and stored before the logger records 60 more, so a later download
    // has rows to add and its outcome shows in the row count.
    Bench() : WindowBench(AccessLevel::operator_, {}, LinkType::rs232, default_baud_code, 300) {
        const MainParts parts{*tables, link, access, settings, clock, status, prompter};
        connect_graph_windows(*window, parts, printer, reports);
        connect_report_windows(*window, reports);
        connect_window();
        EXPECT_TRUE(download());
        logger.log_more(60);
    }

    /// Every window that opens beside the main window, and the main window last.
    std::vector<QPointer<QWidget>> open_all() {
        DataPage& data = window->data_page();
        emit data.graph_requested();
        emit data.values_requested();
        emit data.reports_requested();
        emit data.export_requested();
        settle();
        // A QPointer turns null when its widget is destroyed, which lets the caller tell a window
        // that has gone with another from one still to be closed.
        std::vector<QPointer<QWidget>> windows{find_window<DrawGraph>(), find_window<ValuesView>(),
                                               find_window<ReportWriter>(), find_window<ExportWindow>()};
        for (const QPointer<QWidget>& opened : windows)
            EXPECT_NE(opened, nullptr) << "a window did not open";
        windows.emplace_back(window.get());
        return windows;
    }

    // Members are built in the order of their declaration, so printer and desktop have to stand
    // before reports, which is built from them.
    CurrentPrinter printer{prompter};
    FakeDesktop desktop;
    ReportWindows reports{*tables, printer, desktop, clock, prompter};
};

TEST(CloseOrder, WindowsCloseInAnyOrderWhileADownloadIsUnderWay) {
    // The fixed seed makes the pauses the same on each run of the test, while the ten passes share
    // one generator and so get different ones.
    std::mt19937 random(10);
    for (int main_at = 0; main_at < 5; ++main_at)
        for (const bool backwards : {false, true}) {
            Bench bench;
            std::vector<QPointer<QWidget>> windows = bench.open_all();
            if (backwards)
                std::reverse(windows.begin(), windows.end() - 1);
            // Moves the main window from the end to place main_at and keeps the order of the
            // others: with main_at 1, G V R E M becomes G M V R E. With 4 nothing moves.
            std::rotate(windows.begin() + main_at, windows.end() - 1, windows.end());
            bench.link.download.all_data();
            bench.clock.advance(400ms);
            for (const QPointer<QWidget>& window : windows) {
                // A window that has gone with the main window has nothing left to close.
                if (window && window->isVisible())
                    close_as_user(*window);
                bench.clock.advance(std::chrono::milliseconds(random() % 700));
                settle();
            }
            bench.run_until_idle();
            settle();
            const std::size_t stored = bench.stored_samples().size();
            // The download either took in all 60 new rows or left the 300 as they were; a count in
            // between would be a partly stored download.
            EXPECT_TRUE(stored == 300 || stored == 360) << stored << " rows with the main window closed " << main_at
                                                        << (backwards ? " of the reversed order" : "");
            for (QWidget* widget : QApplication::topLevelWidgets())
                EXPECT_FALSE(widget->isVisible()) << widget->metaObject()->className() << " stayed open";
        }
}

TEST(CloseOrder, TheRealTimeDisplayAndThenTheMainWindowCloseWhileTheLoggerIsSilent) {
    for (const Milliseconds pause_before_main : {0ms, 700ms, 5000ms}) {
        Bench bench;
        {
            const auto user = WhenModal::opens<Varo2Realtime>([&](Varo2Realtime& display) {
                // The logger falls silent before the clock moves, so the display is closed after
                // seven seconds without an answer.
                bench.serial.attach(nullptr);
                bench.clock.advance(7s);
                close_as_user(display);
            });
            emit bench.window->data_page().realtime_requested();
            settle();
        }
        // The display has handed back to the Data page, which is reading the silent logger's status.
        bench.clock.advance(pause_before_main);
        close_as_user(*bench.window);
        bench.run_until_idle();
        settle();
        EXPECT_FALSE(bench.window->isVisible());
        // Nothing here downloads the 60 later samples, so the count stays at that of the first
        // download.
        EXPECT_EQ(bench.stored_samples().size(), 300U);
    }
}

} // namespace
} // namespace varo
