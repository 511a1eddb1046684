/*
 * Prepares a graph from a dataset: which rows fall in a time range, what value limits each output
 * has there, and where each point lies in percent of the plot. GraphData keeps row numbers sorted
 * by time, so a range is found by binary search, and builds an output's summary when it is first
 * asked for. Graph holds the range and the view over that shared data; draw() turns them into
 * last_draw_, from which value_labels() reads. The zoom and pan methods only compute a ViewRange,
 * which takes effect through apply_range().
 */
#include "graphs/graph.h"

#include "codec/number_text.h"

#include <algorithm>
#include <cmath>

namespace varo {
namespace {

std::span<const std::uint32_t> slice(const RowOrder& order, std::span<const LoggerTime> times,
                                     const std::optional<TimeRange>& range) {
    if (!range)
        return order;
    const auto time_of = [times](std::uint32_t row) { return times[row]; };
    const auto first = std::ranges::lower_bound(order, range->from, {}, time_of);
    // Both ends are inclusive: times 10, 20, 20, 30 with a range of 10 to 20 give the first three.
    // The search starts at `first`, so a range that ends before it begins comes out empty and not
    // reversed. `order` has to be ascending in time.
    const auto last = std::ranges::upper_bound(first, order.end(), range->to, {}, time_of);
    return {first, last};
}

/// Times lie near a billion seconds, where a double still holds a millionth of one: an end that the arithmetic puts a
/// hair short of a whole second still takes that second in.
constexpr double second_tolerance = 1e-4;

/// The decimals of a value label for a span of the value axis.
int label_decimals(double span) {
    return span >= 10 ? 0 : span >= 1 ? 1 : 2;
}

/// Right-aligned in five places before the point; a wider value is shown whole.
QString value_label(double value, int decimals) {
    return fixed_text(value, decimals).rightJustified(5 + (decimals > 0 ? decimals + 1 : 0));
}

} // namespace

LoggerTime second_at_or_after(double seconds) {
    return {static_cast<std::int64_t>(std::ceil(seconds - second_tolerance))};
}

LoggerTime second_at_or_before(double seconds) {
    return {static_cast<std::int64_t>(std::floor(seconds + second_tolerance))};
}

TimeRange ViewRange::seconds() const {
    // Only whole seconds inside the view count: 100.4 to 105.6 becomes 101 to 105, where shown()
    // gives 100 to 105.
    return {second_at_or_after(from), second_at_or_before(to)};
}

TimeRange ViewRange::shown() const {
    return {second_at_or_before(from), second_at_or_before(to)};
}

QColor output_colour(int output) {
    static constexpr std::array<QRgb, 11> colours{
        qRgb(0, 0, 255), qRgb(0, 255, 0), qRgb(255, 0, 0), qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 128, 0),
        qRgb(0, 0, 128), qRgb(0, 128, 0), qRgb(128, 0, 0), qRgb(128, 0, 128), qRgb(0, 128, 128),
    };
    if (output >= 1 && output <= 11)
        return QColor(colours[output - 1]);
    if (output >= 12 && output <= 15)
        return QColor(colours[0]);
    return Qt::black;
}

GraphData::GraphData(DatasetSnapshot snapshot) : snapshot_(std::move(snapshot)), times_(snapshot_.rows->sam_dt()) {
    snapshot_.filter.reset();
    samples_ = snapshot_.in_time_order(Rows::samples_only);
    rows_ = snapshot_.in_time_order(Rows::all);
    // A sorted list with no row twice is one unbroken run when last - first + 1 equals its size:
    // 3, 4, 5 passes, while 3, 5, 6 gives 4 for three rows. summary() can then read the column in
    // place, without going through the row numbers.
    in_table_order_ = !samples_.empty() && samples_.back() - samples_.front() + 1 == samples_.size() &&
                      std::ranges::is_sorted(samples_);
    first_sample_ = samples_.empty() ? 0 : samples_.front();
}

std::span<const std::uint32_t> GraphData::samples(const std::optional<TimeRange>& range) const {
    return slice(samples_, times_, range);
}

std::span<const std::uint32_t> GraphData::rows(const std::optional<TimeRange>& range) const {
    return slice(rows_, times_, range);
}

std::pair<std::size_t, std::size_t> GraphData::sample_positions(const std::optional<TimeRange>& range) const {
    const auto rows = samples(range);
    // samples() returns a part of samples_ itself, so the distance between the two pointers is the
    // position. Positions count samples in time order and are not row numbers; the summaries are
    // indexed by them.
    const auto first = static_cast<std::size_t>(rows.data() - samples_.data());
    return {first, first + rows.size()};
}

