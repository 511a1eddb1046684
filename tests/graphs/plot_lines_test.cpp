#include "graphs/graph.h"
#include "graphs/graph_window.h"
#include "graphs/plot_lines.h"
#include "support/noisy_rows.h"
#include "support/workbench.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <functional>

namespace varo {
namespace {

const LoggerTime day1 = LoggerTime::of(2026, 3, 1);

/// Noisy samples with what a drawing most easily loses: lone spikes up and down at the first and last sample and on
/// either side of the places where the summary's runs of 16, 64, 256 and 1024 samples meet, a lone missing value
/// and a run of them, on outputs 1 and 2.
std::vector<SampleRow> spiky_rows() {
    std::vector<SampleRow> rows = rows_of(noisy_rows(5000));
    for (const int high : {0, 15, 256, 1023, 4095})
        rows[high].ch[0] = rows[high].ch[1] = 9;
    for (const int low : {16, 63, 64, 1024, 4999})
        rows[low].ch[0] = rows[low].ch[1] = -5;
    for (const int missing : {17, 4998})
        rows[missing].ch[0] = no_value;
    for (int missing = 2000; missing < 2300; ++missing)
        rows[missing].ch[0] = rows[missing].ch[1] = no_value;
    return rows;
}

/// The same with events among the samples, and with two stretches swapped, so that table order is not time order.
std::vector<SampleRow> shuffled_rows() {
    std::vector<SampleRow> rows = spiky_rows();
    std::rotate(rows.begin() + 1000, rows.begin() + 3000, rows.begin() + 4000);
    for (std::size_t at = 5; at < rows.size(); at += 97) {
        SampleRow event = rows[at];
        event.sam_type = SampleType::alarm_set;
        event.ch[0] = event.ch[1] = 50;
        rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(at), event);
    }
    return rows;
}

struct LinesBench : Workbench {
    std::shared_ptr<const GraphData> data_of(const RecordSet& set, Dataset rows) {
        tables->view.show(set, std::make_shared<Dataset>(std::move(rows)));
        return std::make_shared<GraphData>(tables->view.snapshot());
    }

