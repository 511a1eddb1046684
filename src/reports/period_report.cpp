/*
 * Condenses a dataset's samples into a report table with lines per minute, hour, day, week or
 * month. varo2reports() resolves the chosen outputs to column sources, then walks the intervals
 * and the time-ordered rows side by side, with one cursor that only moves forward, and tallies the
 * values of an interval into its cells. A stretch without samples becomes a single line, however
 * many intervals it spans. At the end present() rewrites the finished cells as running totals or
 * flows where that was chosen.
 */
#include "reports/period_report.h"

#include "codec/number_text.h"
#include "records/locations/data_blocks.h"

#include <QLocale>

#include <cmath>

namespace varo {
namespace {

constexpr std::int64_t minute = 60;
constexpr std::int64_t hour = 3600;
constexpr std::int64_t day = 86400;
constexpr std::int64_t week = 7 * day;

/// A line's interval, from `from` up to but not including `end`. `start` is the time that the line shows.
struct Interval {
    // Differs from `from` only in a monthly line: a range that begins on 15 March at 10:30 gives a
    // line that starts there but counts from 1 March.
    LoggerTime start;
    LoggerTime from;
    LoggerTime end;
};

LoggerTime month_start(LoggerTime time) {
    const QDate date = time.date();
    return LoggerTime::of(date.year(), date.month(), 1);
}

LoggerTime next_month_start(LoggerTime time) {
    // addMonths() cuts the day to the length of the new month, so 31 January leads to February,
    // and December leads into the next year.
    return LoggerTime::of(time.date().addMonths(1).year(), time.date().addMonths(1).month(), 1);
}

/// The first whole hour after `from`, counted from `from`, for which `differs` holds.
template <class Differs> LoggerTime first_hour_step(LoggerTime from, Differs differs) {
    // The minutes of `from` are kept: 10:30 is followed by 11:30, 12:30 and so on. `differs` must
    // hold at some later step, or the loop does not end.
    LoggerTime time = from + hour;
    while (!differs(time))
        time = time + hour;
    return time;
}

// The first week is cut short where the week number changes. From a Wednesday at 10:30 the hourly
// steps reach the new number on Sunday at 00:30, and the later weeks follow from there in steps of
// seven days. The number also changes at New Year, so a first week begun on Monday 30 December at
// 10:30 ends on Wednesday 1 January at 00:30.
LoggerTime second_week_start(LoggerTime from) {
    const int first_week = week_number(from.date());
    return first_hour_step(from, [&](LoggerTime time) { return week_number(time.date()) != first_week; });
}

// Steps on from the start that the last line shows, so 15 March 10:30 leads to 1 April 00:30 and
// then to 1 May 00:30. The samples are still counted by whole calendar months, because month()
// sets its own bounds.
LoggerTime next_month_row(LoggerTime previous) {
    const LoggerTime month = month_start(previous);
    return first_hour_step(previous, [&](LoggerTime time) { return month_start(time) != month; });
}

/// The lines of a period, in time order. Each is made while its start lies before the to-time; the first week or month
/// line is always made.
class Intervals {
public:
    Intervals(ReportPeriod period, TimeRange range) : period_(period), range_(range) {}

    std::optional<Interval> first() {
        switch (period_) {
        case ReportPeriod::per_minute:
            return fixed(range_.from.floor_to(minute), minute);
        case ReportPeriod::hourly:
            return fixed(range_.from.floor_to(hour), hour);
        case ReportPeriod::daily:
            return fixed(range_.from.floor_to(day), day);
        case ReportPeriod::weekly:
            return Interval{range_.from, range_.from, second_week_start(range_.from)};
        case ReportPeriod::monthly:
            return month(range_.from);
        }
        return {};
    }

    std::optional<Interval> next(const Interval& previous) {
        LoggerTime start;
        switch (period_) {
        case ReportPeriod::per_minute:
        case ReportPeriod::hourly:
        case ReportPeriod::daily:
        case ReportPeriod::weekly:
            start = previous.end;
            break;
        case ReportPeriod::monthly:
            start = next_month_row(previous.start);
            break;
        }
        if (start >= range_.to)
            return {};
        if (period_ == ReportPeriod::monthly)
            return month(start);
        return Interval{start, start, start + length()};
    }

