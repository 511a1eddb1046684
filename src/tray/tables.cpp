/*
 * Keeps the tray program's tables as .dbf files in one folder. Settings and site lists are held in
 * memory and rewritten whole: the file is stored first and the copy replaced after it, so a store
 * that throws leaves the copy as it was. The log is not held in memory; it is reached through a
 * shared table, where rows are appended, or changed in place by their index. append_log and
 * update_log convert between LogRow and the file by field name, while replace_log_field copies the
 * bytes of a single field.
 */
#include "tray/tables.h"

#include "platform/files.h"

namespace varo {
namespace {

// Only the name is stored. The lengths come from request_periods, so a name edited in the file
// does not alter how often a site is asked.
struct PeriodName {
    QString name;

    static void fields(dbf::Fields& row, PeriodName& period) { row.text("name", period.name, 10); }
};

// The one list of the log's counts: creating, writing and reading the log all loop over it, and
// its order is the order of the columns in a new file.
constexpr std::array<std::pair<const char*, std::optional<int> LogRow::*>, 8> log_counts{{
    {"sms_files", &LogRow::sms_files},
    {"ftp_files", &LogRow::ftp_files},
    {"n_new", &LogRow::n_new},
    {"n_mnf", &LogRow::n_mnf},
    {"n_fnf", &LogRow::n_fnf},
    {"n_dup", &LogRow::n_dup},
    {"n_uok", &LogRow::n_uok},
    {"n_unknown", &LogRow::n_unknown},
}};

// Used only when a new log is made; an existing file keeps the structure it has.
dbf::Structure log_structure() {
    dbf::Structure structure;
    structure.add("scan_dt", dbf::Type::date_time);
    structure.add("scan_fin", dbf::Type::date_time);
    for (const auto& [name, member] : log_counts)
        structure.add(name, dbf::Type::number, 8);
    structure.add("comment", dbf::Type::text, LogRow::comment_width);
    return structure;
}

/// A field that the file lacks is passed over, so that a log made by another version still serves.
void write_log_row(const dbf::Structure& structure, dbf::Row row, const LogRow& log) {
    const auto set = [&](const char* name, const auto& apply) {
        if (const dbf::Field* field = structure.find(name))
            apply(*field);
    };
    set("scan_dt", [&](const dbf::Field& field) { field.set_time(row, log.scan_dt); });
    set("scan_fin", [&](const dbf::Field& field) { field.set_time(row, log.scan_fin); });
    for (const auto& entry : log_counts)
        set(entry.first, [&](const dbf::Field& field) {
            // A missing count is written as empty, not as 0, because read_log_row tells the two
            // apart.
            if (const std::optional<int>& count = log.*entry.second)
                field.set_number(row, *count);
            else
                field.set_bytes(row, {});
        });
    set("comment", [&](const dbf::Field& field) { field.set_bytes(row, to_logger_bytes(log.comment)); });
}

LogRow read_log_row(const dbf::Structure& structure, dbf::ConstRow row) {
    LogRow log;
    if (const dbf::Field* field = structure.find("scan_dt"))
        log.scan_dt = field->time(row);
    if (const dbf::Field* field = structure.find("scan_fin"))
        log.scan_fin = field->time(row);
    // The raw bytes are looked at before the number: a field holding "0" gives 0, while one of
    // blanks leaves the member without a value.
    for (const auto& [name, member] : log_counts)
        if (const dbf::Field* field = structure.find(name);
            field && !QByteArrayView(row.data() + field->offset, field->width).trimmed().isEmpty())
            log.*member = static_cast<int>(field->number(row));
    if (const dbf::Field* field = structure.find("comment"))
        log.comment = from_logger_bytes(trimmed_field(field->bytes(row)));
    return log;
}

QString path_of(const QDir& folder, const char* table) {
    return folder.filePath(QString(table) + ".dbf");
}

// An existing file is left alone whatever it holds; the rows serve only as the first content of a
// new one.
template <class Record> void make_unless_there(const QDir& folder, const char* table, std::vector<Record> rows = {}) {
    if (!QFile::exists(path_of(folder, table)))
        dbf::store_records(path_of(folder, table), rows);
}

// Makes the sample table and all the other tables as well as the log, so it has to run before
// anything is loaded from the folder.
std::unique_ptr<dbf::SharedTable> prepared_log(const QDir& folder) {
    // A new options table starts with one row of defaults, while the site tables start empty.
    make_unless_there<JexOptions>(folder, "varo_jex_options", {JexOptions{}});
    make_unless_there<FtpSite>(folder, "varo_jex_ftp_sites");
    make_unless_there<SmsSite>(folder, "varo_jex_sms_sites");
    std::vector<PeriodName> periods;
    periods.reserve(std::size(request_periods));
    for (const RequestPeriod& period : request_periods)
        periods.push_back({period.name});
    make_unless_there<PeriodName>(folder, "varo_jex_period", periods);
    if (!QFile::exists(path_of(folder, "varo_jex_log")))
        dbf::Table(log_structure()).store(path_of(folder, "varo_jex_log"));
    SampleTable::create_if_missing(folder);
    return std::make_unique<dbf::SharedTable>(path_of(folder, "varo_jex_log"));
}

} // namespace

void JexOptions::fields(dbf::Fields& row, JexOptions& options) {
    row.number("scan_time", options.scan_time, 3);
    row.logical("ftp", options.ftp);
    row.logical("sms", options.sms);
}

// The 200 characters of pass limit the sealed text, which is what is stored, and not the password
// as typed.
void FtpSite::fields(dbf::Fields& row, FtpSite& site) {
    row.text("url", site.url, 80);
    row.text("user", site.user, 40);
    row.text("pass", site.pass, 200);
}

// The period column holds the code from 1 to 13, not a length of time.
void SmsSite::fields(dbf::Fields& row, SmsSite& site) {
    row.text("name", site.name, 30);
    row.text("phone", site.phone, 20);
    row.number("period", site.period, 3);
    row.number("number", site.number, 6);
    row.time("last_sms", site.last_sms);
}

// Members are initialised in the order of their declaration, so prepared_log has made the files
// before samples_ is constructed and before the loads in the body.
TrayTables::TrayTables(const QDir& working_folder)
    : folder_(working_folder), log_(prepared_log(working_folder)), samples_(working_folder) {
    const std::vector<JexOptions> options = dbf::load_records<JexOptions>(path_of(folder_, "varo_jex_options"));
    // Only the first row counts, and a table without rows gives the defaults.
    options_ = options.empty() ? JexOptions{} : options.front();
    // A file edited by hand may hold any number: 75 becomes 60 and -5 becomes 0, in memory only.
    options_.scan_time = std::clamp(options_.scan_time, 0, 60);
    ftp_sites_ = dbf::load_records<FtpSite>(path_of(folder_, "varo_jex_ftp_sites"));
    sms_sites_ = dbf::load_records<SmsSite>(path_of(folder_, "varo_jex_sms_sites"));
    for (const PeriodName& period : dbf::load_records<PeriodName>(path_of(folder_, "varo_jex_period")))
        period_names_ << period.name;
}

void TrayTables::set_options(const JexOptions& options) {
    dbf::store_records(path_of(folder_, "varo_jex_options"), std::vector{options});
    options_ = options;
}

void TrayTables::set_ftp_sites(const std::vector<FtpSite>& sites) {
    dbf::store_records(path_of(folder_, "varo_jex_ftp_sites"), sites);
    ftp_sites_ = sites;
}

// Replaces the list that sms_sites() refers to, so a reference to one of its elements must not be
// kept across this call.
void TrayTables::set_sms_sites(const std::vector<SmsSite>& sites) {
    dbf::store_records(path_of(folder_, "varo_jex_sms_sites"), sites);
    sms_sites_ = sites;
}

// The row is built in a temporary table with the file's own structure, so that its layout matches
// even when the file lacks some fields.
qint64 TrayTables::append_log(const LogRow& row) {
    dbf::Table rows(log_->structure());
    write_log_row(rows.structure(), rows.append_row(), row);
    return log_->append_placed(rows);
}

// The row is read, changed and written back within one update, so the callback starts from what
// the file holds now and needs to set only the members it means to change.
void TrayTables::update_log(qint64 index, const std::function<void(LogRow&)>& change) {
    const qint64 indexes[] = {index};
    log_->update(indexes, [&](dbf::Row row, qint64) {
        LogRow log = read_log_row(log_->structure(), row);
        change(log);
        write_log_row(log_->structure(), row, log);
    });
}

// Bytes are copied as they are, so type and width must agree: a field 8 wide in the window is
// refused if the file has it 10 wide. The position may differ, since each side uses its own field
// description.
bool TrayTables::replace_log_field(qint64 index, const dbf::Field& field, dbf::ConstRow edited) {
    const dbf::Field* stored = log_->structure().find(field.name);
    if (!stored || stored->type != field.type || stored->width != field.width)
        return false;
    const qint64 indexes[] = {index};
    log_->update(indexes, [&](dbf::Row row, qint64) { stored->set_bytes(row, field.bytes(edited)); });
    return true;
}

// Reads the file at each call, so the result is a snapshot that later appends do not change.
std::vector<LogRow> TrayTables::log() {
    std::vector<LogRow> rows;
    log_->for_each_row([&](dbf::ConstRow row, qint64) { rows.push_back(read_log_row(log_->structure(), row)); });
    return rows;
}

QString TrayTables::log_path() const {
    return path_of(folder_, "varo_jex_log");
}

} // namespace varo
