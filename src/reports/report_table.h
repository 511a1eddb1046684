// The lines of a report and what its column heads say: what a period report or a values report fills, and what the
// printed pages and the report workbook show.
#pragma once

#include "codec/logger_time.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace varo {

/// Six value columns; the portrait page and the workbook show the first four.
constexpr int report_columns = 6;
constexpr int shown_report_columns = 4;
/// The width of a value cell's text.
constexpr int report_cell_width = 10;

struct ReportRow {
    /// The start of the row's interval, or the sample's time.
    LoggerTime sam_dt;
    /// The row's label, "End of Block" for a gap, or an event's name.
    QString dt_name;
    /// Right-aligned in report_cell_width characters, or empty.
    std::array<QString, report_columns> c;
};

struct ReportColumn {
    /// 0 for a column without output.
    int output = 0;
    /// The output's long name.
    QString heading;
    /// "Point:", "Average:", "Maximum:" or "Minimum:".
    QString mode;
    QString units;
    /// "Accumulated Vol" or "Average Flow", then " Avg", " Max" or " Min".
    QString type;
    /// Whether the column's values may be added up.
    bool sum = false;
    /// Whether an average of the column means something.
    bool showavg = true;
    int decpnt = 0;
};

struct ReportTable {
    std::vector<ReportRow> rows;
    std::array<ReportColumn, report_columns> columns;
    /// The heading of the label column.
    QString timeheading;
    /// The report's title.
    QString rpthead3;
    LoggerTime rptfromdt;
    LoggerTime rpttodt;
};

/// What the pages and the workbook put above a report: the user's two lines and the dataset's name and trip.
struct ReportHeadings {
    QString line1;
    QString line2;
    QString logger;
    QString trip;
};

/// A value as a cell text: rounded to `decimals`, right-aligned in 10 characters, with fewer decimals where it would
/// not fit. A number too large for 10 characters is written whole.
QString report_cell_text(double value, int decimals);

/// The number that a cell shows; nothing for an empty cell.
std::optional<double> report_cell_value(const QString& cell);

/// The average and the total of a column's figures, as the report's last two lines show them. A figure that stands
/// for no value counts in neither.
struct ColumnSummary {
    /// Nothing when the column has no figure.
    std::optional<double> average;
    double total = 0;
};
ColumnSummary summarise_column(const ReportTable& table, int column);

} // namespace varo
