#include "tray/ftp_collection.h"

#include "codec/crc.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/ftp/ftp_client.h"
#include "platform/prompter.h"
#include "platform/secrets.h"

#include <QDebug>

namespace varo {

std::optional<LoggerFileName> logger_file_name(const QString& name) {
    if (name.size() <= 16 || !name.startsWith("SN", Qt::CaseInsensitive) || !is_plain_remote_name(name))
        return std::nullopt;
    LoggerFileName file{name.mid(2, 7).toLatin1(), 0};
    for (const QChar digit : name.mid(9, 4)) {
        if (!digit.isDigit() || digit.unicode() > '9')
            break;
        file.trip = file.trip * 10 + (digit.unicode() - '0');
    }
    return file;
}

FileRecords records_in_file(QByteArrayView bytes) {
    FileRecords found;
    qsizetype taken_to = 0;
    for (qsizetype at = 0; at + 1 < bytes.size();) {
        if (bytes.sliced(at, 2) != SampleRecord::marker) {
            ++at;
            continue;
        }
        const qsizetype left = bytes.size() - at;
        const int length = str2toint(bytes, at + 2);
        const QByteArrayView record = bytes.sliced(at, std::min<qsizetype>(length, left));
        // A record that the file cuts short is no record, even where its last bytes happen to pass as a CRC.
        if (length >= SampleRecord::shortest && record.size() == length && Check_CRC(record)) {
            found.records.push_back(record.toByteArray());
            at += length;
            taken_to = at;
            continue;
        }
        ++found.failed;
        if (left < 4 || (length >= SampleRecord::shortest && length <= SampleRecord::longest && length > left))
            found.cut_short = true;
        ++at;
    }
    // A marker's first byte as the file's last, outside any record, may be a record that had only begun.
    if (taken_to < bytes.size() && bytes.back() == SampleRecord::marker.front()) {
        found.cut_short = true;
        ++found.failed;
    }
    return found;
}

int FtpCollection::process_ftp(const FtpSite& site) {
    const std::unique_ptr<FtpClient> client = clients_.make();
    const QString host = site.url.trimmed();
    const std::optional<QString> password = secrets_.open(site.pass);
    if (!password) {
        prompter_.tell({"The password of the FTP site " + host + " cannot be read. Type it again in Setup.", "FTP",
                        Icon::information, 2s});
        return 0;
    }
    if (!client->connect(host, port_, site.user.trimmed(), password->trimmed())) {
        qWarning().noquote() << "FTP" << host << "log-in:" << client->last_error_code() << client->last_error();
        prompter_.tell({"Could not open Halvern FTP site", "FTP", Icon::information, 1s});
        return 0;
    }
    int added = 0;
    QStringList names;
    const bool listed = client->list_files("*.qk*", names);
    if (!listed) {
        qWarning().noquote() << "FTP" << host << "listing:" << client->last_error_code() << client->last_error();
    } else if (names.isEmpty()) {
        prompter_.tell({"No FTP Files to process", "Varo Jexor", Icon::information, 1s});
    }
    // A file that is gone from the site starts again from nothing. One that a failed listing could not show is
    // remembered, so that its records are not stored twice.
    if (listed)
        std::erase_if(seen_files_, [&](const auto& seen) {
            return seen.first.first == host && !names.contains(seen.first.second, Qt::CaseSensitive);
        });
    const QString local = tables_.folder().filePath("local.txt");
    for (qsizetype file = 0; file < names.size(); ++file) {
        show_tip_(QString("Processing %1 of %2 FTP files - Please Wait").arg(file + 1).arg(names.size()));
        clock_.let_events_run();
        const QString& name = names[file];
        const auto logger = logger_file_name(name);
        if (!logger)
            continue;
        std::optional<std::int64_t> modified;
        if (!client->download(name, local, modified)) {
            qWarning().noquote() << "FTP" << host << "download of" << name << ':' << client->last_error_code()
                                 << client->last_error();
            continue;
        }
        const QByteArray bytes = read_file(local);
        const auto [records, failed, cut_short] = records_in_file(bytes);
        // An upload is written on the site as it arrives, and may pause between records or inside one for as long as
        // the line is slow: however whole its end looks, the file may grow yet. It is deleted only once its size and
        // modification time have stayed the same for the rest; until then each scan stores the records that it has
        // not stored before.
        SeenFile& seen = seen_files_[{host, name}];
        const Milliseconds now = clock_.steady_time();
        const bool unchanged = seen.size == bytes.size() && seen.modified == modified;
        if (!unchanged) {
            seen.size = bytes.size();
            seen.modified = modified;
            seen.since = now;
            seen.told = false;
        }
        const bool at_rest = rest_ > 0ms ? unchanged && now - seen.since >= rest_ : unchanged || !cut_short;
        // A file at rest that still ends inside a record is told of once; a whole one, at every scan that reads it.
        if (at_rest && !(cut_short && seen.told))
            for (int box = 0; box < failed; ++box)
                prompter_.tell({"CRC Failed", "FTP", Icon::information, 1s});
        seen.told = seen.told || at_rest;
        clock_.let_events_run();
        std::vector<UpdateRow> rows;
        std::map<QByteArray, int> in_file;
        for (const QByteArray& record : records)
            if (++in_file[record] > seen.stored[record])
                rows.push_back(handover_row(record, logger->serial, logger->trip, SampleSource::ftp, record));
        tables_.samples().append(rows);
        // Only rows on the disk count as stored: a failed write leaves them to the next scan.
        for (const auto& [record, count] : in_file)
            seen.stored[record] = std::max(seen.stored[record], count);
        added += int(rows.size());
        clock_.let_events_run();
        // A file that gave no record stays, as a whole one does, for someone to look at. One whose deletion failed
        // stays remembered, so that the next scan does not store its records again.
        if (at_rest && !records.empty() && client->remove(name))
            seen_files_.erase({host, name});
        clock_.let_events_run();
    }
    client->logout();
    show_tip_("Varo Jexor");
    return added;
}

} // namespace varo
