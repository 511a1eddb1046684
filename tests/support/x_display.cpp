/*
 * Starts a virtual X server, then a window manager on it, and runs programs and command-line tools
 * against that display. Each step needs the one before: the server's number makes the display
 * name, environment() carries that name to every child process, and windows can be activated once
 * the window manager has taken over. Processes that report readiness do so with a first line on
 * standard output, which the constructors wait for. The destructors stop what was started, so no
 * process outlives its owner.
 */
#include "support/x_display.h"

#include "support/outside.h"
#include "support/printers.h"
#include "support/waits.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>

namespace varo {
namespace {

using namespace std::chrono_literals;

constexpr auto start_limit = 20s;
constexpr auto poll_interval = 50ms;

// Returns what the tool printed, without blanks at the ends. A tool that cannot start, or prints
// nothing, gives an empty result; one that exceeds the limit is killed, and what it had printed
// until then is returned.
QByteArray run_tool(const QProcessEnvironment& environment, const QString& program, const QStringList& arguments,
                    std::chrono::milliseconds limit = 10s) {
    QProcess tool;
    tool.setProcessEnvironment(environment);
    tool.start(program, arguments);
    if (!tool.waitForFinished(static_cast<int>(limit.count()))) {
        tool.kill();
        tool.waitForFinished();
    }
    return tool.readAllStandardOutput().trimmed();
}

void stop(QProcess& process) {
    if (process.state() == QProcess::NotRunning)
        return;
    // Asks politely first and kills after 5 s; the second wait collects the killed process before
    // its QProcess is destroyed.
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished();
    }
}

} // namespace

XDisplay::XDisplay() {
    // The server chooses a free display and tells its number.
    server_.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1366x768x24", "-nolisten", "tcp"});
    // One deadline covers both starts: if the server needs 3 s of the 20 s, the window manager has
    // 17 s left.
    const QDeadlineTimer deadline(start_limit);
    while (!server_.canReadLine() && !deadline.hasExpired() && server_.state() != QProcess::NotRunning)
        server_.waitForReadyRead(100);
    // A server that reports 5 gives ":5". Without a line only the colon remains, which the next
    // check recognises as a failed start.
    display_ = ":" + QString::fromLatin1(server_.readLine().trimmed());
    EXPECT_NE(display_, ":") << "Xvfb did not start";
    // The window manager keeps its log in the test's own folder rather than in the user's home.
    QProcessEnvironment window_manager_environment = environment();
    window_manager_environment.insert("XDG_CACHE_HOME", window_manager_cache_.path());
    window_manager_.setProcessEnvironment(window_manager_environment);
    window_manager_.start("openbox", {"--sm-disable"});
    window_manager_.waitForStarted();
    // The window manager has taken over once it has set its check window on the root.
    comes_within(
        std::chrono::milliseconds(deadline.remainingTime()),
        [&] {
            // xprop prints a window id only once the property is set; before that its answer lacks
            // these words, and the poll goes on.
            return run_tool(environment(), "xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id");
        },
        poll_interval);
}

XDisplay::~XDisplay() {
    // The window manager goes first, while the display that it is connected to still exists.
    stop(window_manager_);
    stop(server_);
}

QProcessEnvironment XDisplay::environment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display_);
    // Makes Qt programs use X11 even when the tests are run from a Wayland session, where their
    // windows could otherwise open on the developer's own desktop.
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.remove("WAYLAND_DISPLAY");
    return environment;
}

QString XDisplay::wait_for_window(const QString& title, std::chrono::milliseconds limit) const {
    QByteArray found;
    comes_within(
        limit,
        [&] {
            // xdotool takes the title as a regular expression and prints one window id per line,
            // of which the first is returned below.
            found = run_tool(environment(), "xdotool", {"search", "--onlyvisible", "--name", title});
            return !found.isEmpty();
        },
        poll_interval);
    return found.isEmpty() ? QString() : QString::fromLatin1(found.split('\n').first());
}

void XDisplay::press(const QString& window, const QString& keys) const {
    // With --sync the tool waits until the window is active; keys sent earlier could go to another
    // window.
    run_tool(environment(), "xdotool", {"windowactivate", "--sync", window});
    run_tool(environment(), "xdotool", {"key", "--clearmodifiers", keys});
}

bool XDisplay::screenshot(const QString& path) const {
    run_tool(environment(), "import", {"-window", "root", path});
    return QFile::exists(path);
}

RunningProgram::RunningProgram(const QString& name, const QDir& folder, const XDisplay& display,
                               const QStringList& arguments) {
    process_.setProcessEnvironment(display.environment());
    process_.setWorkingDirectory(folder.absolutePath());
    // The program's error output appears in the test's own log, while its standard output stays
    // readable through process().
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(built_program(name), arguments);
    EXPECT_TRUE(process_.waitForStarted()) << name << " did not start";
}

RunningProgram::~RunningProgram() {
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished();
    }
}

bool RunningProgram::ends_well(std::chrono::milliseconds limit) {
    // A timeout, a crash and a non-zero exit code all count as not ending well.
    return process_.waitForFinished(static_cast<int>(limit.count())) && process_.exitStatus() == QProcess::NormalExit &&
           process_.exitCode() == 0;
}

SimulatedLogger::SimulatedLogger(const QStringList& arguments) {
    process.start(built_program("varo_sim_logger"), arguments);
    const QDeadlineTimer deadline(start_limit);
    // Waits in slices of 100 ms, so that a logger that exits early ends the loop well before the
    // 20 s are over.
    while (!process.canReadLine() && !deadline.hasExpired() && process.state() != QProcess::NotRunning)
        process.waitForReadyRead(100);
    // The first line is the device path; it stays empty if the logger ended or stayed silent, and
    // the check below then fails.
    device = QString::fromLatin1(process.readLine().trimmed());
    EXPECT_FALSE(device.isEmpty()) << "the simulated logger did not start";
}

SimulatedLogger::~SimulatedLogger() {
    stop(process);
}

} // namespace varo
