// Where a printed graph has its grid lines, and what stands beside them.
#pragma once

#include "records/lookups.h"

namespace varo {

struct TimeAxis {
    /// Of one division, in seconds.
    std::int64_t width = 0;
    QString div_name;
};

struct TimeDivision {
    LoggerTime time;
    QString upper_label;
    QString lower_label;
};

struct ValueDivision {
    double value = 0;
    QString label;
};

struct ValueAxis {
    std::vector<ValueDivision> ydiv;
    /// Also for the labels of the lowest and the highest value.
    int dec_places = 0;
};

TimeAxis calc_print_graph_time_axis(TimeRange shown);
std::vector<TimeDivision> calc_x_divisions_for_graph(TimeRange shown, DateStyle dates);

/// A span beyond the last row of `yspan` gets about ten divisions; one that is not above 0 gets none.
ValueAxis calc_y_divisions_for_graph(double min_chx, double max_chx, const std::vector<YSpan>& yspan);

} // namespace varo
