#include "platform/processes.h"

#include "platform/files.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>

namespace varo {

QString getversion() {
    return VARO_VERSION;
}

bool is_process_running(const QString& name) {
    // Each line begins "pid (name) state"; a process in state Z has ended and only waits for its parent.
    const QByteArray named = " (" + name.toLower().toUtf8() + ") ";
    for (const QString& pid : QDir("/proc").entryList({"[0-9]*"}, QDir::Dirs, QDir::NoSort)) {
        QFile stat("/proc/" + pid + "/stat");
        const QByteArray line = stat.open(QIODevice::ReadOnly) ? stat.readLine().toLower() : QByteArray();
        if (line.contains(named) && !line.contains(named + 'z'))
            return true;
    }
    return false;
}

QString start_program(const QString& name, const QDir& working_folder) {
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(name);
    const QString in_folder = working_folder.absoluteFilePath(name);
    QProcess process;
    process.setProgram(QFile::exists(beside) || !QFile::exists(in_folder) ? beside : in_folder);
    process.setWorkingDirectory(working_folder.absolutePath());
    return process.startDetached() ? QString() : process.program() + ": " + process.errorString();
}

QString run_program(const QString& path) {
    QProcess process;
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    process.start(path, {});
    if (!process.waitForStarted())
        return process.errorString();
    loop.exec();
    return {};
}

InstanceLock::InstanceLock(const QDir& working_folder, const QString& program)
    : file_(working_folder.filePath(program + ".lock")) {
    // In a folder that cannot be written there may be nothing to lock, and nothing that a second instance could spoil.
    if (file_.open(QIODevice::ReadWrite) || file_.open(QIODevice::ReadOnly))
        lock_ = std::make_unique<FileLock>(file_, FileLock::Wait::no);
}

InstanceLock::~InstanceLock() = default;

bool InstanceLock::is_only_instance() const {
    return !lock_ || lock_->is_held();
}

} // namespace varo
