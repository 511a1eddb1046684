// The period report: one line per minute, hour, day, week or month of a dataset, each value column the sum, average,
// maximum or minimum of one output over the line's interval. One builder serves the printed report and the workbook.
#pragma once

#include "records/datasets/dataset_view.h"
#include "reports/report_table.h"

namespace varo {

enum class ReportPeriod { per_minute = 1, hourly, daily, weekly, monthly };

/// How a column of a volume output is shown.
enum class Presentation { none = 0, volume, accumulated_volume, flow_per_second, flow_per_minute, flow_per_hour };

/// What a column takes of an output that may not be summed and is no maximum or minimum.
enum class Aggregate { average = 1, maximum, minimum };

enum class ReportUse {
    /// The columns' choices of aggregate decide, and the type texts tell them.
    printed,
    /// Such a column is always averaged, and the type texts end without the choice.
    workbook,
};

struct PeriodReportChoice {
    ReportPeriod period = ReportPeriod::hourly;
    /// The output shown in each value column; 0 for none.
    std::array<int, report_columns> outputs{};
    TimeRange range;
    /// Of the first four columns.
    std::array<Presentation, shown_report_columns> presentations{};
    std::array<Aggregate, shown_report_columns> aggregates{Aggregate::average, Aggregate::average, Aggregate::average,
                                                           Aggregate::average};
    ReportUse use = ReportUse::printed;
};

/// Reads the rows that pass the dataset's filter once, in time order. The range is not checked: a to-time before the
/// from-time gives at most the one week or month line that is always made.
ReportTable varo2reports(const DatasetSnapshot& dataset, const PeriodReportChoice& choice, DateStyle dates);

/// Weeks begin on Sunday, and week 1 is the week that holds 1 January.
int week_number(QDate date);

} // namespace varo
