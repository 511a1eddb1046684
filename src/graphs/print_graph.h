// Printing the graph: the dialog of the graph window's "Preview / Print" button, and the entry that previews or
// prints the page.
#pragma once

#include "graphs/graph_page.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QCheckBox;

namespace varo {

class CurrentPrinter;
class Lbutt;
class OptionGroup;
class OptionsTable;

/// What the graph window hands the dialog.
struct PrintGraphInputs {
    /// Read when the print is asked for, so the page shows the graph as it is then.
    std::shared_ptr<const Graph> graph;
    /// The outputs shown when the dialog was opened: those are printed.
    std::array<bool, max_graph_outputs + 1> graph_channel{};
    ScaleMode scale = ScaleMode::auto_scale;
};

/// The page of a graph as it stands, with the heading and the logger line that the options ask for now.
GraphPage graph_page(const PrintGraphInputs& inputs, const OptionsTable& options, const Lookups& lookups);

enum class GraphPrint { preview = 1, print = 2, black_and_white = 3, print_with_dialog = 4 };

/// Previews (and returns when the preview is closed) or prints. The preview's Print prints after the print dialog.
void print_preview_graph(GraphPrint ptype, const GraphPage& page, CurrentPrinter& printer, QWidget* owner);

/// `print_graph`: heading, dataset information, preview or print, and the printer.
class PrintGraph : public QWidget {
    Q_OBJECT

public:
    PrintGraph(PrintGraphInputs inputs, OptionsTable& options, const Lookups& lookups, CurrentPrinter& printer);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void store_heading();
    void show_printer_name();
    void run();

    PrintGraphInputs inputs_;
    OptionsTable& options_;
    const Lookups& lookups_;
    CurrentPrinter& printer_;
    OptionGroup* kind_;
    QLineEdit* heading_;
    QCheckBox* dataset_info_;
    Lbutt* select_printer_;
    QLabel* printer_name_;
};

} // namespace varo
