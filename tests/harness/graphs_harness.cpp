// Opens one window of the graphs on made-up data: graph, values, realtime COUNT or outputs COUNT (a graph of that
// many outputs), spike (a trip that ends on a spike at 23:45:00) or floor (a trip at its lowest value but for one
// sample, with missing values); "pdf FILE" writes the page of a graph with every output shown.
#include "graphs/graph_page.h"
#include "graphs/openers.h"
#include "graphs/print_graph.h"
#include "graphs/realtime_window.h"
#include "printing/current_printer.h"
#include "printing/page_output.h"
#include "support/link_bench.h"
#include "support/noisy_rows.h"
#include "widgets/message_boxes.h"

#include <QApplication>
#include <QTimer>

using namespace varo;

namespace {

int graph(Workbench& bench, const QString& pdf) {
    MessageBoxes boxes;
    CurrentPrinter printer(boxes);
    Dataset rows = noisy_rows();
    bench.tables->view.show(logger_trip(), std::make_shared<Dataset>(std::move(rows)));
    DrawGraph* window =
        open_graph(bench.tables->view, bench.tables->options, bench.tables->lookups, printer, boxes, nullptr);
    if (!pdf.isEmpty()) {
        for (int output = 1; output <= 4; ++output)
            window->findChild<GraphButton2*>("graph_button_2" + QString::number(output))->swatch()->click();
        bench.tables->options.update([](Options& options) { options.graphhead = "Pump 2 at North"; });
        const Graph& shown = window->graph();
        const GraphPage page =
            graph_page({std::shared_ptr<const Graph>(&shown, [](const Graph*) {}), shown.shown_flags(), shown.mode},
                       bench.tables->options, bench.tables->lookups);
        write_pdf(graph_page_document(page, PageStyle::print), pdf);
        write_pdf(graph_page_document(page, PageStyle::preview), QString(pdf).replace(".pdf", "_preview.pdf"));
        return 0;
    }
    return qApp->exec();
}

/// A logger of many outputs, for the legend and its arrows.
int many_outputs(Workbench& bench, int outputs) {
    MessageBoxes boxes;
    CurrentPrinter printer(boxes);
    show_outputs(bench.tables->view, outputs, 600);
    open_graph(bench.tables->view, bench.tables->options, bench.tables->lookups, printer, boxes, nullptr);
    return qApp->exec();
}

/// A trip of samples 7 s apart, with its line shown: one that ends on a spike at 23:45:00, or one that lies at its
/// lowest value but for one sample, with a stretch of missing values.
int edge_trip(Workbench& bench, bool spike) {
    MessageBoxes boxes;
    CurrentPrinter printer(boxes);
    const int samples = spike ? 1001 : 671;
    const LoggerTime last = LoggerTime::of(2026, 3, 1, 23, 45);
    bench.tables->view.show(
        logger_with_outputs(1),
        std::make_shared<Dataset>(sample_rows(samples, 1, last - (samples - 1) * 7, 7, [&](int row, int) {
            if (spike)
                return row == samples - 1 ? 45.0 : 5.0;
            return row == samples / 2 ? 3.0 : row > 500 && row < 560 ? no_value : 2.0;
        })));
    DrawGraph* window =
        open_graph(bench.tables->view, bench.tables->options, bench.tables->lookups, printer, boxes, nullptr);
    window->findChild<GraphButton2*>("graph_button_21")->swatch()->click();
    return qApp->exec();
}

int values(Workbench& bench) {
    MessageBoxes boxes;
    Dataset rows = noisy_rows(5000);
    SampleRow gap = rows.row(3);
    gap.ch[1] = no_value;
    Dataset with_gap;
    for (std::size_t index = 0; index < rows.size(); ++index)
        with_gap.append(index == 3 ? gap : rows.row(index));
    bench.tables->view.show(logger_trip(), std::make_shared<Dataset>(std::move(with_gap)));
    open_values_view(bench.tables->view, bench.tables->lookups, bench.tables->options.dates(), boxes, nullptr, false);
    return qApp->exec();
}

/// The simulated logger's channels: one of each gauge kind, and a few more.
void fit_probes(sim::Logger& logger, int count) {
    const std::array probes{sim::Probe::pressure,       sim::Probe::temperature, sim::Probe::contact,
                            sim::Probe::compass,        sim::Probe::on_time,     sim::Probe::clock_hour,
                            sim::Probe::flow_direction, sim::Probe::battery,     sim::Probe::level,
                            sim::Probe::current_loop,   sim::Probe::volume,      sim::Probe::pressure,
                            sim::Probe::temperature,    sim::Probe::level,       sim::Probe::battery};
    const std::array names{"Pressure", "Temperature", "Switch", "Wind",    "Pump On", "Clock",   "Flow Dir", "Battery",
                           "Level",    "Loop",        "Volume", "Press 2", "Temp 2",  "Level 2", "Batt 2"};
    for (int channel = count + 1; channel <= 15; ++channel)
        logger.configuration().set_channel(channel, {});
    for (int channel = 1; channel <= count; ++channel) {
        sim::Channel fitted;
        fitted.probe = probes[channel - 1];
        fitted.mode = sim::point;
        fitted.long_name = names[channel - 1];
        fitted.short_name = QByteArray(names[channel - 1]).left(6);
        fitted.units = channel == 1 ? "bar" : channel == 2 ? "C" : "";
        logger.configuration().set_channel(channel, fitted);
    }
}

int realtime(int count) {
    LinkBench bench(sim::Identity{2, "2000001", 1});
    fit_probes(bench.logger, count);
    bench.connect_logger();
    // The link runs on the bench's clock, which follows the wall clock here.
    QTimer wall;
    QObject::connect(&wall, &QTimer::timeout, [&bench] { bench.clock.advance(20ms); });
    wall.start(20);
    MessageBoxes boxes;
    run_realtime(bench.link.logger.record(), bench.tables->lookups, bench.link.commands, bench.link.logger, bench.clock,
                 boxes, nullptr, [] {});
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const QString what = arguments.value(1, "graph");
    if (what == "realtime")
        return realtime(arguments.value(2, "15").toInt());
    Workbench bench;
    if (what == "spike" || what == "floor")
        return edge_trip(bench, what == "spike");
    if (what == "values")
        return values(bench);
    if (what == "outputs")
        return many_outputs(bench, arguments.value(2, "12").toInt());
    return graph(bench, what == "pdf" ? arguments.value(2, "graph.pdf") : QString());
}
