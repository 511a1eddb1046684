#include "widgets/system_desktop.h"

#include "platform/clock.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace varo {
namespace {

constexpr int query_limit_ms = 2000;
/// A program that cannot start says so at once; one that starts goes on running, or hands the file over and ends.
constexpr Milliseconds opener_wait = 3s;

/// On Linux Qt reports success as soon as the desktop's opener has started, so the desktop is asked first. Where there
/// is nobody to ask, Qt's own answer stands.
bool is_known_to_have_no_program(const QString& mime_type) {
    QProcess query;
    query.start("xdg-mime", {"query", "default", mime_type});
    return query.waitForFinished(query_limit_ms) && query.readAllStandardOutput().trimmed().isEmpty();
}

} // namespace

SystemDesktop::~SystemDesktop() {
    // Those who would be told of a late failure may be gone already, and the openers still running end with this.
    for (QProcess* process : running_.findChildren<QProcess*>())
        process->disconnect();
}

Opened SystemDesktop::open_file(const QString& path, std::function<void()> failed_later) {
    const QFileInfo file(path);
    if (!file.exists())
        return Opened::failed;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(file);
    if (is_known_to_have_no_program(type.name()) &&
        (!type.inherits("text/plain") || is_known_to_have_no_program("text/plain")))
        return Opened::no_program;
    const QString opener = QStandardPaths::findExecutable("xdg-open");
    if (opener.isEmpty())
        return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath())) ? Opened::yes
                                                                                       : Opened::no_program;

    // The desktop's opener either hands the file to a program that runs on its own and ends, or runs the program
    // itself until the user closes it. Either way it ends with an error at once when the program cannot start. The
    // program shares the opener's output, which therefore is not a pipe that would break when this program ends.
    auto* process = new QProcess(&running_);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    QEventLoop loop;
    QObject::connect(process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    Timer wait(clock_, [&] { loop.quit(); });
    wait.start_once(opener_wait);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    process->start(opener, {file.absoluteFilePath()});
    // A click meanwhile would start another export or report; it waits until this one is opened.
    if (process->state() != QProcess::NotRunning)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    QApplication::restoreOverrideCursor();
    if (process->state() != QProcess::NotRunning) {
        // A program that fails after the wait has not opened the file either, and the user is told so then.
        QObject::connect(process, &QProcess::finished, process,
                         [process, failed_later = std::move(failed_later)](int code, QProcess::ExitStatus status) {
                             process->deleteLater();
                             if ((status != QProcess::NormalExit || code != 0) && failed_later)
                                 failed_later();
                         });
        return Opened::yes;
    }
    const bool opened = process->error() == QProcess::UnknownError && process->exitStatus() == QProcess::NormalExit &&
                        process->exitCode() == 0;
    process->deleteLater();
    return opened ? Opened::yes : Opened::failed;
}

} // namespace varo
