// What the Data page's buttons run to open the graph window and the values view, with their refusals.
#pragma once

#include "graphs/graph_window.h"
#include "graphs/values_view.h"

namespace varo {

class Prompter;

/// The graph needs six sample rows within the filter; with fewer it says so and opens nothing.
DrawGraph* open_graph(DatasetView& view, OptionsTable& options, const Lookups& lookups, CurrentPrinter& printer,
                      Prompter& prompter, QWidget* owner);

/// The button bar of a connected logger opens the view whatever the dataset holds; that of a stored dataset refuses
/// an empty one. Connect values_report_requested() of the window returned.
ValuesView* open_values_view(const DatasetView& view, const Lookups& lookups, DateStyle dates, Prompter& prompter,
                             QWidget* owner, bool logger_connected);

} // namespace varo
