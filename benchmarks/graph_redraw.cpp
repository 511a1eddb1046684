// How long the graph takes to draw four noisy outputs of a long dataset, beside drawing every point of them.
#include "graphs/plot_lines.h"
#include "measure.h"
#include "support/noisy_rows.h"
#include "support/workbench.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

using namespace varo;
using namespace varo::bench;

int main(int argc, char** argv) {
    const QApplication application(argc, argv);
    Workbench workbench;
    workbench.tables->view.show(logger_trip(), std::make_shared<Dataset>(noisy_rows()));
    Graph graph(std::make_shared<GraphData>(workbench.tables->view.snapshot()), std::nullopt);
    for (int output = 1; output <= 4; ++output)
        graph.set_shown(output, true);
    QImage image(1200, 700, QImage::Format_RGB32);
    const QRectF plot(0, 0, 1200, 700);
    const auto redraw = [&] {
        graph.draw();
        QPainter painter(&image);
        painter.fillRect(plot, Qt::white);
        for (int output = 1; output <= 4; ++output)
            draw_line(painter, *graph.last_draw().graph[output], plot, QPen(output_colour(output), 0), false);
    };
    const double redraw_ms = median_ms(21, redraw);

    std::array<QPolygonF, 5> every_point;
    for (int output = 1; output <= 4; ++output) {
        const DrawnLine& line = *graph.last_draw().graph[output];
        for (const std::uint32_t row : line.samples())
            every_point[output].append(
                {line.x_percent(line.data->time(row)) * 12, line.y_percent(line.data->value(row, output)) * 7});
    }
    const double every_point_ms = median_ms(5, [&] {
        QPainter painter(&image);
        painter.fillRect(plot, Qt::white);
        for (int output = 1; output <= 4; ++output) {
            painter.setPen(QPen(output_colour(output), 0));
            painter.drawPolyline(every_point[output]);
        }
    });

    const TimeRange whole = graph.in_view();
    graph.apply_range(graph.wheel_zoom(true, 600, 1200));
    const double zoomed_ms = median_ms(21, redraw);

    constexpr int lookups = 10000;
    const double readout_us = median_ms(5,
                                        [&] {
                                            for (int step = 0; step < lookups; ++step)
                                                graph.row_at(whole.from + (whole.to - whole.from) * step / lookups);
                                        }) *
                              1000 / lookups;

    report("graph_redraw", redraw_ms, "ms");
    report("graph_redraw_every_point_polyline", every_point_ms, "ms");
    report("graph_redraw_share_of_every_point", redraw_ms / every_point_ms, "ratio");
    report("graph_redraw_zoomed_quarter", zoomed_ms, "ms");
    report("graph_pointer_readout", readout_us, "us");
}