    /// The three datasets: a trip, the same out of order, and a location of three trips with their block markers.
    std::vector<std::pair<const char*, std::shared_ptr<const GraphData>>> datasets() {
        JoinedLocation location = noisy_location(3, tables->lookups, 3000);
        return {{"trip", data_of(logger_trip(), dataset_of(spiky_rows()))},
                {"shuffled", data_of(logger_trip(), dataset_of(shuffled_rows()))},
                {"location", data_of(location.set, std::move(location.rows))}};
    }
};

/// The whole, a stretch that starts and ends between samples, one of three samples, and one of a single sample.
const std::vector<std::optional<TimeRange>> views{std::nullopt, TimeRange{day1 + 12345, day1 + 12345 + 113000},
                                                  TimeRange{day1 + 600, day1 + 720}, TimeRange{day1 + 600, day1 + 630}};

struct Scale {
    const char* name;
    ScaleMode mode;
    ManualLimits manual;
};
/// The manual limits lie within output 1's values, so that the line runs beyond the area both ways.
const std::vector<Scale> scales{{"auto", ScaleMode::auto_scale, {}},
                                {"percentage", ScaleMode::percentage, {}},
                                {"manual", ScaleMode::manual, {3.5, 3.0, 0.5}}};

Graph drawn(std::shared_ptr<const GraphData> data, const std::optional<TimeRange>& view, const Scale& scale) {
    Graph graph(std::move(data), std::nullopt);
    graph.set_shown(1, true);
    graph.set_shown(2, true);
    graph.mode = scale.mode;
    graph.manual = scale.manual;
    if (view)
        graph.apply_range(*view);
    else
        graph.draw();
    return graph;
}

/// The columns as they are found by walking every sample of the line: for each column, the first sample, the
/// lowest and the highest (the first of them when several are equal) in the order in which they came, and the last.
QPolygonF walked_columns(const DrawnLine& line, const QRectF& area, double column_width, bool clamp_to_area) {
    const auto rows = line.samples();
    const auto span = line.time.to - line.time.from;
    const double x_scale = span > 0 ? area.width() / static_cast<double>(span) : 0;
    const auto column_of = [&](std::uint32_t row) {
        return static_cast<std::int64_t>(static_cast<double>(line.data->time(row) - line.time.from) * x_scale /
                                         column_width);
    };
    const auto point = [&](std::uint32_t row) {
        double y = area.top() + line.y_percent(line.data->value(row, line.output)) * area.height() / 100;
        if (clamp_to_area)
            y = std::clamp(y, area.top(), area.bottom());
        return QPointF(area.left() + static_cast<double>(line.data->time(row) - line.time.from) * x_scale, y);
    };
    QPolygonF points;
    for (std::size_t at = 0; at < rows.size();) {
        std::size_t end = at, lowest = at, highest = at;
        for (; end < rows.size() && column_of(rows[end]) == column_of(rows[at]); ++end) {
            if (point(rows[end]).y() > point(rows[lowest]).y())
                lowest = end;
            if (point(rows[end]).y() < point(rows[highest]).y())
                highest = end;
        }
        for (const std::size_t index : {at, std::min(lowest, highest), std::max(lowest, highest), end - 1})
            if (const QPointF here = point(rows[index]); points.isEmpty() || points.back() != here)
                points.append(here);
        at = end;
    }
    return points;
}

TEST(PlotLines, EachColumnShowsWhatWalkingEverySampleFinds) {
    struct Area {
        QRectF area;
        double column_width;
    };
    // The screen; the printed page at 300 dots to the inch; a plot too narrow for its samples; one wider than them.
    const std::vector<Area> areas{{QRectF(0, 0, 1200, 700), 1},
                                  {QRectF(1150, 900, 9400, 4600), 3.2},
                                  {QRectF(3, 5, 40, 50), 1},
                                  {QRectF(0, 0, 30000, 300), 1}};
    LinesBench bench;
    for (const auto& [name, data] : bench.datasets())
        for (const auto& view : views)
            for (const Scale& scale : scales) {
                const Graph graph = drawn(data, view, scale);
                for (const int output : {1, 2})
                    for (const auto& [area, column_width] : areas)
                        for (const bool clamp : {false, true}) {
                            const DrawnLine& line = *graph.last_draw().graph[output];
                            const QPolygonF expected = walked_columns(line, area, column_width, clamp);
                            const QPolygonF points = line_points(line, area, column_width, clamp);
                            ASSERT_EQ(points.size(), expected.size())
                                << name << " " << scale.name << " output " << output << " width " << area.width()
                                << (view ? " zoomed" : "") << (clamp ? " clamped" : "");
                            for (qsizetype at = 0; at < points.size(); ++at) {
                                ASSERT_NEAR(points[at].x(), expected[at].x(), 1e-9) << name << " point " << at;
                                ASSERT_NEAR(points[at].y(), expected[at].y(), 1e-7) << name << " point " << at;
                            }
                        }
            }
}

/// The first and last row of each column of an image painted in a colour, or nothing.
std::vector<std::optional<std::pair<int, int>>> painted_rows(const QImage& image, const QColor& colour) {
    std::vector<std::optional<std::pair<int, int>>> columns(image.width());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour.rgb()) {
                auto& column = columns[x];
                column = column ? std::pair{column->first, y} : std::pair{y, y};
            }
    return columns;
}

/// Where the line through every sample passes in each column of pixels: the highest and lowest of its samples there
/// and of the places where it crosses the column's edges. A column that a stroke only jumps across is marked, and so
/// are the columns beside a lone sample, which shows as a dot.
struct Passes {
    std::vector<std::optional<std::pair<double, double>>> span;
    std::vector<bool> jumped;
};

Passes line_passes(const DrawnLine& line, const QRectF& area) {
    Passes passes{std::vector<std::optional<std::pair<double, double>>>(area.width()), std::vector<bool>(area.width())};
    const auto pass = [&](double x, double y) {
        const auto column = static_cast<std::size_t>(std::clamp(x, 0.0, area.width() - 1));
        auto& span = passes.span[column];
        span = span ? std::pair{std::min(span->first, y), std::max(span->second, y)} : std::pair{y, y};
    };
    std::optional<QPointF> before;
    for (const std::uint32_t row : line.samples()) {
        const QPointF here(line.x_percent(line.data->time(row)) * area.width() / 100,
                           line.y_percent(line.data->value(row, line.output)) * area.height() / 100);
        pass(here.x(), here.y());
        if (before && std::floor(here.x()) > std::floor(before->x())) {
            const auto y_at = [&](double x) {
                return before->y() + (here.y() - before->y()) * (x - before->x()) / (here.x() - before->x());
            };
            const double right_edge = std::floor(before->x()) + 1, left_edge = std::floor(here.x());
            pass(right_edge - 0.5, y_at(right_edge));
            pass(left_edge, y_at(left_edge));
            for (double column = right_edge; column < left_edge; ++column)
                passes.jumped[static_cast<std::size_t>(column)] = true;
        }
        before = here;
    }
    // The dot is three pixels wide, and kept within the area.
    if (line.samples().size() == 1)
        for (std::size_t column = 0; column < passes.jumped.size(); ++column)
            if (passes.span[column])
                for (const std::size_t beside : {column - 2, column - 1, column + 1, column + 2})
                    if (beside < passes.jumped.size())
                        passes.jumped[beside] = true;
    return passes;
}

