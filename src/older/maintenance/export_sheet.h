// The worksheet of the older exports: the logger's details, a column per logged output and a row per dataset row,
// written as an xlsx workbook.
#pragma once

#include "records/channel_maps.h"
#include "records/datasets/dataset.h"

#include <QDir>

#include <functional>

namespace varo::older {

/// What goes into one cell: nothing, a number, a date-time or a text.
struct SheetCell {
    enum class Kind { empty, number, time, text } kind = Kind::empty;
    double number = 0;
    LoggerTime time;
    QString text;
};

/// The contents and formats of the sheet, as plain values.
struct ExportSheet {
    /// The cells of each row, from row 1 and column A.
    std::vector<std::vector<SheetCell>> rows;
    /// Empty when the date and time settings give none.
    QString date_format;
    /// The number format of each output column, from column C.
    QStringList output_formats;
    /// The last row that the sheet's font covers.
    int row_limit = 0;
};

/// The number format of an output with that many decimals.
QString decimals_format(int decimals);

/// The heading rows 1 to 12 of the sheet.
std::vector<std::vector<SheetCell>> export_headings(const RecordSet& set, const OutChMap& outputs,
                                                    const QString& logtype_long_name, int dateformat, int timeformat);

/// One worksheet row of a dataset row.
std::vector<SheetCell> export_row(const SampleRow& row, const OutChMap& outputs);

/// The row limit: (last - first record number) + 20, at most 65535.
int export_row_limit(std::size_t rows);

/// The date-time format of column B, empty for settings without one.
QString export_date_format(int dateformat, int timeformat);

/// Writes the sheet "Varo2 Export to Excel" to the file, or throws a FileError.
void write_export_workbook(const ExportSheet& sheet, const QString& path);

/// "Varo2 Export to Excel " + the dataset's name, and " Ver" + a number from `first_version` on while a workbook of
/// that name lies in the folder.
QString export_file_name(const QDir& folder, const QString& descript, int first_version);

} // namespace varo::older
