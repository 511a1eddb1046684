/*
 * Checks each delivered table by loading it, and replaces a missing or damaged one with its backup
 * or, failing that, with what make() gives. load_sound() is the one test of soundness, used on
 * working tables and backups alike. backup_of() turns a failed test into "no backup", so repair,
 * restore and write_backups() need not tell a missing backup from an unreadable one.
 */
#include "startup/table_care.h"

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/prompter.h"
#include "records/options.h"
#include "records/table_names.h"

namespace varo {
namespace {

dbf::Table load_sound(const QString& name, const QString& path) {
    dbf::Table table = dbf::Table::load(path);
    // restore_after_update() takes the first options record without asking whether there is one;
    // this refusal is what lets it.
    if (name == u"options" && table.row_count() == 0)
        throw FileError(FileError::Kind::damaged, path, "it holds no record");
    if (name.startsWith(u"master") && !table.structure().find("sync"))
        throw FileError(FileError::Kind::damaged, path, "it has no key field");
    return table;
}

} // namespace

TableCare::TableCare(const QDir& folder, const Settings& settings, Prompter& prompter)
    : folder_(folder), settings_(settings), prompter_(prompter), tables_(delivered_tables(folder, settings)) {}

std::optional<dbf::Table> TableCare::backup_of(const DeliveredTable& table) const {
    try {
        if (const QString path = backup_path(folder_, table.name); table.backed_up && QFile::exists(path))
            return load_sound(table.name, path);
    } catch (const FileError&) {
        // A backup is a second copy; one that cannot be read is as good as none.
    }
    return std::nullopt;
}

void TableCare::make_and_repair() {
    for (const DeliveredTable& table : tables_) {
        const QString path = table_path(folder_, table.name);
        if (!QFile::exists(path)) {
            if (backup_of(table)) {
                repair(table, "The file " + QDir::toNativeSeparators(path) + " is missing.");
            } else {
                table.make().store(path);
                made_afresh_ << table.name;
            }
            continue;
        }
        try {
            load_sound(table.name, path);
        } catch (const FileError& error) {
            // Just a damaged table is replaced. A file that could not be read for another reason
            // may hold good rows, so the error goes to the caller and the file stays where it is.
            if (error.kind() != FileError::Kind::damaged)
                throw;
            // Set aside before repair(), which stores the new table under this same path.
            const QString kept = QFileInfo(set_aside(path)).fileName();
            repair(table, error.message() + ".\nIt has been kept as " + kept + ".");
        }
    }
}

void TableCare::repair(const DeliveredTable& table, const QString& problem) {
    const std::optional<dbf::Table> backup = backup_of(table);
    (backup ? *backup : table.make()).store(table_path(folder_, table.name));
    // A table brought back from its backup does not count as made afresh.
    if (!backup)
        made_afresh_ << table.name;
    if (table.name == u"location")
        prompter_.tell(
            {"Location file corrupt. Fixing Location dataset", "Fixing Location File", Icon::information, 1s});
    else
        prompter_.tell({problem + "\n\n" +
                            (backup ? "The table has been restored from the backup of the last orderly close."
                             : table.backed_up ? "There is no backup, so the table has been started afresh."
                                               : "The table has been made again as it was delivered."),
                        "Table Repaired", Icon::warning});
}

void TableCare::restore_after_update() {
    std::optional<dbf::Table> options_backup;
    for (const DeliveredTable& table : tables_)
        if (table.name == u"options")
            options_backup = backup_of(table);
        else if (const auto backup = backup_of(table))
            restore(table, *backup);

    // The options come last, because they clear the first-run flag.
    if (options_backup) {
        // An error in the loop above leaves the method before this point, so the first-run flag on
        // the disk then stays as it was.
        Options options = dbf::Layout<Options>().records(*options_backup).front();
        options.reset_access(settings_);
        options.new_update = false;
        dbf::store_records<Options>(table_path(folder_, "options"), {options});
    }
}

void TableCare::restore(const DeliveredTable& table, const dbf::Table& backup) {
    // The table is emptied first: what it holds now is the install's, and the backup is the user's whole table.
    dbf::Table restored(table.make().structure());
    restored.append_from(backup);
    restored.store(table_path(folder_, table.name));
}

void TableCare::write_backups() {
    // One failure is told, not one for each table; the others are still tried.
    std::optional<FileError> failure;
    for (const DeliveredTable& table : tables_)
        try {
            if (!table.backed_up)
                continue;
            const dbf::Table content = load_sound(table.name, table_path(folder_, table.name));
            // An empty working table does not overwrite a backup that has rows: with 0 rows here
            // and 40 in the backup, the 40 stay. With 3 rows here the backup is not looked at and
            // is replaced.
            const auto earlier = content.row_count() == 0 ? backup_of(table) : std::nullopt;
            if (!earlier || earlier->row_count() == 0)
                content.store(backup_path(folder_, table.name));
        } catch (const FileError& error) {
            // value_or() keeps the first error: once one is held, later ones are dropped.
            failure = failure.value_or(error);
        }
    if (failure)
        tell_failure(prompter_, *failure);
}

} // namespace varo
