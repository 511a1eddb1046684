/*
 * Turns a drawn graph into a page and sends it to a preview or a printer, from a dialog where the
 * user picks which. graph_page gathers the last drawing, the outputs and the current options into
 * one GraphPage, and print_preview_graph lays that out in the style the choice needs. The dialog
 * keeps the heading and the logger line's tick in the shared options, not in fields of its own, so
 * an edited heading must be stored there before a page is built. run keeps that order: store,
 * build, print, close.
 */
#include "graphs/print_graph.h"

#include "printing/current_printer.h"
#include "printing/previews.h"
#include "records/options.h"
#include "records/texts.h"
#include "widgets/input_boxes.h"
#include "widgets/labels.h"
#include "widgets/lbutt.h"
#include "widgets/option_group.h"
#include "widgets/windows.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace varo {

// The values follow the order in which GraphPage declares its fields. The empty braces hold the
// place of the logger line, which stays empty unless gphloginfo is 1.
GraphPage graph_page(const PrintGraphInputs& inputs, const OptionsTable& options, const Lookups& lookups) {
    const Options& settings = options.get();
    const RecordSet& set = inputs.graph->data().snapshot().set;
    GraphPage page{inputs.graph->last_draw(),
                   inputs.graph->data().outputs(),
                   inputs.graph_channel,
                   inputs.scale,
                   settings.graphhead,
                   {},
                   options.dates(),
                   lookups.yspan,
                   set.descript};
    if (settings.gphloginfo == 1)
        page.logger_line = ("Logger: " + logtype_to_longwords(set, lookups) + " " + set.serialnum.text() + " Trip " +
                            trips_to_text(set))
                               .trimmed();
    return page;
}

void print_preview_graph(GraphPrint ptype, const GraphPage& page, CurrentPrinter& printer, QWidget* owner) {
    switch (ptype) {
    case GraphPrint::preview:
        // The same page is laid out twice, once in the style for looking at and once in the style
        // for paper, since the preview can itself start a print.
        preview_graph(graph_page_document(page, PageStyle::preview), graph_page_document(page, PageStyle::print),
                      printer, owner);
        break;
    case GraphPrint::print:
        printer.print(graph_page_document(page, PageStyle::print));
        break;
    case GraphPrint::print_with_dialog:
        printer.print_with_dialog(graph_page_document(page, PageStyle::print), owner);
        break;
    case GraphPrint::black_and_white:
        break;
    }
}

// Options, lookups and printer are kept by reference and must outlive the dialog. The labels of
// kind_ stand in the order of GraphPrint, because run casts the chosen number straight to it:
// "Print Colour" is the second, so 2, GraphPrint::print.
PrintGraph::PrintGraph(PrintGraphInputs inputs, OptionsTable& options, const Lookups& lookups, CurrentPrinter& printer)
    : inputs_(std::move(inputs)), options_(options), lookups_(lookups), printer_(printer),
      kind_(new OptionGroup("Output", {"Preview Graph", "Print Colour", "Print B&W"}, "kind")),
      heading_(new LoggerTextBox(Options::heading_width, "heading")),
      dataset_info_(new QCheckBox("Include Dataset Information")),
      select_printer_(make_button("Select Printer", "select_printer",
                                  [this] {
                                      printer_.choose(this, graph_title(inputs_.graph->data().snapshot().set.descript));
                                      // The choice may have changed the current printer, so the
                                      // label is filled again.
                                      show_printer_name();
                                  })),
      printer_name_(plain_label({}, "printer_name")) {
    setObjectName("print_graph");
    setWindowTitle("Preview / Print Graphs");
    kind_->option(3)->setEnabled(false);
    heading_->setText(options.get().graphhead);
    heading_->setMinimumWidth(heading_->fontMetrics().averageCharWidth() * 50);
    dataset_info_->setObjectName("dataset_info");
    dataset_info_->setChecked(options.get().gphloginfo == 1);
    // A long printer name or file path is shortened in the middle, whole in its tip, so that choosing one does not
    // widen the dialog under the user.
    printer_name_->setSizePolicy(QSizePolicy::Ignored, printer_name_->sizePolicy().verticalPolicy());
    printer_name_->setMinimumWidth(printer_name_->fontMetrics().averageCharWidth() * 40);
    printer_name_->setAccessibleName("Printer");
    // The shortened text depends on the label's width, so it is worked out again at each resize.
    on_event(printer_name_, QEvent::Resize, this, [this](const QEvent&) { show_printer_name(); });
    show_printer_name();
    // Their row keeps its room while they are hidden, so that the dialog does not change its size under the user.
    for (QWidget* hidden : std::initializer_list<QWidget*>{select_printer_, printer_name_}) {
        QSizePolicy policy = hidden->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        hidden->setSizePolicy(policy);
        // Hidden explicitly, so that showing the dialog does not show them too; they match the
        // state for "Preview Graph".
        hidden->hide();
    }
    auto* paper = new OptionGroup("Paper", {"A4", "Letter"}, "paper");
    paper->option(2)->setEnabled(false);

    connect(kind_, &OptionGroup::chosen, this, [this](int value) {
        if (value == 2 || value == 1) {
            select_printer_->setVisible(value == 2);
            printer_name_->setVisible(value == 2);
        }
    });
    connect(heading_, &QLineEdit::editingFinished, this, &PrintGraph::store_heading);
    // Connected after the box got its first state above, so opening the dialog writes nothing to
    // the options. The tick is stored as 1 or 0, and graph_page tests for 1.
    connect(dataset_info_, &QCheckBox::toggled, this,
            [this](bool ticked) { options_.update([ticked](Options& settings) { settings.gphloginfo = ticked; }); });

    auto* form = new QFormLayout;
    add_row(form, "Graph Heading", heading_);
    form->addRow(dataset_info_);
    auto* printer_row = new QHBoxLayout;
    printer_row->addWidget(select_printer_);
    printer_row->addWidget(printer_name_, 1);
    auto* choices = new QHBoxLayout;
    choices->addWidget(kind_);
    choices->addWidget(paper);
    // The printer's controls share the last row with the button that prints.
    printer_row->addWidget(make_button(
        "Preview / Print ", "run", [this] { run(); }, "print"));
    // The widgets made above have no parent until their layouts join this one, which hands them to
    // the dialog.
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(choices);
    whole->addLayout(form);
    whole->addLayout(printer_row);
}

void PrintGraph::closeEvent(QCloseEvent* event) {
    // The close box prints nothing, but keeps an edited heading.
    store_heading();
    QWidget::closeEvent(event);
}

// Shortens from the printer's full name, never from the label's own text, which may already have
// lost its middle.
void PrintGraph::show_printer_name() {
    const QString name = printer_.name();
    printer_name_->setToolTip(name);
    printer_name_->setText(printer_name_->fontMetrics().elidedText(name, Qt::ElideMiddle, printer_name_->width()));
}

// Called when editing ends, on run and on close, often for the same text; the comparison keeps the
// repeats from updating the options.
void PrintGraph::store_heading() {
    const QString heading = heading_->text();
    if (heading != options_.get().graphhead)
        options_.update([&heading](Options& settings) { settings.graphhead = heading; });
}

// The heading goes first because graph_page reads it from the options, not from the box. The close
// at the end stores it once more, which then finds nothing changed.
void PrintGraph::run() {
    store_heading();
    print_preview_graph(static_cast<GraphPrint>(kind_->value()), graph_page(inputs_, options_, lookups_), printer_,
                        this);
    close();
}

} // namespace varo
