// The period report as a workbook: the sheet "Varo2 Report to Excel" with its heads, the report's lines, and the
// Average and Total formulas, each with the result that it gives.
#pragma once

#include "reports/report_table.h"

namespace varo {

class Desktop;
class Prompter;

inline constexpr const char* report_sheet_name = "Varo2 Report to Excel";

/// The lines that the sheet has room for.
int report_sheet_lines();

/// Throws a FileError when it cannot be written.
void write_report_workbook(const ReportTable& table, const ReportHeadings& headings, DateStyle dates,
                           const QString& path);

/// Writes the sheet into a new temporary workbook and opens it in the desktop's spreadsheet program; without one, the
/// user is told where the file is. Returns the file's path, or nothing after a message.
std::optional<QString> report_to_spreadsheet(const ReportTable& table, const ReportHeadings& headings, DateStyle dates,
                                             Desktop& desktop, Prompter& prompter);

} // namespace varo
