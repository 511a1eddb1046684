// The graph of a dataset without its widgets: the range in view, the value limits of the three scales, each output's
// line as positions in the plot, the changes of range that the mouse asks for, and the readouts at the pointer.
#pragma once

#include "graphs/line_summary.h"
#include "records/datasets/dataset_view.h"

#include <QColor>

#include <memory>
#include <span>

namespace varo {

/// The most outputs that the graph shows.
constexpr int max_graph_outputs = 30;

/// The colour of an output's line and legend swatch, by its number from 1, on screen and on paper.
QColor output_colour(int output);

enum class ScaleMode { auto_scale = 1, percentage = 2, manual = 3 };

/// The rows of one snapshot in time order, so that the rows of a range are a slice found by binary search.
class GraphData {
public:
    explicit GraphData(DatasetSnapshot snapshot);

    const DatasetSnapshot& snapshot() const { return snapshot_; }
    const OutChMap& outputs() const { return snapshot_.outputs; }
    int output_count() const { return std::min<int>(std::ssize(snapshot_.outputs), max_graph_outputs); }

    /// The sample rows, or all the rows, within a range (everything without one), in time order.
    std::span<const std::uint32_t> samples(const std::optional<TimeRange>& range) const;
    std::span<const std::uint32_t> rows(const std::optional<TimeRange>& range) const;

    /// Where the sample rows of a range lie among all of them in time order: the first and one past the last.
    std::pair<std::size_t, std::size_t> sample_positions(const std::optional<TimeRange>& range) const;
    /// The sample row at a position in time order.
    std::uint32_t sample_row(std::size_t position) const {
        return in_table_order_ ? first_sample_ + static_cast<std::uint32_t>(position) : samples_[position];
    }
    /// The extremes of an output over the sample rows in time order, made when they are first asked for and kept
    /// for as long as the data lives, by whoever draws from it.
    const LineSummary& summary(int output) const;
    /// The lowest and highest value of an output within a range, missing values left out.
    std::optional<std::pair<double, double>> value_limits(int output, const std::optional<TimeRange>& range) const;

    /// What the row orders and the summaries made so far take in memory, and the summaries alone.
    std::size_t held_bytes() const;
    std::size_t summary_bytes() const;

    LoggerTime time(std::uint32_t row) const { return times_[row]; }
    /// Output n's field `ch` + n.
    double value(std::uint32_t row, int output) const { return snapshot_.rows->ch(output)[row]; }

    /// The times of the first row (of any type) and of the last sample row, in table order.
    TimeRange whole_view() const;
    /// The earliest and latest times of the sample rows within a range; nothing when it holds none.
    std::optional<TimeRange> sample_span(const std::optional<TimeRange>& range) const;

private:
    DatasetSnapshot snapshot_;
    std::span<const LoggerTime> times_;
    RowOrder samples_;
    RowOrder rows_;
    /// Most datasets hold no event rows, and then the sample rows in time order lie side by side from the first.
    bool in_table_order_ = false;
    std::uint32_t first_sample_ = 0;
    mutable std::array<std::unique_ptr<LineSummary>, max_graph_outputs + 1> summaries_;
};

/// One output's line as it was last drawn: its rows and how a value and a time map onto the plot.
struct DrawnLine {
    std::shared_ptr<const GraphData> data;
    std::optional<TimeRange> range;
    int output = 0;
    /// The first and last sample time, at the left and the right edge.
    TimeRange time;
    /// The values at the bottom and at the top edge.
    double low = 0;
    double high = 0;
    /// Every value across the middle: the percentage scale of an output whose values are all equal.
    bool flat = false;

    std::span<const std::uint32_t> samples() const { return data->samples(range); }
    /// 0 at the left edge, 100 at the right.
    double x_percent(LoggerTime at) const;
    /// 0 at the top edge, 100 at the bottom; a missing value lies on the bottom edge.
    double y_percent(double value) const;
};

struct ManualLimits {
    double max = 0;
    double min = 0;
    double span = 0;
};

/// What a draw leaves for printing.
struct GraphDraw {
    /// By output number from 1 (element 0 is unused); nothing for an output never shown.
    std::array<std::optional<DrawnLine>, max_graph_outputs + 1> graph;
    /// `min_dt` and `max_dt`.
    std::optional<TimeRange> dt;
    double min_chx = 999999999;
    double max_chx = -999999999;
};

/// The three value labels at the top, middle and bottom of the value axis.
struct ValueLabels {
    QString top;
    QString middle;
    QString bottom;
};

enum class Pan { to_start, half_back, half_forward, to_end };

/// A range in view as the zoom and pan arithmetic gives it, in seconds to a fraction: a quarter of a span, or a
/// pixel's share of it, seldom falls on a whole second, and rounding each step's start and length to whole seconds
/// would let the range drift off its samples, step by step.
struct ViewRange {
    double from = 0;
    double to = 0;

