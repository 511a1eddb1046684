/*
 * Checks whether there is enough to show before opening either window; a refusal tells the user
 * why and returns null, so callers must test the result. The graph window keeps a reference to the
 * view, which must therefore outlive it.
 */
#include "graphs/openers.h"

#include "platform/prompter.h"
#include "widgets/windows.h"

namespace varo {

DrawGraph* open_graph(DatasetView& view, OptionsTable& options, const Lookups& lookups, CurrentPrinter& printer,
                      Prompter& prompter, QWidget* owner) {
    // Five sample rows are refused, six are enough.
    if (view.snapshot().in_table_order(Rows::samples_only).size() < 6) {
        prompter.tell({"Insufficient Data to Graph", "Can't Graph", Icon::stop});
        return nullptr;
    }
    return open_window<DrawGraph>(owner, view, options, lookups, printer);
}

ValuesView* open_values_view(const DatasetView& view, const Lookups& lookups, DateStyle dates, Prompter& prompter,
                             QWidget* owner, bool logger_connected) {
    if (!logger_connected && view.rows()->empty()) {
        prompter.tell({"This dataset is Empty\nThere is no data to view", "No Data to View", Icon::information});
        return nullptr;
    }
    return open_window<ValuesView>(owner, view.snapshot(), lookups, dates);
}

} // namespace varo