    /// The last interval after `gap` that still ends by `time`, so that the next one holds it; `gap` itself where the
    /// lengths of the intervals are not fixed.
    Interval last_gap_before(const Interval& gap, LoggerTime time) const {
        const std::int64_t step = length();
        // Only intervals of full length can be skipped by division. A shortened first week comes
        // back as it is, and the skip can start from the full week after it.
        if (period_ == ReportPeriod::monthly || gap.end - gap.start != step || time - gap.start < step)
            return gap;
        // Hourly, with a gap from 08:00 and the next row at 11:20, 12000 / 3600 gives 3, and less
        // 1 it is 2. The result starts at 10:00, and next() then moves to 11:00, the hour that
        // holds the row.
        const LoggerTime start = gap.start + ((time - gap.start) / step - 1) * step;
        return {start, start, start + step};
    }

private:
    std::int64_t length() const {
        switch (period_) {
        case ReportPeriod::per_minute:
            return minute;
        case ReportPeriod::hourly:
            return hour;
        case ReportPeriod::daily:
            return day;
        default:
            // A month lands here too, but next() and last_gap_before() branch off for months
            // before they use the number.
            return week;
        }
    }

    std::optional<Interval> fixed(LoggerTime start, std::int64_t length) const {
        // `start` is already rounded down and may lie before the from-time, so the first line
        // covers its whole minute, hour or day.
        if (start >= range_.to)
            return {};
        return Interval{start, start, start + length};
    }

    static Interval month(LoggerTime start) { return {start, month_start(start), next_month_start(start)}; }

    ReportPeriod period_;
    TimeRange range_;
};

QString english_month(int month) {
    static const std::array<const char*, 12> names{"January",   "February", "March",    "April",
                                                   "May",       "June",     "July",     "August",
                                                   "September", "October",  "November", "December"};
    // Months count from 1, and at() throws for a number outside 1 to 12.
    return names.at(month - 1);
}

QString label_of(ReportPeriod period, LoggerTime start, DateStyle dates) {
    switch (period) {
    case ReportPeriod::per_minute:
    case ReportPeriod::hourly:
        return dates.date_time_text(start);
    case ReportPeriod::daily:
        return dates.date_text(start);
    case ReportPeriod::weekly:
        return "Wk " + QString::number(week_number(start.date())) + " Start " + dates.date_text(start);
    case ReportPeriod::monthly:
        return english_month(start.date().month()) + u' ' + QString::number(start.date().year());
    }
    return {};
}

struct Titles {
    const char* rpthead3;
    const char* timeheading;
};

Titles titles_of(ReportPeriod period) {
    switch (period) {
    case ReportPeriod::per_minute:
        return {"Per Minute Report", "Minute Starting..."};
    case ReportPeriod::hourly:
        return {"Hourly Report", "Hour Starting..."};
    case ReportPeriod::daily:
        return {"Daily Report", "Date dd/mm/yyyy"};
    case ReportPeriod::weekly:
        return {"Weekly Report", "Week Starting ..."};
    case ReportPeriod::monthly:
        return {"Monthly Report", "Month..."};
    }
    return {"", ""};
}

enum class Take { sum, average, maximum, minimum };

/// Where a column finds its output's values, and what it makes of them.
struct ColumnSource {
    // The index of the report column, not the number of the output. The tallies and the cells of a
    // line are addressed by it.
    int output = 0;
    int decimals = 0;
    Take take = Take::average;
    /// The output's column, on every row but an event profile's.
    std::span<const double> values;
    /// An event profile holds each channel in the column of its number.
    std::span<const double> profile_values;
};

struct Tally {
    double sum = 0;
    // The extremes start at infinities, which the first ordinary value replaces in both. result()
    // keeps them out of the report by giving nothing when no value was added.
    double most = -HUGE_VAL;
    double least = HUGE_VAL;
    std::int64_t count = 0;

    void add(double value) {
        sum += value;
        most = std::max(most, value);
        least = std::min(least, value);
        ++count;
    }

