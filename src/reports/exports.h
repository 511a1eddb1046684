// Writing a dataset's export sheet into a workbook or a CSV file, and the unattended export after each import.
#pragma once

#include "reports/export_sheet.h"

#include <QDir>

namespace varo {

class Clock;
class OptionsTable;
class StatusLine;
struct Tables;

/// "Varo2 Export to Excel " and the dataset's name, made safe for a file name.
QString export_base_name(const QString& descript);

/// The first of NAME.xlsx, NAME Ver2.xlsx, NAME Ver3.xlsx ... that does not exist in the folder, NAME being `kind`, a
/// blank and the dataset's name, made safe for a file name.
QString free_workbook_path(const QDir& folder, const QString& descript, const QString& kind = export_sheet_name);

/// Nothing is left at `path` when it is stopped. A file that cannot be written throws a FileError.
bool export_workbook(const DatasetSnapshot& dataset, const ExportHeadings& headings, const RowOrder& rows,
                     const QString& path, const ExportProgress& progress = {},
                     int sheet_rows = WorkbookWriter::sheet_rows, const HeadingsWritten& headings_written = {});

/// Replaces the file in one step; a stop leaves the old one. A file that cannot be written throws a FileError.
bool export_csv(const DatasetSnapshot& dataset, const ExportHeadings& headings, const RowOrder& rows,
                const QString& path, const ExportProgress& progress = {});

/// Writes every row of the dataset, in time order, over NAME.csv in the export folder, with no window and no
/// question. It lets events run every 50 rows and nothing stops it. "Exporting..." stays on the status line, or the
/// reason why the file could not be written replaces it. Returns whether the file was written.
bool auto_export(const DatasetSnapshot& dataset, const Lookups& lookups, const OptionsTable& options,
                 StatusLine& status, Clock& clock);

/// The same for the dataset in view, which the import of the tray program's data has just loaded.
bool auto_export(const Tables& tables, StatusLine& status, Clock& clock);

} // namespace varo
