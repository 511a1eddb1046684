// Collecting the files that loggers have uploaded to one FTP site. A file is deleted from the site only once the rows
// of its records are on the disk.
#pragma once

#include "platform/clock.h"
#include "tray/tables.h"

#include <functional>
#include <map>

namespace varo {

class FtpClients;
class Prompter;
class SecretBox;

/// What a logger's file name tells: the serial number and the trip. Nothing for a name that is left alone.
struct LoggerFileName {
    QByteArray serial;
    std::uint32_t trip = 0;
};
std::optional<LoggerFileName> logger_file_name(const QString& name);

/// What a file's bytes hold.
struct FileRecords {
    /// The records whose CRC is good, in file order.
    std::vector<QByteArray> records;
    /// The markers that led to no record, a marker's first byte at the file's end among them.
    int failed = 0;
    /// The file ends inside a record: the logger was still writing it when the file was fetched.
    bool cut_short = false;
};
FileRecords records_in_file(QByteArrayView bytes);

class FtpCollection {
public:
    using ShowTip = std::function<void(const QString&)>;

    /// `rest` is how long a file must keep its size and modification time before it is deleted: longer than the
    /// silence after which the site drops an upload, so that nothing can still be writing it then. With 0, for a
    /// site that shows an upload only once it is whole, a file is deleted at the first scan that finds it whole.
    FtpCollection(FtpClients& clients, const SecretBox& secrets, int port, Milliseconds rest, TrayTables& tables,
                  Clock& clock, Prompter& prompter, ShowTip show_tip)
        : clients_(clients), secrets_(secrets), port_(port), rest_(rest), tables_(tables), clock_(clock),
          prompter_(prompter), show_tip_(std::move(show_tip)) {}

    /// Returns the number of rows added. Each good record is stored at the first scan that finds it, once, while the
    /// file may still be growing; the file is deleted, and its failures told, only once it has rested.
    int process_ftp(const FtpSite& site);

private:
    FtpClients& clients_;
    const SecretBox& secrets_;
    int port_;
    Milliseconds rest_;
    TrayTables& tables_;
    Clock& clock_;
    Prompter& prompter_;
    ShowTip show_tip_;
    struct SeenFile {
        /// Its size and modification time as the last scan that fetched it found them.
        qsizetype size = -1;
        std::optional<std::int64_t> modified;
        /// When a scan first found it so.
        Milliseconds since{0};
        /// The records of it already stored, each with the number of times it stands in the file.
        std::map<QByteArray, int> stored;
        /// Its failures have been told since it came to rest.
        bool told = false;
    };
    /// Each file still on a site that a scan has fetched, by site and name.
    std::map<std::pair<QString, QString>, SeenFile> seen_files_;
};

} // namespace varo
