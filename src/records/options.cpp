/*
 * Maps the options record to its table and keeps the copy in memory equal to the one on disk.
 * OptionsTable reads the record once; update() then applies a change to a copy, stores it if its
 * encoded form differs, and adopts it after the store has succeeded.
 */
#include "records/options.h"

#include "platform/files.h"
#include "platform/passwords.h"
#include "platform/settings.h"
#include "records/table_names.h"

namespace varo {
namespace {

/// How the fields of each login begin, and its keys in varo2.ini.
constexpr std::array<const char*, 4> roles{"owner", "op", "tech", "manf"};

// Serves reading and writing alike: the path is turned into its stored form, offered to the row,
// and turned back from whatever the row left there. Each UTF-8 byte becomes one character, so "ü"
// takes two of the field's width.
void path_field(dbf::Fields& row, QByteArrayView name, QString& path) {
    QString stored = from_logger_bytes(path.toUtf8());
    row.text(name, stored, Options::path_width);
    path = QString::fromUtf8(to_logger_bytes(stored));
}

} // namespace

void Options::fields(dbf::Fields& row, Options& options) {
    row.number("conn_type", options.conn_type, 1);
    row.number("commport", options.commport, 3);
    row.number("baud", options.baud, 1);
    row.number("dateformat", options.dateformat, 1);
    row.number("timeformat", options.timeformat, 1);
    path_field(row, "datapath", options.datapath);
    path_field(row, "exportpath", options.exportpath);
    row.logical("new_update", options.new_update);
    row.number("accesslev", options.accesslev, 1);
    // Index 0 is "owner", which Options::login() reaches with level 2. The order of `roles` must
    // therefore follow AccessLevel, or logins would change places.
    for (std::size_t index = 0; index < roles.size(); ++index) {
        row.text(QByteArray(roles[index]) + "name", options.logins[index].name, Login::name_width);
        row.text(QByteArray(roles[index]) + "pass", options.logins[index].password_hash, password_hash_width);
    }
    row.text("rpthead1", options.rpthead1, heading_width);
    row.text("rpthead2", options.rpthead2, heading_width);
    row.text("graphhead", options.graphhead, heading_width);
    row.number("gphloginfo", options.gphloginfo, 1);
    for (int number = 1; int& colour : options.graphcol)
        row.number("graphcol" + QByteArray::number(number++), colour, 8);
    row.logical("graphcolbg", options.graphcolbg);
    row.logical("graphhispd", options.graphhispd);
}

// Changes this object alone and writes nothing to disk.
void Options::reset_access(const Settings& settings) {
    for (std::size_t index = 0; index < roles.size(); ++index) {
        const QString key = QString("access/") + roles[index];
        logins[index] = {settings.value(key + "name").trimmed().toUpper(), hash_password(settings.value(key + "pass"))};
    }
    accesslev = static_cast<int>(AccessLevel::user);
}

OptionsTable::OptionsTable(const QDir& folder, Prompter& prompter) : folder_(folder), prompter_(prompter) {
    const QString path = table_path(folder, "options");
    const auto records = dbf::load_records<Options>(path);
    // front() needs a record. Further records are ignored here, and the next store leaves them
    // out.
    if (records.empty())
        throw FileError(FileError::Kind::damaged, path, "it holds no record");
    options_ = records.front();
}

bool OptionsTable::update(const std::function<void(Options&)>& change) {
    Options changed = options_;
    change(changed);
    const dbf::Layout<Options> layout;
    const dbf::Table table = layout.table({changed});
    // Compares the encoded tables, so a change that leaves no trace in the stored fields counts as
    // success without a write.
    return table == layout.table({options_}) || attempt(prompter_, [&] {
               table.store(table_path(folder_, "options"));
               // Reached only when store() has not thrown. Decoding the stored table gives memory
               // the same values that a reload would.
               options_ = layout.records(table).front();
           });
}

} // namespace varo
