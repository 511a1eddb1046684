// The period report as a workbook: the sheet "Varo2 Report to Excel" with its heads, the report's lines, and the
// Average and Total formulas, each with the result that it gives.
#pragma once

#include "reports/report_table.h"

#include <QDir>

namespace varo {

class Desktop;
class Prompter;

inline constexpr const char* report_sheet_name = "Varo2 Report to Excel";

/// The lines that the sheet has room for.
int report_sheet_lines();

/// Throws a FileError when it cannot be written.
void write_report_workbook(const ReportTable& table, const ReportHeadings& headings, DateStyle dates,
                           const QString& path);

/// Saves the sheet as a new workbook in the export folder under the dataset's name, and opens it in the desktop's
/// spreadsheet program. Where no program opens it, the user is told where it is. Returns the file's path, or nothing
/// after a message.
std::optional<QString> report_to_spreadsheet(const ReportTable& table, const ReportHeadings& headings, DateStyle dates,
                                             const QDir& export_folder, Desktop& desktop, Prompter& prompter);

} // namespace varo
