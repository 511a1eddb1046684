/*
 * Brings the program from a folder to a set of open tables, and writes the backups when it closes.
 * claim_working_folder keeps a second instance out of the folder. varomod_init makes or repairs
 * the tables, restores after an update, opens them and then tidies up the working table, the
 * record sets and scratch files, in that order. A null result from either tells the caller not to
 * go on.
 */
#include "startup/startup.h"

#include "platform/files.h"
#include "platform/processes.h"
#include "platform/prompter.h"
#include "platform/usb_driver.h"
#include "records/datasets/dataset_file.h"
#include "records/table_names.h"
#include "startup/table_care.h"

#include <QSet>

namespace varo {
namespace {

void offer_usb_driver(const QDir& folder, Prompter& prompter) {
    const QString title = "Install/Update USB Driver";
    if (!prompter.ask({.text = "Do you want to Install/Update the USB Drivers\nfor your USB Download Cable",
                       .title = title,
                       .icon = Icon::question,
                       .buttons = Buttons::yes_no}))
        return;
    // The installer is looked for in the program's folder. Without it the user is told what the
    // cable requires, and an empty reason from run_program means that it was started.
    const QString installer = folder.absoluteFilePath("CDM21216_Setup.exe");
    if (!QFile::exists(installer))
        prompter.tell({cable_requirements(), title, Icon::information});
    else if (const QString reason = run_program(installer); !reason.isEmpty())
        prompter.tell({"The installer " + installer + " could not be started: " + reason, title, Icon::stop});
}

/// The rows of the last run are not needed: a dataset comes into view from its own file.
void check_working_table(Tables& tables, Prompter& prompter) {
    QFile file(table_path(tables.folder, "dataset"));
    if (!file.exists()) {
        attempt(prompter, [&] { write_dataset(file.fileName(), Dataset{}); });
        return;
    }
    try {
        // Only the header is read, which is enough to tell whether the file can be opened as a
        // table. A failure in either step leads to the repair.
        open_file(file, QIODevice::ReadOnly);
        dbf::Header::read(file, file.fileName());
    } catch (const FileError&) {
        tables.datasets.fix_dataset();
    }
}

void delete_scratch_tables(const Tables& tables) {
    // A record set's own file may also match temp*.dbf. The names in use are gathered first, so
    // that the loop below spares them.
    QSet<QString> datasets;
    for (const RecordSet& set : tables.record_sets.all())
        datasets += QFileInfo(tables.datasets.path_of(set)).fileName();
    for (const QString& name : tables.folder.entryList({"temp*.dbf"}, QDir::Files))
        if (!datasets.contains(name))
            QFile::remove(tables.folder.filePath(name));
}

} // namespace

std::unique_ptr<InstanceLock> claim_working_folder(const QDir& folder, Prompter& prompter) {
    auto lock = std::make_unique<InstanceLock>(folder, "varo2");
    if (lock->is_only_instance())
        return lock;
    prompter.tell({"Varo2 is already running in the folder\n" + QDir::toNativeSeparators(folder.absolutePath()),
                   "Varo2 is already running", Icon::warning});
    return nullptr;
}

std::unique_ptr<Tables> varomod_init(const QDir& folder, const Settings& settings, const Clock& clock,
                                     StatusLine& status, Prompter& prompter) {
    std::unique_ptr<Tables> tables;
    bool locations_lost = false;
    const bool opened = attempt(prompter, [&] {
        // The tables are made and repaired before Tables opens them, and the restore comes in
        // between. Opened earlier, Tables would meet files that are still missing or about to be
        // replaced.
        TableCare care(folder, settings, prompter);
        care.make_and_repair();
        // Noted here because care is gone once this block ends, while the count can only be made
        // with the tables open.
        locations_lost = care.is_made_afresh("location");
        if (OptionsTable(folder, prompter).get().new_update) {
            offer_usb_driver(folder, prompter);
            // The tables are sound as they stand, so a restore that fails need not keep the program from starting.
            attempt(prompter, [&] { care.restore_after_update(); });
        }
        tables = std::make_unique<Tables>(folder, clock, status, prompter);
    });
    if (!opened)
        return nullptr;
    check_working_table(*tables, prompter);
    tables->datasets.purge_masters_of_nonexistant_files();
    // Without a backup the list of locations is counted again from the record sets.
    if (locations_lost)
        tables->locations.make_location_file();
    // Comes after the purge, so the files to spare are taken from the record sets that remain.
    delete_scratch_tables(*tables);
    return tables;
}

// The rows in view are written to the working table in a step of their own, after the backups.
void backup_on_close(const Tables& tables, const Settings& settings, Prompter& prompter) {
    TableCare(tables.folder, settings, prompter).write_backups();
    attempt(prompter, [&] { write_dataset(table_path(tables.folder, "dataset"), *tables.view.rows()); });
}

// The presence of the file decides; its content is not read.
bool developer_keys_wanted(const QDir& folder) {
    return folder.exists("diagnostic.on");
}

} // namespace varo
