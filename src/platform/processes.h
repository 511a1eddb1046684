// This program as a process, and the other processes of the computer.
#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include <memory>

namespace varo {

class FileLock;

/// The version that the build gave both programs.
QString getversion();

/// Whether a process of that name, in any letter case, runs. False when the system cannot say.
bool is_process_running(const QString& name);

/// Starts a program of this installation as a process of its own, in the working folder. It is looked for beside the
/// running program and then in the working folder. Returns the reason for a failure, or an empty text.
QString start_program(const QString& name, const QDir& working_folder);

/// Runs a program and lets events run until it ends. Returns the reason why it could not be started, or an empty text.
QString run_program(const QString& path);

/// Marks a working folder as in use by one program, for as long as this object or its process lives.
class InstanceLock {
public:
    InstanceLock(const QDir& working_folder, const QString& program);
    ~InstanceLock();

    /// False when the program is running in that folder already.
    bool is_only_instance() const;

private:
    QFile file_;
    std::unique_ptr<FileLock> lock_;
};

} // namespace varo
