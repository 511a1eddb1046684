// How long the graph takes to draw four noisy outputs of one long trip and of a location dataset of ten of them, beside
// drawing every point, and what the graph holds in memory for the ten.
#include "graphs/graph_page.h"
#include "graphs/plot_lines.h"
#include "measure.h"
#include "support/noisy_rows.h"
#include "support/workbench.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

using namespace varo;
using namespace varo::bench;

namespace {

constexpr int outputs = 4;
const QRectF plot(0, 0, 1200, 700);

/// A graph of the dataset in view with its four outputs shown, drawn as the window draws it.
struct Drawn {
    explicit Drawn(const DatasetView& view) : graph(std::make_shared<GraphData>(view.snapshot()), std::nullopt) {
        for (int output = 1; output <= outputs; ++output)
            graph.set_shown(output, true);
    }

    void redraw() {
        graph.draw();
        QPainter painter(&image);
        painter.fillRect(plot, Qt::white);
        for (int output = 1; output <= outputs; ++output)
            draw_line(painter, *graph.last_draw().graph[output], plot, QPen(output_colour(output), 0), false);
    }

    /// The lines of the whole on the printed page, at 300 dots to the inch.
    double page_lines() {
        graph.full_view();
        return median_ms(11, [this] {
            for (int output = 1; output <= outputs; ++output)
                line_points(*graph.last_draw().graph[output], graph_plot_area(), page_units_per_inch / 300.0, true);
        });
    }

    /// A redraw of the whole, then one of the quarter under the middle of the plot.
    std::pair<double, double> whole_and_quarter() {
        graph.full_view();
        const double whole = median_ms(201, [this] { redraw(); });
        graph.apply_range(graph.wheel_zoom(true, plot.width() / 2, plot.width()));
        const double quarter = median_ms(201, [this] { redraw(); });
        graph.full_view();
        return {whole, quarter};
    }

    Graph graph;
    QImage image{plot.size().toSize(), QImage::Format_RGB32};
};

} // namespace

int main(int argc, char** argv) {
    const QApplication application(argc, argv);
    Workbench workbench;
    DatasetView& view = workbench.tables->view;

    view.show(logger_trip(), std::make_shared<Dataset>(noisy_rows()));
    Drawn trip(view);
    const double first_trip_ms = time_ms([&] { trip.redraw(); });
    const auto [redraw_ms, zoomed_ms] = trip.whole_and_quarter();
    const double page_ms = trip.page_lines();

    std::array<QPolygonF, outputs + 1> every_point;
    for (int output = 1; output <= outputs; ++output) {
        const DrawnLine& line = *trip.graph.last_draw().graph[output];
        for (const std::uint32_t row : line.samples())
            every_point[output].append(
                {line.x_percent(line.data->time(row)) * 12, line.y_percent(line.data->value(row, output)) * 7});
    }
    const double every_point_ms = median_ms(5, [&] {
        QPainter painter(&trip.image);
        painter.fillRect(plot, Qt::white);
        for (int output = 1; output <= outputs; ++output) {
            painter.setPen(QPen(output_colour(output), 0));
            painter.drawPolyline(every_point[output]);
        }
    });

    const TimeRange whole = trip.graph.in_view().seconds();
    constexpr int lookups = 10000;
    const double readout_us =
        median_ms(5,
                  [&] {
                      for (int step = 0; step < lookups; ++step)
                          trip.graph.row_at(whole.from + (whole.to - whole.from) * step / lookups);
                  }) *
        1000 / lookups;

    JoinedLocation location = noisy_location(10, workbench.tables->lookups);
    const double samples = static_cast<double>(location.rows.size());
    view.show(location.set, std::make_shared<Dataset>(std::move(location.rows)));
    Drawn ten(view);
    const double first_ten_ms = time_ms([&] { ten.redraw(); });
    const auto [ten_ms, ten_zoomed_ms] = ten.whole_and_quarter();
    const double ten_page_ms = ten.page_lines();
    // The data's row orders and the summaries of the four outputs; the dataset itself is the view's.
    const double megabyte = 1024.0 * 1024.0;

    report("graph_redraw", redraw_ms, "ms");
    report("graph_redraw_every_point_polyline", every_point_ms, "ms");
    report("graph_redraw_share_of_every_point", redraw_ms / every_point_ms, "ratio");
    report("graph_redraw_zoomed_quarter", zoomed_ms, "ms");
    report("graph_redraw_zoomed_quarter_share_of_whole", zoomed_ms / redraw_ms, "ratio");
    report("graph_first_draw", first_trip_ms, "ms");
    report("graph_page_lines", page_ms, "ms");
    report("graph_pointer_readout", readout_us, "us");
    report("graph_ten_trips_rows", samples, "rows");
    report("graph_redraw_ten_trips", ten_ms, "ms");
    report("graph_redraw_ten_trips_share_of_one", ten_ms / redraw_ms, "ratio");
    report("graph_redraw_ten_trips_zoomed_quarter", ten_zoomed_ms, "ms");
    report("graph_redraw_ten_trips_zoomed_quarter_share_of_whole", ten_zoomed_ms / ten_ms, "ratio");
    report("graph_first_draw_ten_trips", first_ten_ms, "ms");
    report("graph_page_lines_ten_trips", ten_page_ms, "ms");
    report("graph_memory_ten_trips", static_cast<double>(ten.graph.data().held_bytes()) / megabyte, "MB");
    report("graph_summary_memory_ten_trips", static_cast<double>(ten.graph.data().summary_bytes()) / megabyte, "MB");
}
