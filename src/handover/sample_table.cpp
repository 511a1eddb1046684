/*
 * Carries samples from one process to another through a DBF file whose rows wait as "NEW", are
 * marked once, and are then deleted. handover_row() turns a logger record into a row, append()
 * adds it, fresh_rows() and mark() serve the side that stores samples, and reap() counts and
 * clears away what was marked. One field description serves for creating, appending and reading. A
 * row is named by its index in the table, so the indexes that rows() gives are what mark() and the
 * deletion work with.
 */
#include "handover/sample_table.h"

#include "platform/dbf/shared_table.h"
#include "platform/files.h"

#include <map>

namespace varo {
namespace {

dbf::Layout<UpdateRow> layout() {
    return dbf::Layout<UpdateRow>();
}

// A status outside these four, a blank one for instance, is not a mark: reap() counts such a row
// as unknown and leaves it in place.
bool is_marked(const QString& status) {
    using namespace update_status;
    return status == stored || status == duplicate || status == file_not_found || status == master_not_found;
}

} // namespace

void UpdateRow::fields(dbf::Fields& row, UpdateRow& update) {
    row.text("status", update.status, 3);
    row.text("serial_no", update.serial_no);
    row.number("trip", update.trip, 10);
    row.number("sam_num", update.sam_num, 10);
    row.time("sam_dt", update.sam_dt);
    row.number("sam_type", update.sam_type, 3);
    row.text("ud_type", update.ud_type, 3);
    row.text("typename", update.type_name);
    row.reals("ch", update.ch);
}

// The status is left at its default, "NEW", which is what makes the row show up in fresh_rows().
UpdateRow handover_row(QByteArrayView record, QByteArrayView serial_no, std::uint32_t trip, SampleSource source,
                       QByteArrayView raw) {
    const SampleRecord sample{record};
    UpdateRow row;
    row.serial_no = Text<10>::of_bytes(serial_no);
    row.trip = trip;
    row.ud_type = source == SampleSource::sms ? "SMS" : "FTP";
    row.type_name = Text<254>::of_bytes(raw);
    row.sam_num = sample.sam_num();
    row.sam_type = static_cast<std::uint8_t>(sample.sam_type());
    row.sam_dt = sample.sam_dt();
    switch (sample.sam_type()) {
    case SampleType::periodic: {
        const QByteArrayView payload = sample.payload();
        // Only whole groups of 4 bytes count: a payload of 10 bytes gives 2 values, and bytes 8
        // and 9 are dropped. Groups beyond value_columns are ignored, which keeps the index inside
        // ch.
        const qsizetype whole = std::min<qsizetype>(payload.size() / 4, value_columns);
        // Filled first, so that channels the payload does not reach read as no value instead of a
        // measured 0.
        row.ch.fill(no_value);
        for (qsizetype group = 0; group < whole; ++group)
            row.ch[group] = getfloat(str4toint(payload, group * 4));
        break;
    }
    case SampleType::start_event:
    case SampleType::stop_event:
        row.ch.fill(no_value);
        break;
    // Other types keep the zeros that ch starts with.
    default:
        break;
    }
    return row;
}

QString SampleTable::path(const QDir& working_folder) {
    return working_folder.filePath("dataset_update.dbf");
}

// A file that exists is left as it is, with whatever rows it holds.
void SampleTable::create_if_missing(const QDir& working_folder) {
    const QString file = path(working_folder);
    if (!QFile::exists(file))
        dbf::Table(layout().structure()).store(file);
}

SampleTable::SampleTable(const QDir& working_folder) : path_(path(working_folder)) {}

// Made at first use and then kept, so constructing a SampleTable touches no file and
// create_if_missing() may still run afterwards. If making it throws, table_ stays empty and the
// next call tries again.
dbf::SharedTable& SampleTable::table() {
    if (!table_)
        table_ = std::make_unique<dbf::SharedTable>(path_);
    return *table_;
}

void SampleTable::append(const std::vector<UpdateRow>& rows) {
    table().append(layout().table(rows));
}

std::vector<SampleTable::Entry> SampleTable::rows() {
    dbf::SharedTable& shared = table();
    const auto rows_layout = layout();
    // Bound once to the structure that the file itself has, then used for each row.
    const dbf::Binding binding = rows_layout.bind(shared.structure());
    std::vector<Entry> entries;
    shared.for_each_row([&](dbf::ConstRow row, qint64 index) {
        Entry entry{index, {}};
        rows_layout.read(binding, row, entry.row);
        entries.push_back(std::move(entry));
    });
    return entries;
}

std::vector<SampleTable::Entry> SampleTable::fresh_rows() {
    std::vector<Entry> entries = rows();
    std::erase_if(entries, [](const Entry& entry) { return entry.row.status != update_status::fresh; });
    return entries;
}

void SampleTable::mark(std::span<const std::pair<qint64, QString>> marks) {
    dbf::SharedTable& shared = table();
    const dbf::Field* status = shared.structure().find("status");
    if (!status)
        throw FileError(FileError::Kind::damaged, path_, "it has no field status");
    std::vector<qint64> indexes;
    std::map<qint64, QString> mark_of;
    for (const auto& [index, mark] : marks) {
        indexes.push_back(index);
        // An index given twice keeps the later mark.
        mark_of[index] = mark;
    }
    shared.update(indexes, [&](dbf::Row row, qint64 index) {
        // The row is read again under the lock: only a row that still waits is marked, and only once.
        if (!dbf::is_deleted(row) && status->bytes(row).trimmed() == update_status::fresh.toLatin1())
            status->set_bytes(row, mark_of[index].toLatin1());
    });
}

StatusCounts SampleTable::reap() {
    StatusCounts counts;
    std::vector<qint64> marked;
    for (const Entry& entry : rows()) {
        const QString& status = entry.row.status;
        if (status == update_status::fresh)
            ++counts.fresh;
        else if (status == update_status::master_not_found)
            ++counts.master_not_found;
        else if (status == update_status::file_not_found)
            ++counts.file_not_found;
        else if (status == update_status::duplicate)
            ++counts.duplicate;
        else if (status == update_status::stored)
            ++counts.stored;
        else
            ++counts.unknown;
        if (is_marked(status))
            marked.push_back(entry.index);
    }
    // A row marked after rows() has read the table is not in this list and waits for the next
    // call. Those listed cannot change their mark meanwhile, as mark() touches only "NEW" rows.
    table().update(marked, [](dbf::Row row, qint64) { dbf::mark_deleted(row); });
    return counts;
}

} // namespace varo
