// `dataset_update`, through which the tray program hands the samples that it gathers to the main program. The tray
// program appends whole rows with the status "NEW" and deletes marked ones; the main program only marks "NEW" rows.
// Each change is one locked step of the table engine, so two processes can work on it at once.
#pragma once

#include "codec/logger_text.h"
#include "codec/sample_record.h"
#include "platform/dbf/layout.h"
#include "platform/dbf/shared_table.h"

#include <QDir>

namespace varo {

namespace update_status {
inline const QString fresh = "NEW";
inline const QString stored = "UOK";
inline const QString duplicate = "DUP";
inline const QString file_not_found = "FNF";
inline const QString master_not_found = "MNF";
} // namespace update_status

enum class SampleSource { sms, ftp };

struct UpdateRow {
    QString status = update_status::fresh;
    /// As the source delivers it, blanks included.
    Text<10> serial_no;
    std::uint32_t trip = 0;
    std::uint32_t sam_num = 0;
    LoggerTime sam_dt;
    std::uint8_t sam_type = 0;
    /// "SMS" or "FTP".
    QString ud_type;
    /// The bytes received, for the record; nothing reads them back.
    Text<254> type_name;
    /// Zero unless the type says otherwise; `ch1` is ch[0].
    SampleValues ch{};

    static void fields(dbf::Fields& row, UpdateRow& update);
};

/// The row for one sample record of a logger trip. `raw` is what the source keeps of it in `typename`. Bytes that a
/// short record lacks count as 0, and a payload cut short gives only the values that arrived whole.
UpdateRow handover_row(QByteArrayView record, QByteArrayView serial_no, std::uint32_t trip, SampleSource source,
                       QByteArrayView raw);

/// The rows of each status that a reaping found.
struct StatusCounts {
    int fresh = 0;
    int master_not_found = 0;
    int file_not_found = 0;
    int duplicate = 0;
    int stored = 0;
    int unknown = 0;

    friend bool operator==(const StatusCounts&, const StatusCounts&) = default;
};

/// The table file in a working folder. Every operation throws a FileError on failure.
class SampleTable {
public:
    static QString path(const QDir& working_folder);
    /// Writes an empty table unless one is there.
    static void create_if_missing(const QDir& working_folder);

    explicit SampleTable(const QDir& working_folder);

    /// All of them reach the disk, or none.
    void append(const std::vector<UpdateRow>& rows);

    struct Entry {
        qint64 index;
        UpdateRow row;
    };
    /// The rows that are not deleted, in table order, with their places.
    std::vector<Entry> rows();
    /// Only the "NEW" ones.
    std::vector<Entry> fresh_rows();

    /// Gives each row its mark, unless it no longer reads "NEW".
    void mark(std::span<const std::pair<qint64, QString>> marks);

    /// Counts every row by its status and deletes those that the main program has marked.
    StatusCounts reap();

private:
    dbf::SharedTable& table();

    QString path_;
    std::unique_ptr<dbf::SharedTable> table_;
};

} // namespace varo
