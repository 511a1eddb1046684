/*
 * Checks how a Graph picks its value limits and its time range, and how it turns samples into
 * lines and readouts. A GraphBench puts rows into the table view and builds the graph from a
 * snapshot of it. Scaling tests set the mode and the shown outputs, call draw and then read
 * last_draw, so a change of settings shows there after the next draw. Zooms and pans answer with a
 * range, and the view moves when that range is given to apply_range. Heights are percentages from
 * the top: 0 is the top edge and 100 the bottom.
 */
#include "graphs/graph.h"
#include "graphs/plot_lines.h"
#include "support/noisy_rows.h"
#include "support/printers.h"
#include "support/workbench.h"

#include <QImage>
#include <QPainter>

namespace varo {
namespace {

const LoggerTime day1 = LoggerTime::of(2026, 3, 1);

struct GraphBench : Workbench {
    /// A graph on one output whose values are given by row.
    Graph graph_of(Dataset rows, RecordSet set = logger_with_outputs(1)) {
        // The graph takes its data from the view, so the rows have to be in the view before the
        // snapshot is made.
        tables->view.show(set, std::make_shared<Dataset>(std::move(rows)));
        return Graph(std::make_shared<GraphData>(tables->view.snapshot()), tables->view.filter());
    }

    // Makes one row a minute for a single output, with the values in the order given.
    Graph graph_of_values(const std::vector<double>& values) {
        return graph_of(
            sample_rows(static_cast<int>(values.size()), 1, day1, 60, [&values](int row, int) { return values[row]; }));
    }
};

// Takes the graph by value and hands it back, so a caller that goes on with its own graph moves it
// in and assigns the result. Mode and output are set before the draw, which depends on both.
Graph shown(Graph graph, ScaleMode mode = ScaleMode::auto_scale) {
    graph.mode = mode;
    graph.set_shown(1, true);
    graph.draw();
    return graph;
}

TEST(Graph, AutoScaleNudgesALowOfZeroAndWidensAFlatLine) {
    struct Case {
        std::vector<double> values;
        double min_chx, max_chx;
        ValueLabels labels;
    };
    // A low of zero moves to -0.1, yet the bottom label still reads 0 and the middle, 24.95, reads
    // 25. A flat line of 7 gets one unit on each side, from 6 to 8. In the last case the middle is
    // -61725.5, shown as -61726: labels longer than the usual width aren't cut.
    const std::vector<Case> cases{
        {{0, 10, 50, 20, 30, 40}, -0.1, 50, {"   50", "   25", "    0"}},
        {{7, 7, 7, 7, 7, 7}, 6, 8, {"    8.0", "    7.0", "    6.0"}},
        {{-123456, 5, 5, 5, 5, 5}, -123456, 5, {"    5", "-61726", "-123456"}},
    };
    for (const Case& sample : cases) {
        GraphBench bench;
        const Graph graph = shown(bench.graph_of_values(sample.values));
        EXPECT_DOUBLE_EQ(graph.last_draw().min_chx, sample.min_chx);
        EXPECT_DOUBLE_EQ(graph.last_draw().max_chx, sample.max_chx);
        EXPECT_EQ(graph.value_labels().top, sample.labels.top);
        EXPECT_EQ(graph.value_labels().middle, sample.labels.middle);
        EXPECT_EQ(graph.value_labels().bottom, sample.labels.bottom);
    }
}

TEST(Graph, AutoScaleOfALineOfZerosKeepsItAtTheTop) {
    GraphBench bench;
    Graph graph = bench.graph_of_values({0, 0, 0, 0, 0, 0});
    graph.set_shown(1, true);
    // The low of zero is nudged here too, which gives the flat line a small span to divide by.
    EXPECT_EQ(graph.calc_max_min(), std::pair(-0.0001, 0.0));
    // The draw widens the span of 0.0001 no further, so the line runs along the top edge.
    graph.draw();
    EXPECT_NEAR(graph.last_draw().graph[1]->y_percent(0), 0, 1e-9);
}

TEST(Graph, NoOutputShownLeavesTheLabelsBlank) {
    GraphBench bench;
    Graph graph = shown(bench.graph_of_values({1, 2, 3, 4, 5, 6}));
    graph.set_shown(1, false);
    graph.draw();
    // With no output to take a value from, the low is left at this very large number, and the
    // labels stay blank instead of showing it.
    EXPECT_EQ(graph.last_draw().min_chx, 999999999);
    EXPECT_EQ(graph.value_labels().top, "");
    EXPECT_EQ(graph.value_labels().bottom, "");
}

TEST(Graph, AMissingValueLiesOnTheBottomEdgeAndOutsideTheLimits) {
    for (ScaleMode mode : {ScaleMode::auto_scale, ScaleMode::percentage, ScaleMode::manual}) {
        GraphBench bench;
        Graph graph = bench.graph_of_values({10, no_value, 20, 30, 40, 50});
        graph.manual = {100, 0, 100};
        graph = shown(std::move(graph), mode);
        const DrawnLine& line = *graph.last_draw().graph[1];
        EXPECT_EQ(line.y_percent(no_value), 100) << static_cast<int>(mode);
        // With limits taken from the data, 10 lies on the bottom edge, so the missing value hasn't
        // pulled the low down. The manual limits of 0 and 100 would put 10 elsewhere, so that mode
        // is left out.
        if (mode != ScaleMode::manual) {
            EXPECT_DOUBLE_EQ(line.y_percent(10), 100);
            EXPECT_DOUBLE_EQ(line.y_percent(50), 0);
        }
    }
}

TEST(Graph, PercentageScaleGivesEachOutputItsOwnRange) {
    GraphBench bench;
    // Output 1 is flat at 5 and output 2 runs from 0 to 500. On a range of its own each has its
    // middle at 50%: the flat line because its range is widened evenly, the other at 250.
    Graph graph =
        bench.graph_of(sample_rows(6, 2, day1, 60, [](int row, int column) { return column == 1 ? 5.0 : row * 100.0; }),
                       logger_with_outputs(2));
    graph.mode = ScaleMode::percentage;
    graph.set_shown(1, true);
    graph.set_shown(2, true);
    graph.draw();
    EXPECT_EQ(graph.last_draw().graph[1]->y_percent(5), 50);
    EXPECT_EQ(graph.last_draw().graph[2]->y_percent(250), 50);
    EXPECT_EQ(graph.value_labels().top, "100%");
    EXPECT_EQ(graph.value_labels().bottom, "0%");
}

TEST(Graph, EqualOrReversedManualLimitsNeverDivideByZero) {
    GraphBench bench;
    Graph graph = bench.graph_of_values({1, 2, 3, 4, 5, 6});
    // Equal limits are widened by one on each side, just as a flat line is under automatic
    // scaling.
    graph.manual = {10, 10, 0};
    graph = shown(std::move(graph), ScaleMode::manual);
    EXPECT_EQ(graph.last_draw().min_chx, 9);
    EXPECT_EQ(graph.last_draw().max_chx, 11);
    // With the top at 0 and the bottom at 10 the graph stands upside down: 10 lies on the bottom
    // edge and 0 on the top one.
    graph.manual = {0, 10, -10};
    graph.draw();
    EXPECT_DOUBLE_EQ(graph.last_draw().graph[1]->y_percent(10), 100);
    EXPECT_DOUBLE_EQ(graph.last_draw().graph[1]->y_percent(0), 0);
}

TEST(Graph, ColoursFollowTheOutputNumber) {
    EXPECT_EQ(output_colour(3), QColor(255, 0, 0));
    EXPECT_EQ(output_colour(11), QColor(0, 128, 128));
    // Outputs 12 and 15 share the colour of output 1, while 16 has black.
    for (int output : {12, 15})
        EXPECT_EQ(output_colour(output), output_colour(1));
    EXPECT_EQ(output_colour(16), QColor(Qt::black));
}

TEST(Graph, TheWheelZoomsIntoTheQuarterUnderThePointerAndOutFourfold) {
    GraphBench bench;
    Graph graph = bench.graph_of(sample_rows(24 * 12 + 1, 1, day1, 3600));
    // Days count from 1, so at(1) is the first sample.
    const auto at = [](int day, int hour = 0) { return day1 + (day - 1) * seconds_per_day + hour * 3600; };
    graph.apply_range({at(1), at(1, 8)});
    // The view of 8 hours has quarters of 2 hours. The pointer at 40 of 100 is in the second one,
    // from 2 to 4 o'clock, and at 99 in the last. The second call still starts from the 8 hours,
    // as the first result wasn't applied.
    EXPECT_EQ(graph.wheel_zoom(true, 40, 100), (TimeRange{at(1, 2), at(1, 4)}));
    EXPECT_EQ(graph.wheel_zoom(true, 99, 100), (TimeRange{at(1, 6), at(1, 8)}));

    GraphBench ten_days;
    graph = ten_days.graph_of(sample_rows(9 * 24 + 1, 1, day1, 3600));
    graph.apply_range({at(5), at(6)});
    graph.apply_range(graph.wheel_zoom(false, 0, 100));
    // One day becomes four around the same middle: noon of day 5, less and plus two days.
    EXPECT_EQ(graph.in_view(), (TimeRange{at(3, 12), at(7, 12)}));
    graph.apply_range(graph.wheel_zoom(false, 0, 100));
    // Sixteen days would reach beyond the data, so the range stops at its first and last samples,
    // on days 1 and 10.
    EXPECT_EQ(graph.in_view(), (TimeRange{at(1), at(10)}));
    EXPECT_EQ(graph.zoom(), graph.in_view());
}

TEST(Graph, PansKeepTheWidthAndStopAtTheEnds) {
    GraphBench bench;
    Graph graph = bench.graph_of(sample_rows(101, 1, day1, 60));
    const LoggerTime last = day1 + 100 * 60;
    graph.apply_range({day1 + 88 * 60, day1 + 98 * 60});
    // Half of the 10 minutes forward would give minutes 93 to 103. The data ends at minute 100, so
    // the range is moved back to 90 to 100 instead of being cut short.
    EXPECT_EQ(graph.pan(Pan::half_forward), (TimeRange{last - 600, last}));
    EXPECT_EQ(graph.pan(Pan::to_start), (TimeRange{day1, day1 + 600}));
    graph.apply_range({day1 + 2 * 60, day1 + 12 * 60});
    // Half back from minutes 2 to 12 would begin at -3, so the range stops at 0 to 10 with its
    // width kept.
    EXPECT_EQ(graph.pan(Pan::half_back), (TimeRange{day1, day1 + 600}));
    EXPECT_EQ(graph.pan(Pan::to_end), (TimeRange{last - 600, last}));
}

TEST(Graph, ADragZoomsIntoTheBoxAndAClickIntoOneUnit) {
    GraphBench bench;
    Graph graph = bench.graph_of(sample_rows(1001, 1, day1, 60));
    // The arguments are the left edge and the width of the box, then the width of the plot. The
    // samples span 1000 minutes on 1000 units, so one unit is a minute and the box from 250 to 750
    // covers those minutes.
    EXPECT_EQ(graph.drag_zoom(250, 500, 1000), (TimeRange{day1 + 250 * 60, day1 + 750 * 60}));
    EXPECT_EQ(graph.drag_zoom(500, 1, 1000), (TimeRange{day1 + 500 * 60, day1 + 501 * 60}));
}

TEST(Graph, EveryZoomAndPanKeepsTheSamplesAtTheEndsOfItsRange) {
    // A trip of samples 7 s apart that ends on a spike at 23:45:00: a quarter of its span, or a column's share of
    // it, falls between whole seconds.
    const LoggerTime last = LoggerTime::of(2026, 3, 1, 23, 45);
    const int samples = 1001;
    GraphBench bench;
    Graph graph = shown(bench.graph_of(sample_rows(samples, 1, last - (samples - 1) * 7, 7,
                                                   [](int row, int) { return row == samples - 1 ? 45.0 : 5.0; })));
    const double width = 909;
    // Applies a range and checks that the last sample is in it, in the samples, in the times shown
    // and in the top label, which reads 45 just when the spike is counted. A failed ASSERT leaves
    // this lambda but not the test, so the step names which move went wrong.
    const auto ends_on_the_spike = [&](const std::optional<ViewRange>& range, const char* step) {
        ASSERT_TRUE(range) << step;
        graph.apply_range(*range);
        const auto kept = graph.data().sample_span(graph.range());
        ASSERT_TRUE(kept) << step;
        EXPECT_EQ(kept->to, last) << step;
        EXPECT_EQ(graph.in_view().shown().to, last) << step;
        EXPECT_EQ(graph.value_labels().top, "   45") << step;
    };
    // A quarter of the 7000 seconds is 1750, but a quarter of that is 437.5, so from the second
    // turn on the range begins between two seconds.
    for (int turn = 1; turn <= 3; ++turn)
        ends_on_the_spike(graph.wheel_zoom(true, width - 1, width), "wheel in at the right edge");
    ends_on_the_spike(graph.wheel_zoom(false, width - 1, width), "wheel out");
    graph.apply_range(graph.pan(Pan::to_start));
    ends_on_the_spike(graph.pan(Pan::to_end), "to the end");
    graph.apply_range(graph.pan(Pan::half_back));
    ends_on_the_spike(graph.pan(Pan::half_forward), "half forward");
    // One column stands for 7000 / 909, about 7.7 seconds, so even the narrowest box at the right
    // edge holds the last sample.
    for (const double box : {1.0, 200.0}) {
        graph.full_view();
        ends_on_the_spike(graph.drag_zoom(width - box, box, width), "a box that reaches the last column");
    }

    // A range that begins between two seconds keeps the sample of the second after it, and only that one.
    graph.full_view();
    graph.apply_range(ViewRange{static_cast<double>(last.seconds) - 13.5, static_cast<double>(last.seconds)});
    // Samples lie 14, 7 and 0 seconds before the end. The range begins 13.5 seconds before it, so
    // the first of these is left out and two remain.
    EXPECT_EQ(graph.data().samples(graph.range()).size(), 2U);
}

TEST(Graph, TheFullViewTakesAwayEveryFilter) {
    GraphBench bench;
    bench.tables->view.show(logger_with_outputs(1), std::make_shared<Dataset>(sample_rows(100, 1, day1, 60)));
    bench.tables->view.set_filter(TimeRange{day1 + 600, day1 + 1200});
    Graph graph(std::make_shared<GraphData>(bench.tables->view.snapshot()), bench.tables->view.filter());
    // The graph opens on the filter of the view, but its data still holds every row; otherwise the
    // full view could not reach back to day1.
    EXPECT_EQ(graph.in_view(), (TimeRange{day1 + 600, day1 + 1200}));
    graph.full_view();
    EXPECT_EQ(graph.range(), std::nullopt);
    EXPECT_EQ(graph.in_view(), (TimeRange{day1, day1 + 99 * 60}));
}

TEST(Graph, ThePointerReadsTheNextRowOfAnyType) {
    GraphBench bench;
    std::vector<SampleRow> rows = rows_of(sample_rows(6, 1, day1, 600, [](int row, int) { return row * 1.25; }));
    rows[3].ch[0] = no_value;
    SampleRow event = rows[1];
    event.sam_type = SampleType::alarm_set;
    event.sam_dt = day1 + 700;
    event.ch[0] = 99;
    // The alarm row at 700 seconds goes between those at 600 and 1200, which keeps the rows in
    // order of time.
    rows.insert(rows.begin() + 2, event);
    Graph graph = bench.graph_of(dataset_of(rows));
    const auto read = [&](std::int64_t seconds) {
        const auto row = graph.row_at(day1 + seconds);
        return row ? graph.readout(*row, 1) : QString("none");
    };
    EXPECT_EQ(read(0), "0.0 u1");
    // The row at or after the pointer is read, whatever its type: 601 finds the alarm at 700, and
    // 701 the sample at 1200 with 2 * 1.25 = 2.5. A missing value at 1800 is told as such and not
    // skipped, and after the last row, at 3000, there is none.
    EXPECT_EQ(read(601), "99.0 u1");
    EXPECT_EQ(read(701), "2.5 u1");
    EXPECT_EQ(read(1300), "No Data");
    EXPECT_EQ(read(3001), "none");
    EXPECT_EQ(graph.pointer_time(51, 100), day1 + 1500);
}

TEST(Graph, ARangeOfOneSampleDrawsWithoutDividingByZero) {
    GraphBench bench;
    Graph graph = shown(bench.graph_of(sample_rows(10, 1, day1, 60)));
    // Samples are 60 seconds apart, so just the one at 120 falls in this range: it has neither a
    // time span nor a value span. The point goes to the left edge at half height.
    graph.apply_range({day1 + 120, day1 + 150});
    const QPolygonF points = line_points(*graph.last_draw().graph[1], QRectF(0, 0, 100, 100), 1, false);
    ASSERT_EQ(points.size(), 1);
    EXPECT_EQ(points.front(), QPointF(0, 50));
}

TEST(Graph, ASingleSpikeAmongAllTheSamplesIsDrawn) {
    GraphBench bench;
    // Spikes at both ends, near the start and in the middle show that thinning the points out
    // loses none of them, wherever they fall.
    for (int spike : {0, 4000, long_dataset_samples / 2, long_dataset_samples - 1}) {
        Dataset rows = noisy_rows();
        std::vector<SampleRow> changed = rows_of(rows);
        changed[spike].ch[0] = 50;
        Graph graph = shown(bench.graph_of(dataset_of(changed), logger_trip()));
        const QRectF plot(0, 0, 1200, 700);
        const QPolygonF points = line_points(*graph.last_draw().graph[1], plot, 1, false);
        EXPECT_LT(points.size(), 4 * 1200 + 4) << "every column draws at most four points";
        // Samples are spread evenly from the left edge to the right, so the place in the data
        // gives the place on the plot: the last one lies at 1200.
        const double spike_x = 1200.0 * spike / (long_dataset_samples - 1);
        // The spike is the highest value and sets the top of the scale, so its point is looked for
        // within half a unit of the top edge.
        const auto top = std::ranges::find_if(points, [](QPointF point) { return point.y() < 0.5; });
        ASSERT_NE(top, points.end()) << "spike at " << spike;
        EXPECT_NEAR(top->x(), spike_x, 0.01);
        // The noise around it is drawn as well: the column's lowest and highest ordinary values.
        EXPECT_GT(std::ranges::count_if(points, [&](QPointF point) { return std::abs(point.x() - spike_x) < 1; }), 2);
    }
}

} // namespace
} // namespace varo
