/*
 * Brings the tables found in the folder "update" into the working folder, either by plain copying
 * or by merging them with the user's rows. Both entry functions handle the dataset table first,
 * then go through the other tables one at a time, and delete an update file once it has been dealt
 * with. Each table has its own attempt(), so a failure is told, leaves that update file in place
 * for another run and does not hold up the tables after it. The result is false as soon as one
 * table failed. The merge form also closes the wait window and offers the driver installer at its
 * end.
 */
#include "older/maintenance/table_installer.h"

#include "platform/dbf/table.h"
#include "platform/files.h"
#include "platform/prompter.h"
#include "records/options.h"
#include "records/table_names.h"
#include "widgets/labels.h"

#include <QCloseEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>

namespace varo::older {
namespace {

/// Copies a file over another in one step, or throws.
void copy_over(const QString& from, const QString& to) {
    // The source is read completely before the target is touched, so an unreadable source leaves
    // the target as it was.
    replace_file(to, read_file(from));
}

/// Deletes a file, or throws.
void remove_file(const QString& path) {
    // A file that is not there counts as deleted, so callers need not ask first, for instance for
    // an index that the update did not bring.
    if (QFile::exists(path) && !QFile::remove(path))
        throw FileError(FileError::Kind::unwritable, path, "it could not be deleted");
}

// Builds the paths of one table in both folders, so that "location" gives location.dbf in the
// working folder and in the update folder. The extension is passed with its dot.
struct Folders {
    QDir working;
    QDir update;

    QString working_file(const QString& table, const QString& extension = ".dbf") const {
        return working.filePath(table + extension);
    }
    QString update_file(const QString& table, const QString& extension = ".dbf") const {
        return update.filePath(table + extension);
    }
};

// The working dataset table is replaced outright, without a backup or a merge. An update without
// this table counts as success.
bool install_dataset(const Folders& folders, Prompter& prompter) {
    if (!QFile::exists(folders.update_file("dataset")))
        return true;
    return attempt(prompter, [&] {
        copy_over(folders.update_file("dataset"), folders.working_file("dataset"));
        // The index goes with its table where the update has one; a table without it needs none.
        if (QFile::exists(folders.update_file("dataset", ".cdx")))
            copy_over(folders.update_file("dataset", ".cdx"), folders.working_file("dataset", ".cdx"));
        // Both deletions come after both copies, so a copy that fails leaves the table and its
        // index together in the update folder.
        remove_file(folders.update_file("dataset"));
        remove_file(folders.update_file("dataset", ".cdx"));
    });
}

/// Copies a missing table in; a table that the working folder has stays whole.
bool install_if_missing(const Folders& folders, const QString& table, Prompter& prompter) {
    if (!QFile::exists(folders.update_file(table)))
        return true;
    return attempt(prompter, [&] {
        // The update's file is removed whether it was copied or not, so a table that the user
        // keeps does not turn up again at the next run.
        if (!QFile::exists(folders.working_file(table)))
            copy_over(folders.update_file(table), folders.working_file(table));
        remove_file(folders.update_file(table));
    });
}

/// Puts the update's table in place of the user's, with the user's rows appended, and keeps the user's as a backup.
dbf::Table merged(const Folders& folders, const QString& table) {
    // Starting from the update's table gives the result the update's structure and puts its rows
    // first. without_duplicate_keys() builds on that order.
    dbf::Table result = dbf::Table::load(folders.update_file(table));
    if (QFile::exists(folders.working_file(table))) {
        // The backup has to exist before the caller stores the result, because that overwrites the
        // working table. A backup from an earlier merge is replaced.
        copy_over(folders.working_file(table), folders.working_file(table, ".backup"));
        result.append_from(dbf::Table::load(folders.working_file(table, ".backup")));
    }
    return result;
}

/// Each row in turn deletes the first other row that has its key, so that of two rows the first stays.
dbf::Table without_duplicate_keys(const dbf::Table& table) {
    // Only a table with a field "sync" can be checked; one without it comes back unchanged.
    const dbf::Field* key = table.structure().find("sync");
    if (!key)
        return table;
    // Rows are marked first and left out later, so row numbers stay valid during the search. After
    // a merge, an update row 0 and a user's row 5 with the same key leave row 0. With three equal
    // rows 0, 1 and 2, row 0 marks row 1, row 1 is skipped, and row 2 finds row 0 and marks it, so
    // row 2 remains.
    std::vector<bool> deleted(table.row_count());
    for (qint64 row = 0; row < table.row_count(); ++row) {
        if (deleted[row])
            continue;
        // Keys are compared as the raw bytes of the field, so a difference in case or padding
        // makes two keys different.
        const QByteArrayView mine = key->bytes(table.row(row));
        for (qint64 other = 0; other < table.row_count(); ++other)
            if (other != row && !deleted[other] && key->bytes(table.row(other)) == mine) {
                deleted[other] = true;
                break;
            }
    }
    // The kept rows are copied byte for byte, which works because the new table has the same
    // structure and so the same row length.
    dbf::Table kept(table.structure());
    for (qint64 row = 0; row < table.row_count(); ++row)
        if (!deleted[row]) {
            const dbf::ConstRow source = table.row(row);
            const dbf::Row target = kept.append_row();
            std::copy(source.begin(), source.end(), target.begin());
        }
    return kept;
}

} // namespace

// The dataset table has to stay first: varo2_data_update() skips the first entry with mid(1),
// having installed that table by its own rule.
const QStringList& update_tables() {
    static const QStringList tables{"dataset",
                                    "location",
                                    "master1",
                                    "master1reset",
                                    "master2",
                                    "master2reset",
                                    "master3",
                                    "master3reset",
                                    "options",
                                    "project",
                                    "report_template",
                                    "dataset_update",
                                    "ftp_sms_history",
                                    "varo_jex_ftp_sites",
                                    "varo_jex_options",
                                    "varo_jex_log",
                                    "varo_jex_sms_sites",
                                    "con_trigger",
                                    "files_to_export"};
    return tables;
}

UpdateWindow::UpdateWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("update");
    setWindowTitle("Download");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(24, 18, 24, 18);
    const auto picture = [this](QStyle::StandardPixmap kind) {
        auto* label = new QLabel;
        label->setPixmap(style()->standardIcon(kind).pixmap(48, 48));
        return label;
    };
    row->addWidget(picture(QStyle::SP_ComputerIcon));
    row->addWidget(plain_label("Updating Data Files - Please Wait"));
    row->addWidget(picture(QStyle::SP_ArrowForward));
}

