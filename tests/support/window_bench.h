// The real main window on a link bench: its pages work the simulated logger at the far end of the line.
#pragma once

#include "mainwin/main_window.h"
#include "support/link_bench.h"
#include "support/widgets.h"

namespace varo {

struct WindowBench : LinkBench {
    /// The logger holds `samples` records; the window runs at `level`, which is also the stored level.
    explicit WindowBench(AccessLevel level = AccessLevel::operator_, const sim::Identity& identity = {},
                         LinkType type = LinkType::rs232, int baud_code = default_baud_code, int samples = 30)
        : LinkBench(identity, type, baud_code) {
        logger.fill(samples);
        tables->options.update(
            [&](Options& options) { options.accesslev = level == AccessLevel::owner ? 1 : static_cast<int>(level); });
        window = std::make_unique<MainWindow>(MainParts{*tables, link, access, settings, clock, status, prompter});
        access.set_level(level);
        window->show();
        settle();
    }

    /// Presses Connect and waits until the logger has answered.
    void connect_window() {
        click(*window, "Connect");
        run_until_idle();
        logger.commands.clear();
    }

    /// Shows a page, and lets what its activation sends be answered.
    void show_page(MainWindow::Page page) {
        window->page_frame().setCurrentIndex(page);
        run_until_idle();
    }

    Access access;
    std::unique_ptr<MainWindow> window;
};

} // namespace varo