    ViewRange() = default;
    ViewRange(double from, double to) : from(from), to(to) {}
    ViewRange(LoggerTime from, LoggerTime to)
        : from(static_cast<double>(from.seconds)), to(static_cast<double>(to.seconds)) {}
    ViewRange(TimeRange range) : ViewRange(range.from, range.to) {}

    double span() const { return to - from; }
    /// The whole seconds within it, both ends included: the filter that keeps exactly the samples that it holds.
    TimeRange seconds() const;
    /// Each end at the second in which it falls, as the time labels show it.
    TimeRange shown() const;

    friend bool operator==(const ViewRange&, const ViewRange&) = default;
};

/// The first whole second at or after a time, allowing for the rounding of the arithmetic that gave it.
LoggerTime second_at_or_after(double seconds);
/// The last whole second at or before a time, allowing for the same.
LoggerTime second_at_or_before(double seconds);

class Graph {
public:
    /// Opens on the rows within `range`, the filter of the dataset at that moment.
    Graph(std::shared_ptr<const GraphData> data, std::optional<TimeRange> range);

    const GraphData& data() const { return *data_; }
    int output_count() const { return data_->output_count(); }

    bool shown(int output) const { return shown_.at(output); }
    /// Then draw().
    void set_shown(int output, bool shown) { shown_.at(output) = shown; }
    std::array<bool, max_graph_outputs + 1> shown_flags() const { return shown_; }

    ScaleMode mode = ScaleMode::auto_scale;
    /// `graph_manual_max`, `graph_manual_min` and `graph_manual_span`.
    ManualLimits manual;

    /// The filter that the graph has put on the dataset; nothing shows the whole dataset.
    const std::optional<TimeRange>& range() const { return range_; }
    /// `graph_from_date` and `graph_to_date`: the range that the time labels show.
    ViewRange in_view() const { return in_view_; }
    /// `startzoom_dt` and `endzoom_dt`.
    std::optional<ViewRange> zoom() const { return zoom_; }

    /// `graphmin` and `graphmax`: the limits of the shown outputs' values in range, nudged below a low of 0.
    std::pair<double, double> calc_max_min() const;
    /// Works out every shown line and the value limits for the scale and the range.
    void draw();
    const GraphDraw& last_draw() const { return last_draw_; }
    ValueLabels value_labels() const;

    /// Filters the dataset to the whole seconds of the range, both ends included, and draws.
    void apply_range(ViewRange range);
    /// The range of a zoom box, given in units across the plot.
    std::optional<ViewRange> drag_zoom(double left, double width, double plot_width) const;
    /// The wheel turned away from the user zooms into the quarter under the pointer; towards, out fourfold.
    ViewRange wheel_zoom(bool away, double x, double plot_width) const;
    ViewRange pan(Pan step) const;
    /// Takes the filter away, shows everything and draws.
    void full_view();

    /// The time that a position across the plot stands for, to a fraction of a second.
    double pointer_at(double x, double plot_width) const;
    /// The same to the second in which it falls, as the readout line shows it.
    LoggerTime pointer_time(double x, double plot_width) const {
        return second_at_or_before(pointer_at(x, plot_width));
    }
    /// The first row in range, of any type, at or after a time.
    std::optional<std::uint32_t> row_at(double time) const;
    std::optional<std::uint32_t> row_at(LoggerTime time) const { return row_at(static_cast<double>(time.seconds)); }
    /// An output's value on that row, with its decimals and units, or "No Data".
    QString readout(std::uint32_t row, int output) const;

private:
    std::shared_ptr<const GraphData> data_;
    std::array<bool, max_graph_outputs + 1> shown_{};
    std::optional<TimeRange> range_;
    ViewRange in_view_;
    std::optional<ViewRange> zoom_;
    GraphDraw last_draw_;
};

} // namespace varo
