/*
 * Turns values into fixed-width cell texts and back, and adds up a column from those texts, so
 * that averages and totals come from the rounded figures the report shows.
 */
#include "reports/report_table.h"

#include "codec/number_text.h"
#include "codec/sample_record.h"

namespace varo {

QString report_cell_text(double value, int decimals) {
    // Drops one decimal at a time: 123456.789 at 4 decimals takes 11 characters, so it is written
    // with 3.
    for (int places = std::clamp(decimals, 0, 10); places >= 0; --places)
        if (const QString text = fixed_text(value, places); text.size() <= report_cell_width)
            return text.rightJustified(report_cell_width);
    return fixed_text(value, 0);
}

std::optional<double> report_cell_value(const QString& cell) {
    bool is_number = false;
    const double value = cell.trimmed().toDouble(&is_number);
    return is_number ? std::optional(value) : std::nullopt;
}

ColumnSummary summarise_column(const ReportTable& table, int column) {
    ColumnSummary summary;
    int count = 0;
    for (const ReportRow& row : table.rows)
        if (const std::optional<double> value = report_cell_value(row.c[column]); value && *value != no_value) {
            summary.total += *value;
            ++count;
        }
    // Without a figure the average stays empty, which avoids dividing by 0.
    if (count > 0)
        summary.average = summary.total / count;
    return summary;
}

} // namespace varo