// An ignored close event leaves the window open, so a close request from the user or the system
// has no effect until close_update_window() has set the flag.
void UpdateWindow::closeEvent(QCloseEvent* event) {
    if (!may_close_)
        event->ignore();
}

// Escape is swallowed here; other keys get their usual handling.
void UpdateWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape)
        QWidget::keyPressEvent(event);
}

// The flag has to be set before close(), which calls closeEvent() at once and would otherwise be
// refused.
void close_update_window(UpdateWindow& window) {
    window.may_close_ = true;
    window.close();
}

bool varo2_data_update(const QDir& working_folder, Prompter& prompter) {
    const Folders folders{working_folder, working_folder.filePath("update")};
    bool all = install_dataset(folders, prompter);
    // The install call stands to the left of &&, so it runs even when an earlier table has failed.
    // With the operands swapped, the first failure would skip the rest.
    for (const QString& table : update_tables().mid(1))
        all = install_if_missing(folders, table, prompter) && all;
    return all;
}

bool varo2_data_update_merge(const QDir& working_folder, const Settings& settings, Prompter& prompter,
                             UpdateWindow* window, const std::function<void(const QString&)>& run_and_wait) {
    const Folders folders{working_folder, working_folder.filePath("update")};
    bool all = install_dataset(folders, prompter);
    // A table that the update does not bring is left alone and does not change the result.
    const auto merge = [&](const QString& table, bool deduplicate) {
        if (!QFile::exists(folders.update_file(table)))
            return;
        all = attempt(prompter,
                      [&] {
                          // The merged table is stored over the user's before the update's file
                          // goes, so a failure in loading or storing keeps the update's file.
                          const dbf::Table result = merged(folders, table);
                          (deduplicate ? without_duplicate_keys(result) : result).store(folders.working_file(table));
                          remove_file(folders.update_file(table));
                      }) &&
              all;
    };
    // These tables keep all rows of both sides, even equal ones.
    for (const char* table : {"location", "project", "report_template", "varo_jex_log"})
        merge(table, false);
    // In these tables the update and the user may hold rows with the same key. The update's rows
    // stand first, so of such a pair the update's row stays.
    for (const char* table : {"master1", "master1reset", "master2", "master2reset", "master3", "master3reset"})
        merge(table, true);
    if (QFile::exists(folders.update_file("options"))) {
        all = attempt(prompter,
                      [&] {
                          // Where the user has options, only the structure of the update's table
                          // is used and its own rows are not taken over. Where the user has none,
                          // the update's table is copied in as it is.
                          if (QFile::exists(folders.working_file("options"))) {
                              copy_over(folders.working_file("options"), folders.working_file("options", ".backup"));
                              const dbf::Table update = dbf::Table::load(folders.update_file("options"));
                              dbf::Table result(update.structure());
                              result.append_from(dbf::Table::load(folders.working_file("options", ".backup")));
                              const dbf::Layout<Options> layout;
                              // The rows are decoded, changed and written back into the table they
                              // came from. rows[row] belongs to result.row(row), so nothing may be
                              // added, removed or sorted between the two loops.
                              std::vector<Options> rows = layout.records(result);
                              for (Options& options : rows)
                                  options.reset_access(settings);
                              const dbf::Binding binding = layout.bind(result.structure());
                              for (qint64 row = 0; row < result.row_count(); ++row)
                                  layout.write(binding, result.row(row), rows[row]);
                              result.store(folders.working_file("options"));
                          } else
                              copy_over(folders.update_file("options"), folders.working_file("options"));
                          remove_file(folders.update_file("options"));
                      }) &&
              all;
    }
    // These tables are not merged: the update's copy goes in only where the user has none.
    for (const char* table : {"dataset_update", "ftp_sms_history", "varo_jex_ftp_sites", "varo_jex_options",
                              "varo_jex_sms_sites", "con_trigger", "files_to_export"})
        all = install_if_missing(folders, table, prompter) && all;
    // The wait window stays on top of others and refuses to be closed by hand, so it has to go
    // before the question below appears. A null window is allowed.
    if (window)
        close_update_window(*window);
    // The question is asked even when no runner was given; the check behind it avoids calling an
    // empty std::function, which would throw. The answer has no influence on the result.
    if (prompter.ask({.text = "Do you want to Install/Update the USB Drivers\nfor your USB Download Cable",
                      .title = "Install/Update USB Driver",
                      .icon = Icon::question,
                      .buttons = Buttons::yes_no}) &&
        run_and_wait)
        run_and_wait(working_folder.filePath("CDM21216_Setup.exe"));
    return all;
}

} // namespace varo::older
