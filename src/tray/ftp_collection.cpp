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
    if (!client->list_files("*.qk*", names)) {
        qWarning().noquote() << "FTP" << host << "listing:" << client->last_error_code() << client->last_error();
    } else if (names.isEmpty()) {
        prompter_.tell({"No FTP Files to process", "Varo Jexor", Icon::information, 1s});
    }
    // A cut file that is gone from the site, or that the listing could not show, starts again from nothing.
    std::erase_if(cut_files_, [&](const auto& seen) {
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
        if (!client->download(name, local)) {
            qWarning().noquote() << "FTP" << host << "download of" << name << ':' << client->last_error_code()
                                 << client->last_error();
            continue;
        }
        const QByteArray bytes = read_file(local);
        const auto [records, failed, cut_short] = records_in_file(bytes);
        // A file that ends inside a record may be one that the logger is still writing: it stays, so that a later
        // scan reads it whole, and the import marks the records that it gives again as duplicates. A scan that finds
        // it as large as the scan before takes it as final, whatever its tail holds.
        const std::pair key{host, name};
        const auto seen = cut_files_.find(key);
        const bool same_size = seen != cut_files_.end() && seen->second.size == bytes.size();
        const bool final = !cut_short || same_size;
        // A final cut file without a good record stays on the site, and its failures are told only once.
        if (final && !(same_size && seen->second.told))
            for (int box = 0; box < failed; ++box)
                prompter_.tell({"CRC Failed", "FTP", Icon::information, 1s});
        if (cut_short)
            cut_files_[key] = {bytes.size(), final};
        clock_.let_events_run();
        std::vector<UpdateRow> rows;
        rows.reserve(records.size());
        for (const QByteArray& record : records)
            rows.push_back(handover_row(record, logger->serial, logger->trip, SampleSource::ftp, record));
        tables_.samples().append(rows);
        added += int(rows.size());
        clock_.let_events_run();
        // A file that gave no record stays, as a whole one does, for someone to look at.
        if (!rows.empty() && final) {
            client->remove(name);
            cut_files_.erase(key);
        }
        clock_.let_events_run();
    }
    client->logout();
    show_tip_("Varo Jexor");
    return added;
}

} // namespace varo
