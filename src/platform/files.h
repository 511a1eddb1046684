// Reading and writing files so that nothing is lost, and telling the user when that fails.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>

namespace varo {

class Prompter;

/// Thrown by whatever reads or writes a file. It never leaves an event handler: attempt() is the usual catcher.
class FileError : public std::runtime_error {
public:
    enum class Kind { unreadable, unwritable, damaged };

    FileError(Kind kind, const QString& path, const QString& reason);

    Kind kind() const { return kind_; }
    /// One sentence with the file's name and the reason.
    QString message() const { return QString::fromUtf8(what()); }

private:
    Kind kind_;
};

/// Shows the failure in a box.
void tell_failure(Prompter& prompter, const FileError& error);

/// Runs `work`. If that throws a FileError, tells the user and returns false.
bool attempt(Prompter& prompter, const std::function<void()>& work);

/// Opens a file that has its name already, or throws.
void open_file(QFile& file, QIODevice::OpenMode mode);
QByteArray read_file(const QString& path);

/// Writes all of `bytes`, or throws.
void write_all(QFileDevice& file, QByteArrayView bytes);
/// Returns when all that was written is on the disk.
void flush_to_disk(QFileDevice& file);

/// Writes beside the file under a name of its own, flushes and renames: whatever happens, the file has its old
/// content or the new. Writers in several processes may replace one file at once; the last to rename wins.
void replace_file(const QString& path, const std::function<void(QFileDevice&)>& write);
void replace_file(const QString& path, QByteArrayView content);

/// Whether a name is one that replace_file() or an UnfinishedFile writes beside a file before renaming it.
bool is_unfinished_name(const QString& name);

/// Removes, in the folder and those within it, the files that writers which are no longer running left under such a
/// name when they were killed in the middle of a write. A running writer's file is its own.
void remove_unfinished_files(const QDir& folder);

/// The two halves of replace_file(), for a library that writes by name: a new empty file beside `path` whose name
/// no other writer uses, and putting it in place. It is removed unless it was put in place.
class UnfinishedFile {
public:
    /// Throws when no file can be made beside `path`.
    explicit UnfinishedFile(const QString& path);
    UnfinishedFile(const UnfinishedFile&) = delete;
    UnfinishedFile& operator=(const UnfinishedFile&) = delete;
    ~UnfinishedFile();

    const QString& name() const { return name_; }
    /// Flushes what was written under the name and renames it over the file, or throws.
    void put_in_place();

private:
    QString path_;
    QString name_;
    bool placed_ = false;
};

/// Renames a damaged file to a free name beside it, and returns that name.
QString set_aside(const QString& path);

/// Whether a probe file can be written into the folder. It leaves the folder as it was.
bool is_folder_writeable(const QString& folder);

/// The kinds of folder that the system may keep for all its users.
enum class SharedPlace { application_data, documents };

/// `sub_folder` in the system's folder of that kind, when every user of this computer can write there: either the
/// sub-folder exists already and is open to all, or it can be made in a folder that is. Nothing when the system has
/// no such folder.
std::optional<QString> folder_for_all_users(SharedPlace place, const QString& sub_folder);

/// Makes a folder and those that lead to it. False, after a "Folder NOT Created" box, when it could not be made.
bool make_folder(const QString& path, Prompter& prompter);

/// Holds an open file against the other processes that lock it. The system lets go when its holder is killed.
class FileLock {
public:
    enum class Wait { yes, no };

    explicit FileLock(QFileDevice& file, Wait wait = Wait::yes);
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

    /// False only when another holds the file and this lock was not to wait.
    bool is_held() const { return held_; }

private:
    QFileDevice& file_;
    bool held_;
};

} // namespace varo
