/*
 * Builds small logger datasets, runs varo2reports() over them and compares the tables it returns:
 * labels, start times, cells and column heads. The samples go into a Workbench and come back as a
 * snapshot, which is what the report reads. Expected values are written out or, in the first test,
 * worked out by a second method. Throughout, a run of intervals without rows shrinks to one End of
 * Block line, and an interval has to start before the to-time to get a line. The last two tests
 * check the cell text and the week number alone.
 */
#include "records/locations/data_blocks.h"
#include "reports/period_report.h"
#include "support/printers.h"
#include "support/workbench.h"

#include <QDateTime>
#include <QTimeZone>

#include <map>

namespace varo {
namespace {

constexpr DateStyle day_first{};

/// Pressure PNT, Pressure AVG, Volume PNT (which may be summed) and Temperature PNT, as logger_trip() logs them.
DatasetSnapshot snapshot_of(Workbench& bench, Dataset rows, std::optional<TimeRange> filter = {}) {
    // The filter has to be set before the snapshot is taken, because the report works from the
    // snapshot and not from the view.
    bench.add_dataset(logger_trip(), std::move(rows));
    bench.tables->view.set_filter(filter);
    return bench.tables->view.snapshot();
}

// Channels not listed keep no_value, so an empty list makes a row with a time and a type but
// nothing to aggregate, as the event rows below need. Values go in from ch[0] on, so {2, 2, 0.5}
// fills outputs 1 to 3. The list may not be longer than row.ch, since the copy does not check the
// room.
SampleRow sample(std::uint32_t number, LoggerTime time, std::initializer_list<double> values,
                 SampleType type = SampleType::periodic) {
    SampleRow row{number, type, time};
    row.ch.fill(no_value);
    std::ranges::copy(values, row.ch.begin());
    return row;
}

std::vector<QString> labels(const ReportTable& table) {
    std::vector<QString> result;
    for (const ReportRow& row : table.rows)
        result.push_back(row.dt_name);
    return result;
}

// Cells are padded on the left to ten characters, and trimming lets a test name the bare number.
// The index counts from 0, whereas the outputs of a choice count from 1, with 0 for no output.
std::vector<QString> column(const ReportTable& table, int index) {
    std::vector<QString> result;
    for (const ReportRow& row : table.rows)
        result.push_back(row.c[index].trimmed());
    return result;
}

/// The report's rows as this test works them out on its own, from calendar keys rather than from steps in seconds.
struct Bucket {
    double pressure_sum = 0;
    int pressure_count = 0;
    // The extremes start far outside the sample values, so the first real value replaces them.
    double pressure_max = -1e300;
    double volume_sum = 0;
    int volume_count = 0;
    double temperature_min = 1e300;
};

// The year is part of each key, so that the same month or day of two years never shares a bucket.
// For 29/02/2028 13:45 the keys are "2028-02-29 13", "2028-02-29" and "2028-02". Periods other
// than hourly and daily are keyed as months.
QString key_of(ReportPeriod period, const QDateTime& time) {
    switch (period) {
    case ReportPeriod::hourly:
        return time.toString("yyyy-MM-dd hh");
    case ReportPeriod::daily:
        return time.toString("yyyy-MM-dd");
    default:
        return time.toString("yyyy-MM");
    }
}

// UTC has no summer time, so a day is always 86400 seconds here and no hour is skipped or
// repeated.
QDateTime date_time_of(LoggerTime time) {
    return QDateTime(time.date(), time.time(), Qt::UTC);
}

TEST(PeriodReport, AgreesWithAnIndependentCountAcrossAGapAMonthEndANewYearAndALeapDay) {
    // Every 7 minutes from 29/12/2027, through 1 January and 29 February 2028, with two days missing in January; every
    // 13th pressure and every 17th temperature is missing.
    Dataset rows;
    const QDateTime first(QDate(2027, 12, 29), QTime(0, 0), Qt::UTC);
    const QDateTime gap_from(QDate(2028, 1, 10), QTime(5, 0), Qt::UTC);
    const QDateTime gap_to(QDate(2028, 1, 12), QTime(13, 0), Qt::UTC);
    std::uint32_t number = 0;
    for (QDateTime time = first; time < QDateTime(QDate(2028, 3, 2), QTime(6, 0), Qt::UTC);
         time = time.addSecs(7 * 60)) {
        // The number goes on rising inside the gap, so the pattern of missing values depends on
        // time alone. At 7 minutes a step, each hour outside the gap holds 8 or 9 samples, of
        // which at most one lacks its pressure and one its temperature. No interval with rows is
        // therefore without a value to average or compare.
        ++number;
        if (time >= gap_from && time < gap_to)
            continue;
        const double pressure = number % 13 == 0 ? no_value : 2 + std::sin(number / 9.0);
        const double temperature = number % 17 == 0 ? no_value : 10 + (number * 37 % 101) / 10.0;
        rows.append(sample(number, LoggerTime::of(time.date(), time.time()),
                           {pressure, pressure, (number % 5) * 0.125, temperature}));
    }
    Workbench bench;
    const DatasetSnapshot dataset = snapshot_of(bench, rows);
    const TimeRange range{LoggerTime::of(2027, 12, 30, 10, 17), LoggerTime::of(2028, 3, 1, 6, 0)};

    for (const ReportPeriod period : {ReportPeriod::hourly, ReportPeriod::daily, ReportPeriod::monthly}) {
        std::map<QString, Bucket> buckets;
        for (std::size_t index = 0; index < rows.size(); ++index) {
            // Buckets take in all rows, also those outside the range, because an interval that the
            // range cuts still counts whole. The day of the from-time, 30/12/2027, includes its
            // samples before 10:17, and 1 March those after 06:00.
            Bucket& bucket = buckets[key_of(period, date_time_of(rows.sam_dt()[index]))];
            if (const double pressure = rows.ch(1)[index]; pressure != no_value) {
                bucket.pressure_sum += pressure;
                ++bucket.pressure_count;
                bucket.pressure_max = std::max(bucket.pressure_max, pressure);
            }
            // Each generated row has a volume, so there is no test for no_value as there is for
            // the other two.
            bucket.volume_sum += rows.ch(3)[index];
            ++bucket.volume_count;
            if (const double temperature = rows.ch(4)[index]; temperature != no_value)
                bucket.temperature_min = std::min(bucket.temperature_min, temperature);
        }
        // Each interval that starts before the to-time; the first of a month report is the from-time's month.
        std::vector<std::pair<QDateTime, bool>> intervals;
        QDateTime start = date_time_of(range.from);
        if (period == ReportPeriod::hourly)
            start.setTime(QTime(start.time().hour(), 0));
        else if (period == ReportPeriod::daily)
            start.setTime(QTime(0, 0));
        // For months the list is 30/12/2027 10:17, then midnight on 1 January, 1 February and 1
        // March. The last is still before the to-time of 06:00, which makes four intervals.
        for (; start < date_time_of(range.to) || (period == ReportPeriod::monthly && intervals.empty());) {
            intervals.emplace_back(start, buckets.contains(key_of(period, start)));
            // A month step goes back to day 1 before it adds a month. From 30 December a plain
            // step would lead to 30 January, and the borders would be missed.
            start =
                period == ReportPeriod::hourly ? start.addSecs(3600)
                : period == ReportPeriod::daily
                    ? start.addDays(1)
                    : QDateTime(QDate(start.date().year(), start.date().month(), 1).addMonths(1), QTime(0, 0), Qt::UTC);
        }

        // Output 1 is chosen twice to get its average and its maximum side by side. Output 3 is
        // set to average too, but its cells are expected to hold the sum, because a volume that
        // may be summed ignores the choice.
        PeriodReportChoice choice{.period = period, .outputs = {1, 1, 3, 4, 0, 0}, .range = range};
        choice.aggregates = {Aggregate::average, Aggregate::maximum, Aggregate::average, Aggregate::minimum};
        const ReportTable table = varo2reports(dataset, choice, day_first);

        std::size_t line = 0;
        // Starting with true lets an empty first interval still produce its End of Block line.
        bool previous_had_data = true;
        for (const auto& [time, has_data] : intervals) {
            // Only the first interval of an empty run has a line. The gap empties the 56 hours
            // from 05:00 on 10 January to 12:00 on 12 January, so 1484 hourly intervals give 1429
            // lines. By days just 11 January is empty, and by months none is.
            if (!has_data && !previous_had_data)
                continue;
            previous_had_data = has_data;
            // A report with too few lines stops the test here, before the row is read past the
            // end.
            ASSERT_LT(line, table.rows.size()) << static_cast<int>(period);
            const ReportRow& row = table.rows[line++];
            const QString name = time.toString("dd/MM/yyyy hh:mm");
            // The first expected month start is the from-time and not a month's border, so start
            // times are compared for hours and days alone.
            if (period != ReportPeriod::monthly) {
                EXPECT_EQ(row.sam_dt, LoggerTime::of(time.date(), time.time())) << name;
            }
            if (!has_data) {
                EXPECT_EQ(row.dt_name, "End of Block") << name;
                EXPECT_EQ(row.c, (std::array<QString, 6>{})) << name;
                continue;
            }
            const Bucket& bucket = buckets.at(key_of(period, time));
            EXPECT_EQ(row.c[0], report_cell_text(bucket.pressure_sum / bucket.pressure_count, 2)) << name;
            EXPECT_EQ(row.c[1], report_cell_text(bucket.pressure_max, 2)) << name;
            EXPECT_EQ(row.c[2], report_cell_text(bucket.volume_sum, 3)) << name;
            EXPECT_EQ(row.c[3], report_cell_text(bucket.temperature_min, 1)) << name;
        }
        // The loop would not notice surplus lines at the end of the report, so the count has to
        // match as well.
        EXPECT_EQ(line, table.rows.size()) << static_cast<int>(period);
    }
}

// The samples lie on whole hours from 27/02/2028. In the first case 23:58:30 goes back to
// 23:58:00, the empty minutes 23:58 and 23:59 become one End of Block, and the sample at midnight
// gets its own line. The minute 00:01 equals the to-time and gets none. In the daily case a
// to-time one second past midnight is enough to add 1 March.
TEST(PeriodReport, LabelsItsRowsByPeriod) {
    Workbench bench;
    const DatasetSnapshot dataset = snapshot_of(bench, sample_rows(200, 4, LoggerTime::of(2028, 2, 27), 3600));
    const struct {
        ReportPeriod period;
        TimeRange range;
        std::vector<QString> labels;
        QString title;
        QString timeheading;
    } cases[]{
        {ReportPeriod::per_minute,
         {LoggerTime::of(2028, 2, 29, 23, 58, 30), LoggerTime::of(2028, 3, 1, 0, 1)},
         {"End of Block", "01/03/2028 00:00:00"},
         "Per Minute Report",
         "Minute Starting..."},
        {ReportPeriod::daily,
         {LoggerTime::of(2028, 2, 28, 12), LoggerTime::of(2028, 3, 1, 0, 0, 1)},
         {"28/02/2028", "29/02/2028", "01/03/2028"},
         "Daily Report",
         "Date dd/mm/yyyy"},
        // From a Wednesday: the second week starts on Sunday at the from-time's minutes and seconds.
        {ReportPeriod::weekly,
         {LoggerTime::of(2028, 3, 1, 10, 23, 45), LoggerTime::of(2028, 3, 6)},
         {"Wk 10 Start 01/03/2028", "Wk 11 Start 05/03/2028"},
         "Weekly Report",
         "Week Starting ..."},
        {ReportPeriod::monthly,
         {LoggerTime::of(2028, 2, 27, 10, 30), LoggerTime::of(2028, 3, 1, 0, 31)},
         {"February 2028", "March 2028"},
         "Monthly Report",
         "Month..."},
    };
    for (const auto& [period, range, expected, title, timeheading] : cases) {
        const ReportTable table = varo2reports(dataset, {.period = period, .outputs = {1}, .range = range}, day_first);
        EXPECT_EQ(labels(table), expected) << title;
        EXPECT_EQ(table.rpthead3, title);
        EXPECT_EQ(table.timeheading, timeheading);
    }
    const ReportTable weeks =
        varo2reports(dataset,
                     {.period = ReportPeriod::weekly,
                      .outputs = {1},
                      .range = {LoggerTime::of(2028, 3, 1, 10, 23, 45), LoggerTime::of(2028, 3, 6)}},
                     day_first);
    // The hour goes to 0 while minutes and seconds stay: 10:23:45 on Wednesday leads to 00:23:45
    // on Sunday, not to midnight.
    EXPECT_EQ(weeks.rows.at(1).sam_dt, LoggerTime::of(2028, 3, 5, 0, 23, 45));
}

TEST(PeriodReport, CutsWeeksAndMonthsAtTheirBorders) {
    // One sample every hour on the half hour, numbered by the hour, with the sample's hour count as its volume.
    Workbench bench;
    const LoggerTime first = LoggerTime::of(2027, 12, 1, 0, 30);
    // Column 3 is the volume, and with 1.0 in each row its sum is simply the number of samples in
    // the interval. The 70 days end with 8 February.
    const DatasetSnapshot dataset = snapshot_of(
        bench, sample_rows(24 * 70, 4, first, 3600, [](int row, int column) { return column == 3 ? 1.0 : row; }));
    // Gives the expected cell for a span with one sample an hour. From 10:00 on 29 December to
    // midnight on 1 January that is 14 + 24 + 24 hours, so "62.000".
    const auto hours_between = [](LoggerTime from, LoggerTime to) {
        return QString::number((to - from) / 3600) + ".000";
    };

    // Wednesday 29/12/2027 10:23:45: the second week begins on 1 January, which starts week 1, and the third a week on.
    const ReportTable weeks =
        varo2reports(dataset,
                     {.period = ReportPeriod::weekly,
                      .outputs = {3},
                      .range = {LoggerTime::of(2027, 12, 29, 10, 23, 45), LoggerTime::of(2028, 1, 9)}},
                     day_first);
    // The Sunday after 29 December is 2 January, but the new year comes first and cuts the week
    // short. From then on the steps are seven days, which puts later starts on Saturdays instead
    // of Sundays.
    EXPECT_EQ(labels(weeks),
              (std::vector<QString>{"Wk 53 Start 29/12/2027", "Wk 1 Start 01/01/2028", "Wk 2 Start 08/01/2028"}));
    // Samples from 10:30 on 29/12 up to 00:23:45 on 1/1, then whole weeks.
    EXPECT_EQ(column(weeks, 0),
              (std::vector<QString>{hours_between(LoggerTime::of(2027, 12, 29, 10), LoggerTime::of(2028, 1, 1)),
                                    "168.000", "168.000"}));

    // A month from its middle counts the whole month, the days before the from-time too, and each of its own year.
    const ReportTable months =
        varo2reports(dataset,
                     {.period = ReportPeriod::monthly,
                      .outputs = {3},
                      .range = {LoggerTime::of(2027, 12, 15, 7, 10), LoggerTime::of(2028, 2, 20)}},
                     day_first);
    EXPECT_EQ(labels(months), (std::vector<QString>{"December 2027", "January 2028", "February 2028"}));
    // December and January have 31 days of 24 samples, 744 each, although the from-time is 15
    // December. February has 192 because the samples stop after its eighth day.
    EXPECT_EQ(column(months, 0), (std::vector<QString>{"744.000", "744.000", "192.000"}));
}

TEST(PeriodReport, LeavesOneEndOfBlockForEachRunOfEmptyIntervals) {
    // Samples every two minutes on whole minutes; from before the first to after the last.
    Workbench bench;
    const DatasetSnapshot dataset = snapshot_of(bench, sample_rows(3, 4, LoggerTime::of(2026, 3, 1, 10, 2), 120));
    const ReportTable minutes =
        varo2reports(dataset,
                     {.period = ReportPeriod::per_minute,
                      .outputs = {1},
                      .range = {LoggerTime::of(2026, 3, 1, 9, 58), LoggerTime::of(2026, 3, 1, 10, 12)}},
                     day_first);
    // The samples are at 10:02, 10:04 and 10:06. The four empty minutes from 09:58 and the five
    // from 10:07 give one line each, just like the single minutes 10:03 and 10:05.
    EXPECT_EQ(labels(minutes),
              (std::vector<QString>{"End of Block", "01/03/2026 10:02:00", "End of Block", "01/03/2026 10:04:00",
                                    "End of Block", "01/03/2026 10:06:00", "End of Block"}));
    // An End of Block line carries the start of the first interval in its run.
    EXPECT_EQ(minutes.rows.front().sam_dt, LoggerTime::of(2026, 3, 1, 9, 58));

    // A sample exactly at the to-time on a whole hour falls in no row, and a from-time equal to it gives none.
    const ReportTable hours = varo2reports(dataset,
                                           {.period = ReportPeriod::hourly,
                                            .outputs = {1},
                                            .range = {LoggerTime::of(2026, 3, 1, 9), LoggerTime::of(2026, 3, 1, 10)}},
                                           day_first);
    // The hour from 09:00 is the only one that starts before the to-time, and the samples begin at
    // 10:02.
    EXPECT_EQ(labels(hours), (std::vector<QString>{"End of Block"}));
    EXPECT_TRUE(varo2reports(dataset,
                             {.period = ReportPeriod::hourly,
                              .outputs = {1},
                              .range = {LoggerTime::of(2026, 3, 1, 10), LoggerTime::of(2026, 3, 1, 10)}},
                             day_first)
                    .rows.empty());
}

TEST(PeriodReport, AggregatesByTheOutputBeforeTheColumnsChoice) {
    // Two samples in one hour; event rows carry no value, and an event profile holds channel n in column n.
    Workbench bench;
    RecordSet set = logger_trip();
    // With both bits set, channel 5 yields two outputs, a maximum and a minimum. They take fourth
    // and fifth place, so ordinary samples have five values.
    set.channel(5).mode = mode_bit::maximum | mode_bit::minimum;
    const LoggerTime hour = LoggerTime::of(2026, 3, 1, 10);
    SampleRow profile = sample(3, hour + 1800, {}, SampleType::event_profile);
    profile.ch[0] = 1.0;  // channel 1, the pressure
    profile.ch[1] = 50.0; // channel 2, the volume; in output 2's column, which is Pressure AVG
    profile.ch[4] = 7.0;  // channel 5, the temperature
    bench.add_dataset(set, dataset_of({sample(1, hour, {2, 2, 0.5, 30, 10}), sample(2, hour + 60, {4, 4, 0.25, 20, 15}),
                                       profile, sample(4, hour + 120, {}, SampleType::start_event)}));
    const DatasetSnapshot dataset = bench.tables->view.snapshot();
    // The expected cells rest on this order of outputs, so the test ends here if it differs.
    ASSERT_EQ(dataset.outputs.at(3).reading_type, "MAX");
    ASSERT_EQ(dataset.outputs.at(4).reading_type, "MIN");

    // Applies one aggregate to all the choices and returns the first line's cells together with
    // the whole table, so that both cells and column heads can be checked. Output 1 comes again in
    // the sixth column.
    const auto cells = [&](Aggregate aggregate, ReportUse use) {
        PeriodReportChoice choice{.outputs = {1, 2, 3, 4, 5, 1}, .range = {hour, hour + 3600}, .use = use};
        choice.aggregates.fill(aggregate);
        const ReportTable table = varo2reports(dataset, choice, day_first);
        return std::pair(std::vector<QString>(table.rows.at(0).c.begin(), table.rows.at(0).c.end()), table);
    };
    // Pressure PNT and AVG by the choice, the volume summed with the profile's 50, the maximum and minimum outputs
    // fixed, and the sixth column averaged.
    const struct {
        // The pressures are 2, 4 and the profile's 1, so the average is 7 / 3 = 2.33, the maximum
        // 4 and the minimum 1. Pressure AVG must take the profile's channel 1 as well, not the 50
        // in its own column. The volume is 0.5 + 0.25 + 50. The temperature maximum is 30 from the
        // first sample, and the minimum is the profile's 7.
        Aggregate aggregate;
        std::vector<QString> cells;
    } cases[]{
        {Aggregate::average, {"      2.33", "      2.33", "    50.750", "      30.0", "       7.0", "      2.33"}},
        {Aggregate::maximum, {"      4.00", "      4.00", "    50.750", "      30.0", "       7.0", "      2.33"}},
        {Aggregate::minimum, {"      1.00", "      1.00", "    50.750", "      30.0", "       7.0", "      2.33"}},
    };
    for (const auto& [aggregate, expected] : cases)
        EXPECT_EQ(cells(aggregate, ReportUse::printed).first, expected) << static_cast<int>(aggregate);

    const auto [printed_cells, printed] = cells(Aggregate::maximum, ReportUse::printed);
    EXPECT_EQ(printed.columns[0].type, " Max");
    // The type text follows the choice even here, where the cells hold a sum.
    EXPECT_EQ(printed.columns[2].type, " Max");
    EXPECT_TRUE(printed.columns[2].sum);
    EXPECT_EQ(printed.columns[0].mode, "Point:");
    EXPECT_EQ(printed.columns[2].heading, "Volume");
    const auto [workbook_cells, workbook] = cells(Aggregate::maximum, ReportUse::workbook);
    // For a workbook the chosen maximum has no effect: the cell holds the average, 2.33 instead of
    // 4.00, and the head names no aggregate.
    EXPECT_EQ(workbook_cells[0], "      2.33");
    EXPECT_EQ(workbook.columns[0].type, "");
}

TEST(PeriodReport, PresentsVolumeAsARunningTotalOrAsFlow) {
    // 100 m³ in each of three minutes, two of them apart, and one minute whose only row is an event.
    Workbench bench;
    const LoggerTime start = LoggerTime::of(2026, 3, 1, 10);
    const DatasetSnapshot dataset = snapshot_of(
        bench, dataset_of({sample(1, start, {0, 0, 100, 0}), sample(2, start + 60, {0, 0, 100, 0}),
                           sample(3, start + 180, {0, 0, 100, 0}), sample(4, start + 240, {}, SampleType::time_sync)}));
    PeriodReportChoice choice{.period = ReportPeriod::per_minute,
                              .outputs = {3, 3, 3, 0, 0, 0},
                              .range = {start, start + 300},
                              .presentations = {Presentation::accumulated_volume, Presentation::flow_per_hour,
                                                Presentation::flow_per_second, Presentation::accumulated_volume}};
    const ReportTable table = varo2reports(dataset, choice, day_first);
    // The last minute has only a row without values, yet it gets its own time label. End of Block
    // stands for intervals with no rows at all, such as 10:02.
    EXPECT_EQ(labels(table), (std::vector<QString>{"01/03/2026 10:00:00", "01/03/2026 10:01:00", "End of Block",
                                                   "01/03/2026 10:03:00", "01/03/2026 10:04:00"}));
    // The running total is carried through the empty minute and the event minute instead of going
    // blank or back to 0.
    EXPECT_EQ(column(table, 0), (std::vector<QString>{"100.000", "200.000", "200.000", "300.000", "300.000"}));
    // 100 m³ in 60 seconds is about 6000 an hour and 1.667 a second. The expected 6000.0024 pins
    // the digits of the conversion itself, so a change of its factor shows up here.
    EXPECT_EQ(column(table, 1), (std::vector<QString>{"6000.0024", "6000.0024", "0.0000", "6000.0024", "0.0000"}));
    EXPECT_EQ(column(table, 2), (std::vector<QString>{"1.667", "1.667", "0.000", "1.667", "0.000"}));
    // The fourth column has a presentation but output 0, and without an output it stays blank.
    EXPECT_EQ(column(table, 3), (std::vector<QString>(5, "")));

    const ReportColumn& accumulated = table.columns[0];
    EXPECT_EQ(accumulated.type, "Accumulated Vol Avg");
    // Neither adding up nor averaging running totals gives a useful figure, so both are off. A
    // flow is averaged but not summed.
    EXPECT_FALSE(accumulated.sum);
    EXPECT_FALSE(accumulated.showavg);
    const ReportColumn& flow = table.columns[1];
    EXPECT_EQ(flow.units, "m³ / Hour");
    EXPECT_EQ(flow.type, "Average Flow Avg");
    EXPECT_FALSE(flow.sum);
    EXPECT_TRUE(flow.showavg);
    EXPECT_EQ(table.columns[2].units, "m³ / Second");
    const ReportColumn& none = table.columns[3];
    EXPECT_EQ(none.heading, "");
    EXPECT_EQ(none.type, "");
    EXPECT_FALSE(none.showavg);
    EXPECT_EQ(table.columns[4].decpnt, 0);

    // A second run with the same choices gives the same type texts.
    EXPECT_EQ(varo2reports(dataset, choice, day_first).columns[0].type, "Accumulated Vol Avg");
}

TEST(PeriodReport, ReadsOnlyTheRowsThatPassTheFilter) {
    Workbench bench;
    const LoggerTime start = LoggerTime::of(2026, 3, 1);
    const DatasetSnapshot dataset = snapshot_of(bench, sample_rows(48, 4, start, 3600, [](int, int) { return 1.0; }),
                                                TimeRange{start + 3600, start + 3 * 3600});
    const ReportTable days = varo2reports(
        dataset, {.period = ReportPeriod::daily, .outputs = {3}, .range = {start, start + 2 * 86400}}, day_first);
    // The samples at 01:00, 02:00 and 03:00 pass, which shows that the filter includes its end.
    // The second day has samples too, but all are filtered out, so it counts as empty.
    EXPECT_EQ(column(days, 0), (std::vector<QString>{"3.000", ""}));
    EXPECT_EQ(labels(days), (std::vector<QString>{"01/03/2026", "End of Block"}));
}

// Decimals give way first when a number is too long: 123456.789 with 4 decimals would need eleven
// characters, so one is dropped. Whole digits are never cut, and 12345678901 therefore runs to
// eleven. A value that rounds to zero loses its minus sign.
TEST(ReportCellText, FitsTenCharacters) {
    const struct {
        double value;
        int decimals;
        QString text;
    } cases[]{
        {2.345, 2, "      2.35"},      {-0.004, 2, "      0.00"},         {123456.789, 4, "123456.789"},
        {-1234567.5, 3, "-1234567.5"}, {12345678901.0, 2, "12345678901"}, {-999999999, 2, "-999999999"},
    };
    for (const auto& [value, decimals, text] : cases)
        EXPECT_EQ(report_cell_text(value, decimals), text) << value;
}

// Week 1 runs from 1 January to the first Saturday, however short that is. In 2028 it is one day
// long, so 2 January opens week 2, and 31 December, 52 weeks later and again a Sunday, opens week
// 54.
TEST(WeekNumber, StartsOnSundayAndOnTheFirstOfJanuary) {
    EXPECT_EQ(week_number(QDate(2028, 1, 1)), 1); // a Saturday
    EXPECT_EQ(week_number(QDate(2028, 1, 2)), 2); // the Sunday after
    EXPECT_EQ(week_number(QDate(2027, 12, 31)), 53);
    EXPECT_EQ(week_number(QDate(2028, 12, 31)), 54); // a leap year that begins on a Saturday
    EXPECT_EQ(week_number(QDate(2026, 3, 1)), 10);
}

} // namespace
} // namespace varo