    std::optional<double> result(Take take) const {
        if (count == 0)
            return {};
        switch (take) {
        case Take::sum:
            return sum;
        case Take::average:
            return sum / static_cast<double>(count);
        case Take::maximum:
            return most;
        case Take::minimum:
            return least;
        }
        return {};
    }
};

// The output's own nature goes before the user's choice: an output that allows sums is summed even
// where the maximum was chosen, and one of type MAX or MIN keeps to its extreme.
Take take_of(const Output& output, Aggregate choice) {
    if (output.allow_sum)
        return Take::sum;
    if (output.reading_type == u"MAX")
        return Take::maximum;
    if (output.reading_type == u"MIN")
        return Take::minimum;
    switch (choice) {
    case Aggregate::average:
        return Take::average;
    case Aggregate::maximum:
        return Take::maximum;
    case Aggregate::minimum:
        return Take::minimum;
    }
    return Take::average;
}

struct FlowDivisor {
    double divisor;
    /// The decimals that it imposes; -1 leaves the output's.
    int decimals = -1;
};

// Turns an interval's volume into a flow by the length of the interval in the chosen unit: 120 in
// an hourly line is 120 / 60 = 2 per minute.
FlowDivisor flow_divisor(ReportPeriod period, Presentation presentation) {
    struct Divisors {
        double per_second;
        double per_minute;
        double per_hour;
        bool hour_has_four_decimals;
    };
    // The rows follow the numeric values of the periods, which count from 1, so the two must
    // change together. A month is taken as 730.008 hours whatever its real length, which makes
    // 43800.48 minutes.
    static const std::array<Divisors, 5> table{{
        {60, 1, 0.01666666, true},
        {3600, 60, 1, true},
        {86400, 1440, 24, false},
        {604800, 10080, 168, false},
        {2628028.8, 43800.48, 730.008, false},
    }};
    const Divisors& row = table.at(static_cast<int>(period) - 1);
    switch (presentation) {
    case Presentation::flow_per_second:
        return {row.per_second};
    case Presentation::flow_per_minute:
        return {row.per_minute};
    default:
        return {row.per_hour, row.hour_has_four_decimals ? 4 : -1};
    }
}

// Needs the finished lines, since it reads the values back from the cells' text and so starts from
// the figures as formatted with the output's decimals. A column without an output is passed over.
void present(ReportTable& table, int index, ReportPeriod period, Presentation presentation) {
    ReportColumn& column = table.columns[index];
    if (column.output == 0 || presentation == Presentation::none || presentation == Presentation::volume)
        return;
    if (presentation == Presentation::accumulated_volume) {
        column.type = "Accumulated Vol";
        // A sum or an average of running totals would mean nothing, so both flags go off.
        column.sum = column.showavg = false;
        double reached = 0;
        for (ReportRow& row : table.rows) {
            // A cell without a value adds 0, so the line of a gap repeats the total: 5, gap, 3
            // becomes 5, 5, 8.
            reached += report_cell_value(row.c[index]).value_or(0);
            row.c[index] = report_cell_text(reached, column.decpnt);
        }
        return;
    }
    const FlowDivisor flow = flow_divisor(period, presentation);
    column.units += presentation == Presentation::flow_per_second   ? " / Second"
                    : presentation == Presentation::flow_per_minute ? " / Minute"
                                                                    : " / Hour";
    column.type = "Average Flow";
    // Flows of separate intervals do not add up to a total, so the sum goes, while showavg stays
    // as it was.
    column.sum = false;
    for (ReportRow& row : table.rows)
        row.c[index] = report_cell_text(report_cell_value(row.c[index]).value_or(0) / flow.divisor,
                                        flow.decimals < 0 ? column.decpnt : flow.decimals);
}

} // namespace

// Weeks begin on Sunday and week 1 begins on 1 January, however short it is. Where New Year is a
// Wednesday the offset is 3: Saturday 4 January gives (3 + 3) / 7 + 1 = 1 and Sunday 5 January
// gives (4 + 3) / 7 + 1 = 2. A leap year that begins on a Saturday reaches week 54.
int week_number(QDate date) {
    const int sunday_based_weekday_of_new_year = QDate(date.year(), 1, 1).dayOfWeek() % 7;
    return (date.dayOfYear() - 1 + sunday_based_weekday_of_new_year) / 7 + 1;
}

ReportTable varo2reports(const DatasetSnapshot& dataset, const PeriodReportChoice& choice, DateStyle dates) {
    ReportTable table;
    const Titles titles = titles_of(choice.period);
    table.rpthead3 = titles.rpthead3;
    table.timeheading = titles.timeheading;
    table.rptfromdt = choice.range.from;
    table.rpttodt = choice.range.to;

    const Dataset& rows = *dataset.rows;
    std::vector<ColumnSource> sources;
    for (int index = 0; index < report_columns; ++index) {
        ReportColumn& column = table.columns[index];
        const int number = choice.outputs[index];
        // Output numbers count from 1. A number outside the dataset's outputs leaves the column
        // unused and without a source, so its cells stay empty.
        if (number < 1 || number > std::ssize(dataset.outputs)) {
            column = {.output = 0, .showavg = false};
            continue;
        }
        const Output& output = dataset.outputs[number - 1];
        column = {.output = number,
                  .heading = output.long_name,
                  .mode = output.reading_label,
                  .units = output.units,
                  .sum = output.allow_sum,
                  .decpnt = output.decimals};
        // The choices are read for the shown columns only, and a workbook ignores them. take_of()
        // may still settle on a sum or on the output's own extreme.
        const Aggregate aggregate = choice.use == ReportUse::workbook || index >= shown_report_columns
                                        ? Aggregate::average
                                        : choice.aggregates[index];
        sources.push_back({index, output.decimals, take_of(output, aggregate),
                           rows.ch(column_of(dataset.outputs, number, SampleType::periodic)),
                           rows.ch(column_of(dataset.outputs, number, SampleType::event_profile))});
    }

    const RowOrder order = dataset.in_time_order(Rows::all);
    const auto times = rows.sam_dt();
    const auto types = rows.sam_type();
    std::size_t next = 0;
    // Starts as true, so that a gap at the very beginning gets its line too.
    bool previous_had_data = true;
    Intervals intervals(choice.period, choice.range);
    for (std::optional<Interval> interval = intervals.first(); interval; interval = intervals.next(*interval)) {
        // Passes over rows that lie before the interval. The rows are in time order and the
        // intervals do not overlap, so none of them is needed again.
        while (next < order.size() && times[order[next]] < interval->from)
            ++next;
        const std::size_t first = next;
        std::array<Tally, report_columns> tallies;
        for (; next < order.size() && times[order[next]] < interval->end; ++next) {
            const std::uint32_t row = order[next];
            const bool profile = types[row] == SampleType::event_profile;
            // A missing value enters neither the sum nor the count, so it does not pull an average
            // down.
            for (const ColumnSource& source : sources)
                if (const double value = (profile ? source.profile_values : source.values)[row]; value != no_value)
                    tallies[source.output].add(value);
        }
        // Rows decide this, not values: an interval whose rows hold only missing values still gets
        // a labelled line, with empty cells.
        const bool has_data = next > first;
        if (!has_data) {
            if (previous_had_data)
                table.rows.push_back({interval->start, end_of_block.toString(), {}});
            previous_had_data = false;
            // The gaps that follow up to the next row are dropped: they cost nothing, however wide the range.
            if (next == order.size())
                break;
            // `continue` still runs next(), which steps on from this gap and ends the report once
            // the to-time is reached.
            interval = intervals.last_gap_before(*interval, times[order[next]]);
            continue;
        }
        previous_had_data = true;
        ReportRow& line =
            table.rows.emplace_back(ReportRow{interval->start, label_of(choice.period, interval->start, dates), {}});
        for (const ColumnSource& source : sources)
            if (const std::optional<double> result = tallies[source.output].result(source.take))
                line.c[source.output] = report_cell_text(*result, source.decimals);
    }

    // Comes before the suffixes below, because present() assigns the column's type and would wipe
    // them out.
    for (int index = 0; index < shown_report_columns; ++index)
        present(table, index, choice.period, choice.presentations[index]);
    if (choice.use == ReportUse::printed)
        for (int index = 0; index < shown_report_columns; ++index)
            if (!table.columns[index].heading.isEmpty())
                table.columns[index].type +=
                    std::array{" Avg", " Max", " Min"}.at(static_cast<int>(choice.aggregates[index]) - 1);
    return table;
}

} // namespace varo
