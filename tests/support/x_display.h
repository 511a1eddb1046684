// An X display of the test's own, with a window manager, on which our programs run as a user would see them.
#pragma once

#include <QDir>
#include <QProcess>

#include <chrono>
#include <memory>

namespace varo {

class XDisplay {
public:
    /// A screen of 1366 x 768, the smallest that the windows must fit.
    XDisplay();
    ~XDisplay();

    QString name() const { return display_; }
    /// For a program that is to show its windows here.
    QProcessEnvironment environment() const;

    /// The first window whose title holds `title`; empty when none has come within `limit`.
    QString wait_for_window(const QString& title, std::chrono::milliseconds limit) const;
    /// Makes the window the active one and types the keys, in xdotool's names ("F5", "ctrl+q").
    void press(const QString& window, const QString& keys) const;
    /// The whole screen as a PNG.
    bool screenshot(const QString& path) const;

private:
    QProcess server_;
    QProcess window_manager_;
    QString display_;
};

/// One of our programs, started in a folder of its own on an X display. It is killed if it outlives its test.
class RunningProgram {
public:
    RunningProgram(const QString& name, const QDir& folder, const XDisplay& display, const QStringList& arguments = {});
    ~RunningProgram();

    QProcess& process() { return process_; }
    /// Whether it ended by itself, well, within `limit`.
    bool ends_well(std::chrono::milliseconds limit);

private:
    QProcess process_;
};

/// The simulated logger on a pseudo-terminal, and the path of its device.
struct SimulatedLogger {
    explicit SimulatedLogger(const QStringList& arguments);
    ~SimulatedLogger();

    QProcess process;
    QString device;
};

} // namespace varo