TEST(PlotLines, OnScreenEachColumnIsPaintedFromTheHighestToTheLowestPlaceThatTheLinePassesThere) {
    // No smaller than the graph window's plot may be.
    const QRectF area(0, 0, 480, 300);
    const QColor colour = output_colour(1);
    LinesBench bench;
    for (const auto& [name, data] : bench.datasets())
        for (const auto& view : views)
            for (const Scale& scale : {scales[0], scales[2]}) {
                Graph graph = drawn(data, view, scale);
                // Output 1 alone, so that no other line lies over it in the graph window's plot.
                graph.set_shown(2, false);
                graph.draw();
                const DrawnLine& line = *graph.last_draw().graph[1];
                QImage image(area.size().toSize(), QImage::Format_RGB32);
                image.fill(Qt::white);
                {
                    QPainter painter(&image);
                    painter.setClipRect(area);
                    draw_line(painter, line, area, QPen(colour, 0), false);
                }
                // The plot as the window paints it, with its grid and its frame; the first and last columns and
                // rows lie on the frame.
                PlotArea plot(graph);
                plot.resize(area.size().toSize());
                ASSERT_EQ(plot.size(), area.size().toSize());
                const Passes passes = line_passes(line, area);
                for (const auto& [drawing, painted] :
                     {std::pair{"", painted_rows(image, colour)},
                      std::pair{" in the plot", painted_rows(plot.grab().toImage(), colour)}}) {
                    // A lone sample on the left edge is a whole dot.
                    if (line.samples().size() == 1) {
                        EXPECT_EQ(std::ranges::count_if(painted, [](const auto& rows) { return rows.has_value(); }), 3)
                            << name << drawing;
                    }
                    for (int x = 0; x < image.width(); ++x) {
                        const QString where =
                            QString("%1 %2%3%4 column %5")
                                .arg(name, scale.name, view ? " zoomed" : "", drawing, QString::number(x));
                        const auto& span = passes.span[x];
                        // Beyond the area's edges, nothing shows; on them, the line does.
                        if (!span || span->second < 0 || span->first > area.height()) {
                            if (!passes.jumped[x]) {
                                EXPECT_FALSE(painted[x]) << where.toStdString();
                            }
                            continue;
                        }
                        ASSERT_TRUE(painted[x]) << where.toStdString();
                        EXPECT_NEAR(painted[x]->first, std::clamp(std::floor(span->first), 0.0, area.height() - 1), 1)
                            << where.toStdString();
                        EXPECT_NEAR(painted[x]->second, std::clamp(std::floor(span->second), 0.0, area.height() - 1), 1)
                            << where.toStdString();
                    }
                }
            }
}

TEST(PlotLines, OnScreenALineAlongTheBottomOrTheTopEdgeShowsInEveryColumn) {
    // 671 samples at the lowest value but one, at the highest but one, or missing but one, across a plot of 909
    // columns: every column but that of the odd one shows the line on the edge, over the frame.
    const int samples = 671;
    const struct {
        const char* name;
        double most, odd_one;
        int row;
    } cases[]{{"at the minimum", 2, 3, 259}, {"at the maximum", 3, 2, 0}, {"missing", no_value, 3, 259}};
    for (const auto& [name, most, odd_one, row] : cases) {
        LinesBench bench;
        const auto data = bench.data_of(logger_with_outputs(1), sample_rows(samples, 1, day1, 60, [&](int at, int) {
                                            return at == samples / 2 ? odd_one : most;
                                        }));
        Graph graph(data, std::nullopt);
        graph.set_shown(1, true);
        graph.draw();
        PlotArea plot(graph);
        plot.resize(909, 260);
        const QImage image = plot.grab().toImage();
        const auto painted = painted_rows(image, output_colour(1));
        const auto odd_column = static_cast<int>(image.width() * (samples / 2) / (samples - 1.0));
        for (int x = 0; x < image.width(); ++x) {
            if (x != odd_column) {
                EXPECT_TRUE(painted[x] && (painted[x]->first == row || painted[x]->second == row))
                    << name << " column " << x;
            }
        }
    }
}

/// A widget that draws one line over the whole of itself, as the graph's plot does.
class LineWidget : public QWidget {
public:
    explicit LineWidget(const DrawnLine& line) : line_(line) { resize(400, 300); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setClipRect(rect());
        draw_line(painter, line_, rect(), QPen(output_colour(1), 0), false);
    }

private:
    const DrawnLine& line_;
};