const LineSummary& GraphData::summary(int output) const {
    std::unique_ptr<LineSummary>& summary = summaries_.at(output);
    if (!summary)
        summary =
            in_table_order_
                ? std::make_unique<LineSummary>(snapshot_.rows->ch(output).subspan(first_sample_, samples_.size()))
                : std::make_unique<LineSummary>(samples_, snapshot_.rows->ch(output));
    return *summary;
}

std::optional<std::pair<double, double>> GraphData::value_limits(int output,
                                                                 const std::optional<TimeRange>& range) const {
    const auto [first, end] = sample_positions(range);
    return summary(output).value_limits(first, end);
}

std::size_t GraphData::summary_bytes() const {
    std::size_t sum = 0;
    for (const auto& summary : summaries_)
        if (summary)
            sum += summary->bytes();
    return sum;
}

std::size_t GraphData::held_bytes() const {
    return (samples_.capacity() + rows_.capacity()) * sizeof(std::uint32_t) + summary_bytes();
}

TimeRange GraphData::whole_view() const {
    if (times_.empty())
        return {};
    const auto types = snapshot_.rows->sam_type();
    std::size_t last = times_.size() - 1;
    // The view ends at the last periodic row in table order, so events logged after it do not
    // stretch it. With no periodic row the search stops at row 0 and the view has no length.
    while (last > 0 && types[last] != SampleType::periodic)
        --last;
    return {times_.front(), times_[last]};
}

std::optional<TimeRange> GraphData::sample_span(const std::optional<TimeRange>& range) const {
    const auto rows = samples(range);
    if (rows.empty())
        return std::nullopt;
    return TimeRange{times_[rows.front()], times_[rows.back()]};
}

double DrawnLine::x_percent(LoggerTime at) const {
    const auto span = time.to - time.from;
    return span > 0 ? static_cast<double>(at - time.from) / static_cast<double>(span) * 100 : 0;
}

double DrawnLine::y_percent(double value) const {
    if (value == no_value)
        return 100;
    // A line without a spread runs across the middle, which also avoids a division by zero below.
    // Otherwise 0 is the top: 25 between 20 and 40 lies at 75.
    if (flat)
        return 50;
    return 100 - (value - low) / (high - low) * 100;
}

Graph::Graph(std::shared_ptr<const GraphData> data, std::optional<TimeRange> range)
    : data_(std::move(data)), range_(range) {
    const TimeRange whole = data_->whole_view();
    const auto in_range = data_->rows(range_);
    const auto samples = data_->samples(range_);
    in_view_ = {in_range.empty() ? whole.from : data_->time(in_range.front()),
                samples.empty() ? whole.to : data_->time(samples.back())};
}

std::pair<double, double> Graph::calc_max_min() const {
    // The start values are back to front, so the first limits found replace them. If no shown
    // output has a value they come back as they are, and value_labels() knows that case by the low
    // of 999999999.
    double low = 999999999;
    double high = -999999999;
    for (int output = 1; output <= output_count(); ++output)
        if (shown_[output])
            if (const auto limits = data_->value_limits(output, range_)) {
                low = std::min(low, limits->first);
                high = std::max(high, limits->second);
            }
    const double span = high - low;
    const int decimals = span < 0.1 ? 4 : span < 1 ? 3 : span < 10 ? 2 : span < 100 ? 1 : 0;
    // A low of exactly 0 is moved down a little, so that zero readings do not lie on the bottom
    // edge: 0 to 50 becomes -0.1 to 50, while 0 to 500 stays.
    if (low == 0 && decimals > 0)
        low = -std::pow(10.0, -decimals);
    return {low, high};
}

void Graph::draw() {
    // last_draw_ is updated in place: a hidden output keeps its line from an earlier draw, and dt
    // keeps its value when the range has no samples.
    GraphDraw& draw = last_draw_;
    switch (mode) {
    case ScaleMode::auto_scale:
        std::tie(draw.min_chx, draw.max_chx) = calc_max_min();
        break;
    case ScaleMode::percentage:
        draw.min_chx = 0;
        draw.max_chx = 100;
        break;
    case ScaleMode::manual:
        draw.min_chx = manual.min;
        draw.max_chx = manual.max;
        break;
    }
    // Equal limits would divide by zero in y_percent(); 7 and 7 become 6 and 8.
    if (mode != ScaleMode::percentage && draw.max_chx == draw.min_chx) {
        draw.max_chx += 1;
        draw.min_chx -= 1;
    }
    const auto span = data_->sample_span(range_);
    for (int output = 1; output <= output_count(); ++output) {
        if (!shown_[output])
            continue;
        if (span)
            draw.dt = span;
        DrawnLine line{data_, range_, output, span.value_or(TimeRange{}), draw.min_chx, draw.max_chx};
        if (mode == ScaleMode::percentage) {
            const auto limits = data_->value_limits(output, range_);
            // Each output gets its own scale here. One without values gets a low above its high,
            // so that `flat` covers it as well as a constant line.
            line.low = limits ? limits->first : std::numeric_limits<double>::max();
            line.high = limits ? limits->second : std::numeric_limits<double>::lowest();
            line.flat = line.low >= line.high;
        }
        draw.graph[output] = std::move(line);
    }
}

