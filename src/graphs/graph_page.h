// The printed graph: one A4 page, lying on its long side, drawn from what the graph window's last draw left.
#pragma once

#include "graphs/graph.h"
#include "printing/document.h"
#include "records/lookups.h"

namespace varo {

/// The preview draws thin lines and marks the percentage scale; the printer draws thick lines and the units.
enum class PageStyle { preview, print };

/// Everything that the page shows, taken when the print is asked for.
struct GraphPage {
    GraphDraw draw;
    OutChMap outputs;
    /// By output number from 1: the outputs to draw.
    std::array<bool, max_graph_outputs + 1> graph_channel{};
    ScaleMode scale = ScaleMode::auto_scale;
    QString heading;
    /// Empty when it is not to be printed.
    QString logger_line;
    DateStyle dates;
    std::vector<YSpan> yspan;
    /// The dataset's name, which names the print job and the PDF file.
    QString dataset_name;
};

/// Where the plot lies on the page.
QRectF graph_plot_area();

/// A limit of the value range: 10 characters, right-aligned, with fewer decimals when it does not fit otherwise.
QString limit_text(double value, int decimals);

/// The name of the print job and of its PDF file.
QString graph_title(const QString& dataset_name);

Document graph_page_document(GraphPage page, PageStyle style);

} // namespace varo
