// Collecting the files that loggers have uploaded to one FTP site. A file is deleted from the site only once the rows
// of its records are on the disk.
#pragma once

#include "tray/tables.h"

#include <functional>
#include <map>

namespace varo {

class Clock;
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

    FtpCollection(FtpClients& clients, const SecretBox& secrets, int port, TrayTables& tables, Clock& clock,
                  Prompter& prompter, ShowTip show_tip)
        : clients_(clients), secrets_(secrets), port_(port), tables_(tables), clock_(clock), prompter_(prompter),
          show_tip_(std::move(show_tip)) {}

    /// Returns the number of rows added. A file that ends inside a record stays, since the logger may still be writing
    /// it; once a scan finds it as large as the scan before, it is taken as final, its failures are told once and it
    /// is deleted.
    int process_ftp(const FtpSite& site);

private:
    FtpClients& clients_;
    const SecretBox& secrets_;
    int port_;
    TrayTables& tables_;
    Clock& clock_;
    Prompter& prompter_;
    ShowTip show_tip_;
    struct CutFile {
        /// Its size as the last scan that fetched it found it.
        qsizetype size = 0;
        /// Its failures have been told, once it was taken as final.
        bool told = false;
    };
    /// Each cut file still on a site, by site and name.
    std::map<std::pair<QString, QString>, CutFile> cut_files_;
};

} // namespace varo
