#include "records/graph_divisions.h"

#include "codec/number_text.h"

#include <cmath>

namespace varo {
namespace {

struct TimeStep {
    std::int64_t up_to;
    std::int64_t width;
    const char* name;
};

constexpr std::array<TimeStep, 16> time_steps{{
    {120, 10, "10 Seconds"},
    {300, 30, "30 Seconds"},
    {600, 60, "1 Minute"},
    {1200, 120, "2 Minutes"},
    {3600, 300, "5 Minutes"},
    {7200, 600, "10 Minutes"},
    {21600, 1800, "30 Minutes"},
    {43200, 3600, "1 Hour"},
    {86400, 7200, "2 Hours"},
    {172800, 14400, "4 Hours"},
    {432000, 43200, "12 Hours"},
    {604800, 86400, "1 Day"},
    {1209600, 172800, "2 Days"},
    {2678400, 259200, "3 Days"},
    {5356800, 604800, "7 Days "},
    {7948800, 1209600, "14 Days"},
}};

/// More value divisions than this come only from a `yspan` row that makes no sense.
constexpr double most_value_divisions = 1000;

} // namespace

TimeAxis calc_print_graph_time_axis(TimeRange shown) {
    const std::int64_t span = shown.to - shown.from;
    for (const TimeStep& step : time_steps)
        if (span <= step.up_to)
            return {step.width, step.name};
    // Whole days, about a dozen divisions.
    return {(span / seconds_per_day + 11) / 12 * seconds_per_day, " "};
}

std::vector<TimeDivision> calc_x_divisions_for_graph(TimeRange shown, DateStyle dates) {
    const std::int64_t span = shown.to - shown.from;
    const std::int64_t width = calc_print_graph_time_axis(shown).width;
    const LoggerTime first = shown.from.floor_to(width) + width;
    std::int64_t count = span / width;
    if (first + count * width < shown.to)
        ++count;

    std::vector<TimeDivision> divisions;
    for (LoggerTime time = first; count > 0; --count, time = time + width)
        if (span > 7 * seconds_per_day)
            divisions.push_back({time, dates.date_text(time), " "});
        else
            divisions.push_back(
                {time, dates.time_text(time), span > seconds_per_day / 2 ? dates.date_text(time) : " "});
    return divisions;
}

ValueAxis calc_y_divisions_for_graph(double min_chx, double max_chx, const std::vector<YSpan>& yspan) {
    const double span = max_chx - min_chx;
    const auto row = std::ranges::lower_bound(yspan, span, {}, &YSpan::span);
    ValueAxis axis{{}, row == yspan.end() ? 0 : row->dec_places};
    if (!(span > 0) || !std::isfinite(span))
        return axis;

    const bool row_fits = row != yspan.end() && row->div_width * most_value_divisions >= span;
    const double width = row_fits ? row->div_width : std::pow(10, std::round(std::log10(span)) - 1);
    // 0.3 / 0.1 is a hair below 3 in binary, and must still count as 3.
    const auto whole = [](double quotient) { return std::floor(quotient + 1e-9); };
    const double first = whole(min_chx / width) + 1;
    int count = static_cast<int>(whole(span / width));
    if (first + count + 1e-9 < max_chx / width)
        ++count;
    for (int index = 0; index < count; ++index) {
        const double value = (first + index) * width;
        axis.ydiv.push_back({value, fixed_text(value, axis.dec_places)});
    }
    return axis;
}

} // namespace varo