ValueLabels Graph::value_labels() const {
    const GraphDraw& draw = last_draw_;
    if (mode == ScaleMode::percentage)
        return {"100%", "50%", "0%"};
    if (draw.min_chx == 999999999)
        return {};
    const double span = draw.max_chx - draw.min_chx;
    const int decimals = label_decimals(span);
    return {value_label(draw.max_chx, decimals), value_label(draw.min_chx + span / 2, decimals),
            value_label(draw.min_chx, decimals)};
}

void Graph::apply_range(ViewRange range) {
    // in_view_ keeps the fractions that range_ loses, so that repeated zooming and panning does
    // not drift to whole seconds. range_ has to be set before draw(), which reads it.
    zoom_ = range;
    range_ = range.seconds();
    in_view_ = range;
    draw();
}

std::optional<ViewRange> Graph::drag_zoom(double left, double width, double plot_width) const {
    const auto span = data_->sample_span(range_);
    if (!span || plot_width <= 0)
        return std::nullopt;
    const double seconds = static_cast<double>(span->to - span->from);
    const auto from = static_cast<double>(span->from.seconds);
    // Both edges are measured from the plot's left edge, so that a box that reaches the last column ends on the
    // last sample.
    return ViewRange{from + left / plot_width * seconds, from + (left + width) / plot_width * seconds};
}

ViewRange Graph::wheel_zoom(bool away, double x, double plot_width) const {
    const double span = in_view_.span();
    if (away) {
        const double share = plot_width > 0 ? x / plot_width : 0;
        const int quarter = share <= 0.25 ? 1 : share <= 0.5 ? 2 : share <= 0.75 ? 3 : 4;
        return {in_view_.from + (quarter - 1) * span / 4, in_view_.from + quarter * span / 4};
    }
    // Zooming out takes four times the span about the same middle, 100 to 200 becoming -50 to 350.
    // `to` is worked out before `from` is limited to the samples, so the limit on one end does not
    // move the other.
    double from = in_view_.from - 1.5 * span;
    double to = from + 4 * span;
    if (const auto whole = data_->sample_span(std::nullopt)) {
        from = std::max(from, static_cast<double>(whole->from.seconds));
        to = std::min(to, static_cast<double>(whole->to.seconds));
    }
    return {from, to};
}

ViewRange Graph::pan(Pan step) const {
    const double span = in_view_.span();
    const auto samples = data_->sample_span(std::nullopt);
    const ViewRange whole = samples ? ViewRange(*samples) : in_view_;
    switch (step) {
    case Pan::to_start:
        return {whole.from, whole.from + span};
    case Pan::half_back: {
        const double from = std::max(in_view_.from - span / 2, whole.from);
        return {from, from + span};
    }
    case Pan::half_forward: {
        const double from = in_view_.from + span / 2;
        // Stops at the last sample with the span kept: a view of 100 to 200 with samples up to 230
        // becomes 130 to 230.
        if (from + span > whole.to)
            return {whole.to - span, whole.to};
        return {from, from + span};
    }
    case Pan::to_end:
        return {whole.to - span, whole.to};
    }
    return in_view_;
}

void Graph::full_view() {
    range_.reset();
    draw();
    in_view_ = data_->whole_view();
}

double Graph::pointer_at(double x, double plot_width) const {
    if (plot_width <= 0)
        return in_view_.from;
    // Column 1 stands for the start of the view: x 101 on a plot of 400 over 800 seconds is 200
    // seconds in.
    return in_view_.from + in_view_.span() * (x - 1) / plot_width;
}

std::optional<std::uint32_t> Graph::row_at(double time) const {
    const auto rows = data_->rows(range_);
    // Takes the first row of any kind, not only samples, at or after the time; past the last row
    // there is none.
    const auto found = std::ranges::lower_bound(rows, second_at_or_after(time), {},
                                                [this](std::uint32_t row) { return data_->time(row); });
    if (found == rows.end())
        return std::nullopt;
    return *found;
}

QString Graph::readout(std::uint32_t row, int output) const {
    const double value = data_->value(row, output);
    if (value == no_value)
        return "No Data";
    const Output& described = data_->outputs().at(output - 1);
    return fixed_text(value, described.decimals) + " " + described.units;
}

} // namespace varo
