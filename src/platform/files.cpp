#include "platform/files.h"

#include "platform/prompter.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varo {
namespace {

constexpr QStringView unfinished_ending = u".unfinished";

/// `NAME.PROCESS-COUNT.unfinished`: the process's number keeps the programs apart, the count its own writers.
const QRegularExpression& unfinished_pattern() {
    static const QRegularExpression pattern(R"(\.(\d+)-\d+\.unfinished$)");
    return pattern;
}

std::string sentence(FileError::Kind kind, QString path, const QString& reason) {
    // The user knows the file by its own name, not by the one that it was written under.
    path.remove(unfinished_pattern());
    const char* what = kind == FileError::Kind::unreadable   ? "could not be read"
                       : kind == FileError::Kind::unwritable ? "could not be written"
                                                             : "is damaged";
    return QString("The file %1 %2: %3").arg(QDir::toNativeSeparators(path), what, reason).toStdString();
}

[[noreturn]] void fail_to_write(const QString& path) {
    throw FileError(FileError::Kind::unwritable, path, qt_error_string(errno));
}

/// A rename lasts only once its folder is on the disk too. Some file systems cannot flush a folder, which is no fault.
void flush_folder_of(const QString& path) {
    const int folder = ::open(QFile::encodeName(QFileInfo(path).absolutePath()), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

void rename_file(const QString& from, const QString& to) {
    if (std::rename(QFile::encodeName(from), QFile::encodeName(to)) != 0)
        fail_to_write(to);
    flush_folder_of(to);
}

} // namespace

FileError::FileError(Kind kind, const QString& path, const QString& reason)
    : std::runtime_error(sentence(kind, path, reason)), kind_(kind) {}

void tell_failure(Prompter& prompter, const FileError& error) {
    const bool writing = error.kind() == FileError::Kind::unwritable;
    prompter.tell({error.message(), writing ? "Data NOT Saved" : "Can't Open File", Icon::stop});
}

bool attempt(Prompter& prompter, const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const FileError& error) {
        tell_failure(prompter, error);
        return false;
    }
}

void open_file(QFile& file, QIODevice::OpenMode mode) {
    if (!file.open(mode))
        throw FileError(mode & QIODevice::WriteOnly ? FileError::Kind::unwritable : FileError::Kind::unreadable,
                        file.fileName(), file.errorString());
}

QByteArray read_file(const QString& path) {
    QFile file(path);
    open_file(file, QIODevice::ReadOnly);
    QByteArray content = file.readAll();
    if (file.error() != QFile::NoError)
        throw FileError(FileError::Kind::unreadable, path, file.errorString());
    return content;
}

void write_all(QFileDevice& file, QByteArrayView bytes) {
    // A full disk first takes what it can; only the next write gives the reason.
    while (!bytes.isEmpty()) {
        const qint64 written = file.write(bytes.data(), bytes.size());
        if (written <= 0)
            throw FileError(FileError::Kind::unwritable, file.fileName(), file.errorString());
        bytes = bytes.sliced(written);
    }
}

void flush_to_disk(QFileDevice& file) {
    if (!file.flush())
        throw FileError(FileError::Kind::unwritable, file.fileName(), file.errorString());
    if (::fsync(file.handle()) != 0)
        fail_to_write(file.fileName());
}

namespace {

/// Makes and opens a new file beside `path` whose name no other writer uses. A name that is taken, by a writer at
/// work or by one that was killed, is passed over.
void open_unfinished(QFile& file, const QString& path) {
    const QString stem = path + u'.' + QString::number(::getpid()) + u'-';
    for (int count = 1;; ++count) {
        file.setFileName(stem + QString::number(count) + unfinished_ending.toString());
        // Unbuffered, so that a full disk fails the write that meets it, with the system's own reason.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            return;
        if (!file.exists())
            throw FileError(FileError::Kind::unwritable, file.fileName(), file.errorString());
    }
}

} // namespace

void replace_file(const QString& path, const std::function<void(QFileDevice&)>& write) {
    QFile file;
    open_unfinished(file, path);
    // By name: a file that cannot flush what it holds would refuse to remove itself.
    auto discard = qScopeGuard([&] {
        file.close();
        QFile::remove(file.fileName());
    });
    write(file);
    flush_to_disk(file);
    file.close();
    rename_file(file.fileName(), path);
    discard.dismiss();
}

void replace_file(const QString& path, QByteArrayView content) {
    replace_file(path, [&](QFileDevice& file) { write_all(file, content); });
}

bool is_unfinished_name(const QString& name) {
    return unfinished_pattern().match(name).hasMatch();
}

namespace {

/// Whether the process of that number runs. One that the system will not let us signal runs too.
bool process_runs(const QString& number) {
    bool valid = false;
    const qint64 process = number.toLongLong(&valid);
    // 0 and what does not fit a process number would signal a whole group, or another process than the writer.
    if (!valid || process <= 0 || process != pid_t(process))
        return true;
    return ::kill(pid_t(process), 0) == 0 || errno == EPERM;
}

} // namespace

void remove_unfinished_files(const QDir& folder) {
    QDirIterator found(folder.path(), {"*" + unfinished_ending.toString()}, QDir::Files | QDir::Hidden | QDir::System,
                       QDirIterator::Subdirectories);
    while (found.hasNext()) {
        const QString path = found.next();
        const QRegularExpressionMatch name = unfinished_pattern().match(found.fileName());
        // What cannot be removed is left: it holds nothing that the file beside it lacks.
        if (name.hasMatch() && !process_runs(name.captured(1)))
            QFile::remove(path);
    }
}

UnfinishedFile::UnfinishedFile(const QString& path) : path_(path) {
    QFile file;
    open_unfinished(file, path);
    name_ = file.fileName();
}

UnfinishedFile::~UnfinishedFile() {
    if (!placed_)
        QFile::remove(name_);
}

void UnfinishedFile::put_in_place() {
    QFile file(name_);
    open_file(file, QIODevice::ReadWrite | QIODevice::ExistingOnly);
    flush_to_disk(file);
    file.close();
    rename_file(name_, path_);
    placed_ = true;
}

QString set_aside(const QString& path) {
    QString kept = path + ".damaged";
    for (int number = 2; QFile::exists(kept); ++number)
        kept = path + ".damaged" + QString::number(number);
    rename_file(path, kept);
    return kept;
}

bool is_folder_writeable(const QString& folder) {
    if (folder.isEmpty())
        return false;
    QFile probe(QDir(folder).filePath("myfile.txt"));
    for (int number = 2; probe.exists(); ++number)
        probe.setFileName(QDir(folder).filePath(QString("myfile%1.txt").arg(number)));
    if (!probe.open(QIODevice::NewOnly | QIODevice::Unbuffered))
        return false;
    const bool written = probe.write("abcdgoldfish") == 12;
    probe.remove();
    return written;
}

namespace {

/// A folder that anyone may write into. A sticky one, such as the temporary folder, lets no user replace another's
/// file, and a table is replaced whole at every change, so it does not count.
bool every_user_can_write(const QString& folder) {
    struct stat status {};
    if (::stat(QFile::encodeName(folder).constData(), &status) != 0 || !S_ISDIR(status.st_mode))
        return false;
    const mode_t open_to_all = S_IWOTH | S_IXOTH;
    return (status.st_mode & open_to_all) == open_to_all && (status.st_mode & S_ISVTX) == 0;
}

} // namespace

std::optional<QString> folder_for_all_users(SharedPlace place, const QString& sub_folder) {
    QStringList candidates;
    // The system's data folders follow the user's own in Qt's list. The user folders of documents, the public one
    // among them, belong to one user each: this system keeps no documents folder for all.
    if (place == SharedPlace::application_data)
        candidates = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    const QString home = QDir::homePath() + u'/';
    for (const QString& candidate : std::as_const(candidates)) {
        if ((candidate + u'/').startsWith(home))
            continue;
        const QString path = QDir(candidate).filePath(sub_folder);
        if (QFileInfo(path).isDir() ? every_user_can_write(path) : every_user_can_write(candidate))
            return QDir::cleanPath(path);
    }
    return std::nullopt;
}

bool make_folder(const QString& path, Prompter& prompter) {
    std::error_code error;
    if (!path.trimmed().isEmpty() && !path.contains(QChar(0)))
        std::filesystem::create_directories(QFile::encodeName(path).toStdString(), error);
    else
        error = std::make_error_code(std::errc::invalid_argument);
    if (!error)
        return true;
    const bool invalid_name = error == std::errc::invalid_argument || error == std::errc::filename_too_long;
    const QString reason = error == std::errc::not_a_directory ? QString("a file stands where a folder must be")
                                                               : QString::fromStdString(error.message());
    // A folder that cannot be made for another reason, such as a missing right, is told with that reason as well.
    const QString problem =
        invalid_name ? QString("The Path Name is invalid")
                     : QString("The folder %1 could not be made: %2").arg(QDir::toNativeSeparators(path), reason);
    prompter.tell({problem + "\nThe New Folder has NOT been Created", "Folder NOT Created", Icon::stop});
    return false;
}

FileLock::FileLock(QFileDevice& file, Wait wait) : file_(file) {
    int result = 0;
    do
        result = ::flock(file.handle(), wait == Wait::yes ? LOCK_EX : LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    // A file system without locks must not keep the programs from running.
    held_ = result == 0 || errno != EWOULDBLOCK;
}

FileLock::~FileLock() {
    if (held_)
        ::flock(file_.handle(), LOCK_UN);
}

} // namespace varo
