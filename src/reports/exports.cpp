/*
 * Gives the export sheet its file, a workbook or a CSV file, under a name built from the dataset's
 * description. Both writers hand their output object to write_export_sheet() and turn a stop by
 * the progress callback into false, while a FileError goes on to the caller. The unattended export
 * builds on export_csv() and ends such an error itself, as text on the status line.
 */
#include "reports/exports.h"

#include "platform/clock.h"
#include "platform/files.h"
#include "records/options.h"
#include "records/status_line.h"
#include "records/table_names.h"
#include "startup/tables.h"

namespace varo {

QString export_base_name(const QString& descript) {
    return safe_file_name(QString(export_sheet_name) + u' ' + descript.trimmed());
}

QString free_workbook_path(const QDir& folder, const QString& descript, const QString& kind) {
    const QString base = safe_file_name(kind + u' ' + descript.trimmed());
    QString path = folder.filePath(base + ".xlsx");
    for (int version = 2; QFile::exists(path); ++version)
        path = folder.filePath(base + " Ver" + QString::number(version) + ".xlsx");
    return path;
}

bool export_workbook(const DatasetSnapshot& dataset, const ExportHeadings& headings, const RowOrder& rows,
                     const QString& path, const ExportProgress& progress, int sheet_rows,
                     const HeadingsWritten& headings_written) {
    WorkbookWriter book(path);
    WorkbookSheets sheets(book, sheet_rows);
    // Leaving before close() is what keeps a stopped export from appearing at the path.
    if (!write_export_sheet(dataset, headings, rows, sheets, progress, headings_written))
        return false;
    book.close();
    return true;
}

bool export_csv(const DatasetSnapshot& dataset, const ExportHeadings& headings, const RowOrder& rows,
                const QString& path, const ExportProgress& progress) {
    // Thrown out of the callback, since a normal return would let replace_file() put the
    // unfinished file in place. The type is local, so the handler below catches nothing but a
    // stop.
    struct Stopped {};
    try {
        replace_file(path, [&](QFileDevice& file) {
            CsvSheet sheet(file, export_used_columns(dataset));
            if (!write_export_sheet(dataset, headings, rows, sheet, progress))
                throw Stopped{};
            // The sheet still holds its last line back at this point.
            sheet.finish();
        });
    } catch (const Stopped&) {
        return false;
    }
    return true;
}

bool auto_export(const DatasetSnapshot& dataset, const Lookups& lookups, const OptionsTable& options,
                 StatusLine& status, Clock& clock) {
    status.disp_line("Exporting...");
    DatasetSnapshot whole = dataset;
    // Only the copy loses its filter, so every row is written and the caller's dataset keeps its
    // range.
    whole.filter.reset();
    const QString path = options.export_folder().filePath(export_base_name(whole.set.descript) + ".csv");
    try {
        if (!QFileInfo(options.export_folder().path()).isDir())
            throw FileError(FileError::Kind::unwritable, path,
                            "the folder " + options.export_folder().path() + " does not exist");
        // The callback never asks for a stop, so the returned bool has nothing to tell; failures
        // arrive as exceptions.
        export_csv(whole, export_headings(whole.set, lookups, options.get()), whole.in_time_order(Rows::all), path,
                   [&](int, int) {
                       clock.let_events_run();
                       return true;
                   });
    } catch (const FileError& error) {
        status.disp_line(error.message());
        return false;
    }
    return true;
}

bool auto_export(const Tables& tables, StatusLine& status, Clock& clock) {
    return auto_export(tables.view.snapshot(), tables.lookups, tables.options, status, clock);
}

} // namespace varo
