// How long the main program takes from its start to its main window on the screen, when its files are in the cache.
#include "measure.h"
#include "support/workbench.h"
#include "support/x_display.h"

#include <QApplication>
#include <QElapsedTimer>

using namespace varo;
using namespace varo::bench;
using namespace std::chrono_literals;

namespace {

constexpr int runs = 5;

/// From the start of the process to the mapping of the first window that the window manager frames for it.
double start_to_window_ms(const XDisplay& display, const QDir& folder) {
    QProcess watcher;
    watcher.setProcessEnvironment(display.environment());
    watcher.start("stdbuf", {"-oL", "xev", "-root", "-event", "substructure"});
    watcher.waitForStarted();
    // xev says nothing until it watches, so a short pause lets it begin.
    watcher.waitForReadyRead(300);
    watcher.readAll();

    QElapsedTimer clock;
    clock.start();
    RunningProgram program("varo2", folder, display);
    double shown_ms = -1;
    while (shown_ms < 0 && clock.elapsed() < 20000 && watcher.waitForReadyRead(20000))
        while (watcher.canReadLine())
            if (watcher.readLine().startsWith("MapNotify") && shown_ms < 0)
                shown_ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    watcher.kill();
    watcher.waitForFinished();

    const QString window = display.wait_for_window("VARO 2", 10s);
    display.press(window, "ctrl+q");
    program.ends_well(20s);
    return shown_ms;
}

} // namespace

int main(int argc, char** argv) {
    const QApplication application(argc, argv);
    // A working folder that is past its first start, as an operator's is.
    Workbench bench;
    bench.tables->options.update([](Options& options) { options.new_update = false; });
    bench.close();
    const XDisplay display;
    start_to_window_ms(display, bench.folder);
    report("start_up", median_of(runs, [&] { return start_to_window_ms(display, bench.folder); }), "ms");
    return 0;
}