/// The pixels of an image, to compare images of different formats.
std::vector<QRgb> pixels_of(const QImage& image) {
    const QImage converted = image.convertToFormat(QImage::Format_RGB32);
    std::vector<QRgb> pixels;
    for (int y = 0; y < converted.height(); ++y)
        for (int x = 0; x < converted.width(); ++x)
            pixels.push_back(converted.pixel(x, y));
    return pixels;
}

/// On an image of 32-bit pixels the line's pixels are set straight; on one of 24-bit pixels the painter paints them
/// itself. Both must come to the same pixels, whatever clip and move the painter has.
TEST(PlotLines, LinesSetStraightInAnImageShowWhatThePainterPaints) {
    const QRectF area(0, 0, 400, 300);
    QRegion two(50, 40, 120, 100);
    two += QRect(200, 180, 150, 90);
    struct Setup {
        const char* name;
        QImage::Format format;
        std::function<void(QPainter&)> prepare;
    };
    const std::vector<Setup> setups{
        {"plain", QImage::Format_RGB32, [](QPainter&) {}},
        {"clipped", QImage::Format_ARGB32_Premultiplied,
         [](QPainter& painter) { painter.setClipRect(QRect(50, 40, 200, 150)); }},
        {"clipped between pixels", QImage::Format_RGB32,
         [](QPainter& painter) { painter.setClipRect(QRectF(50.5, 40.25, 200.5, 150.7)); }},
        {"clipped to two", QImage::Format_ARGB32, [&two](QPainter& painter) { painter.setClipRegion(two); }},
        {"moved", QImage::Format_RGB32,
         [](QPainter& painter) {
             painter.translate(37, -25);
             painter.setClipRect(QRect(0, 0, 400, 300));
         }},
        // Moved between pixels, the painter paints the line itself.
        {"moved between pixels", QImage::Format_RGB32, [](QPainter& painter) { painter.translate(0.5, 0.5); }}};
    LinesBench bench;
    auto datasets = bench.datasets();
    // A band: output 1 swings between two levels from sample to sample, and the levels step now and then, so that
    // most columns cover the same rows as the column before.
    std::vector<SampleRow> band = rows_of(noisy_rows(5000));
    for (std::size_t at = 0; at < band.size(); ++at)
        band[at].ch[0] = (at % 2 ? 1.0 : 3.0) + static_cast<double>(at / 700) * 0.1;
    datasets.emplace_back("band", bench.data_of(logger_trip(), dataset_of(band)));
    for (const auto& [name, data] : datasets)
        for (const auto& view : views)
            for (const Scale& scale : {scales[0], scales[2]}) {
                const Graph graph = drawn(data, view, scale);
                const DrawnLine& line = *graph.last_draw().graph[1];
                const auto paint = [&](const Setup& setup, QImage::Format format) {
                    QImage image(area.size().toSize(), format);
                    image.fill(Qt::white);
                    QPainter painter(&image);
                    setup.prepare(painter);
                    draw_line(painter, line, area, QPen(output_colour(1), 0), false);
                    return image;
                };
                const QString where = QString("%1 %2%3").arg(name, scale.name, view ? " zoomed" : "");
                for (const Setup& setup : setups)
                    ASSERT_EQ(pixels_of(paint(setup, setup.format)), pixels_of(paint(setup, QImage::Format_RGB888)))
                        << where.toStdString() << " " << setup.name;
                // A widget drawn into part of an image, as a window repaints what was uncovered.
                LineWidget widget(line);
                const auto render = [&](QImage::Format format) {
                    QImage image(460, 340, format);
                    image.fill(Qt::white);
                    widget.render(&image, QPoint(23, 17), two);
                    return image;
                };
                ASSERT_EQ(pixels_of(render(QImage::Format_RGB32)), pixels_of(render(QImage::Format_RGB888)))
                    << where.toStdString() << " widget";
            }
}

TEST(PlotLines, ValueLimitsOfAnyStretchAreThoseOfItsSamples) {
    LinesBench bench;
    for (const auto& [name, data] : bench.datasets())
        for (const std::int64_t from : {0, 1, 15, 16, 17, 255, 1000, 2000, 4090})
            for (const std::int64_t length : {0, 1, 15, 16, 17, 64, 100, 299, 1000, 5000}) {
                const TimeRange range{day1 + from * 60, day1 + (from + length) * 60};
                for (const int output : {1, 2}) {
                    std::optional<std::pair<double, double>> expected;
                    for (const std::uint32_t row : data->samples(range))
                        if (const double value = data->value(row, output); value != no_value)
                            expected = expected ? std::pair{std::min(expected->first, value),
                                                            std::max(expected->second, value)}
                                                : std::pair{value, value};
                    EXPECT_EQ(data->value_limits(output, range), expected)
                        << name << " output " << output << " from " << from << " for " << length;
                }
            }
}

} // namespace
} // namespace varo
