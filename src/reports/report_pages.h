// The printed pages of the period report and of the values report: A4 portrait, the headings and the column heads on
// every page, the figures aligned in their columns, and the Average and Total lines where the columns allow them.
#pragma once

#include "printing/document.h"
#include "reports/report_table.h"

namespace varo {

/// `varo2report` and `values_report_a4_port`, which differ only in their title.
Document report_document(const ReportTable& table, const ReportHeadings& headings, DateStyle dates);

/// How many report lines one page holds.
int report_lines_per_page();

} // namespace varo
