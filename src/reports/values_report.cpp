/*
 * Makes the values report, a table with one line for each row in a range, and runs the window that
 * previews or prints it. values_report does the work from a snapshot and plain arguments and
 * touches no widget. The window's build reads the range and the four lists and passes them on, and
 * the Preview and Print buttons each call it afresh. follow_view fills the lists and the range at
 * the start and after each change of the view.
 */
#include "reports/values_report.h"

#include "platform/prompter.h"
#include "printing/current_printer.h"
#include "printing/previews.h"
#include "records/locations/data_blocks.h"
#include "records/options.h"
#include "reports/report_pages.h"
#include "reports/window_parts.h"
#include "widgets/labels.h"
#include "widgets/lbutt.h"
#include "widgets/option_group.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>

namespace varo {

// The columns are settled first, because the cells of each row are later formatted with the
// decimals stored in the column heads.
ReportTable values_report(const DatasetSnapshot& dataset, const std::array<int, shown_report_columns>& outputs,
                          TimeRange range, DateStyle dates) {
    ReportTable table;
    table.rpthead3 = "Logger Data Report";
    table.timeheading = "Type/Date Time";
    table.rptfromdt = range.from;
    table.rpttodt = range.to;
    // The table has more columns than the window offers lists for. Those past shown_report_columns
    // get number 0 and so stay empty.
    for (int index = 0; index < report_columns; ++index) {
        const int number = index < shown_report_columns ? outputs[index] : 0;
        // Both "None" and a number the dataset doesn't have leave the column without an output.
        // With three outputs, 0 and 4 end here, while 3 goes on to read outputs[2].
        if (number < 1 || number > std::ssize(dataset.outputs)) {
            table.columns[index] = {.showavg = false};
            continue;
        }
        const Output& output = dataset.outputs[number - 1];
        table.columns[index] = {.output = number,
                                .heading = output.long_name,
                                .mode = output.reading_label,
                                .units = output.units,
                                .sum = output.allow_sum,
                                .decpnt = output.decimals};
    }
    const Dataset& rows = *dataset.rows;
    // Rows of all types are visited, so events and block markers appear among the samples at their
    // place in time. The index is a position in the table and is valid for each of its columns,
    // whatever the order of the visit.
    for (const std::uint32_t index : dataset.in_time_order(Rows::all)) {
        const LoggerTime time = rows.sam_dt()[index];
        // This test has to stand before the line is appended, or rows outside the range would
        // leave empty lines.
        if (!range.contains(time))
            continue;
        ReportRow& line = table.rows.emplace_back(ReportRow{time, {}, {}});
        // Only a periodic row that is no block marker has values to print. Any other row shows its
        // type name where a sample shows its date and time, and its cells stay empty.
        if (rows.sam_type()[index] != SampleType::periodic || is_block_marker(rows.type_name()[index])) {
            line.dt_name = rows.type_name()[index];
            continue;
        }
        line.dt_name = dates.date_time_text(time);
        // Columns without an output are passed over, since output numbers start at 1 and there is
        // no channel to read for 0.
        for (int column = 0; column < shown_report_columns; ++column)
            if (const ReportColumn& head = table.columns[column]; head.output != 0)
                line.c[column] = report_cell_text(rows.ch(head.output)[index], head.decpnt);
    }
    return table;
}

ValuesReport::ValuesReport(const DatasetView& view, OptionsTable& options, CurrentPrinter& printer, Prompter& prompter)
    : view_(view), options_(options), printer_(printer), prompter_(prompter) {
    setObjectName("values_report");
    setWindowTitle("Print / Preview Values ");
    setWindowFlag(Qt::Window);

    auto* columns = new QGroupBox("Report Columns");
    auto* column_form = new QFormLayout(columns);
    for (int column = 1; column <= shown_report_columns; ++column) {
        auto* list = new QComboBox;
        list->setObjectName(QString("Combo%1").arg(column));
        add_row(column_form, QString("Column %1").arg(column), list);
        lists_.push_back(list);
    }

    auto* layout_choice =
        new OptionGroup("Report Layout", {"Portrait A4 (4 Data Columns)", "Landscape A4 (6 Data Columns)"}, "layout");
    layout_choice->option(2)->setEnabled(false);

    auto* headings = new QGroupBox("Report Heading");
    auto* heading_lines = new QVBoxLayout(headings);
    heading_lines->addWidget(heading_box(options_, 1, "Text1"));
    heading_lines->addWidget(heading_box(options_, 2, "Text2"));

    from_ = new DateTimeBox(options_.dates(), "from");
    to_ = new DateTimeBox(options_.dates(), "to");
    QGroupBox* range = range_group("Time Period", from_, to_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(make_button(
        "Preview", "preview",
        [this] {
            // The table is built at each click, so it follows the boxes and lists as they stand
            // then. After a refused range there is no table, and the user has already had the
            // message.
            if (const std::optional<ReportTable> table = build())
                preview_report(
                    report_document(*table, report_headings(options_, view_.snapshot().set), options_.dates()),
                    printer_, this);
        },
        "zoom_in"));
    buttons->addWidget(make_button(
        "Print", "print",
        [this] {
            // Uses the same table and headings as the preview but goes straight to the print
            // dialog.
            if (const std::optional<ReportTable> table = build())
                printer_.print_with_dialog(
                    report_document(*table, report_headings(options_, view_.snapshot().set), options_.dates()), this);
        },
        "print"));
    buttons->addWidget(make_button(
        "Close", "close", [this] { close(); }, "exit"));

    auto* right = new QVBoxLayout;
    right->addWidget(layout_choice);
    right->addWidget(range);
    right->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(columns, 1);
    top->addLayout(right);
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(top);
    whole->addWidget(headings);
    whole->addLayout(buttons);

    // Called once by hand because the connection below only brings later changes. The lists and
    // both date boxes must exist by now.
    follow_view();
    connect(&view_, &DatasetView::changed, this, &ValuesReport::follow_view);
}

void ValuesReport::follow_view() {
    const DatasetSnapshot dataset = view_.snapshot();
    const ShownDataset now = ShownDataset::of(dataset);
    if (shown_ == now)
        return;
    // When only the rows or the filter have changed, the chosen columns stay and just the range is
    // renewed.
    if (!shown_ || shown_->other_outputs(now))
        fill_output_lists(lists_, dataset.outputs);
    show_span(*from_, *to_, sample_span(dataset));
    shown_ = now;
}

// The range is read first, so a refused one ends the work before any row is visited.
std::optional<ReportTable> ValuesReport::build() {
    const std::optional<TimeRange> range = read_report_range(*from_, *to_, prompter_);
    if (!range)
        return {};
    std::array<int, shown_report_columns> outputs{};
    // A list without a selection gives -1, which is raised to 0, the number for "None".
    for (int index = 0; index < shown_report_columns; ++index)
        outputs[index] = std::max(0, lists_[index]->currentIndex());
    return values_report(view_.snapshot(), outputs, *range, options_.dates());
}

} // namespace varo
