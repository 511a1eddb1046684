/*
 * Sets up a period report from the controls of one window and sends it to the preview or to a
 * workbook. A report button calls build, which has choice read the controls, takes one snapshot of
 * the view and lets varo2reports make the rows. The combo boxes, aggregates and presentations lie
 * in three vectors in which one index means the same column. follow_view runs at the end of the
 * constructor and again whenever the view changes, and keeps the lists and the range in step with
 * the dataset.
 */
#include "reports/report_writer.h"

#include "platform/prompter.h"
#include "printing/previews.h"
#include "records/options.h"
#include "reports/report_pages.h"
#include "reports/report_workbook.h"
#include "reports/window_parts.h"
#include "widgets/lbutt.h"
#include "widgets/option_group.h"
#include "widgets/wait_windows.h"
#include "widgets/windows.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>

namespace varo {
namespace {

/// The wait window stays on top while the rows are built.
template <class Work> auto with_report_wait(QWidget* owner, Work work) {
    // Events run while the window is open and may destroy it. The QPointer then becomes null, so
    // the close after the work is skipped and no dead window is touched.
    QPointer<MakeReportWait> wait = open_window<MakeReportWait>(owner);
    // The window is painted before the rows are built; what the user does waits until they are.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    auto result = work();
    if (wait)
        wait->close();
    return result;
}

} // namespace

// Any other number is no volume. That includes 0, which refresh_vol_flow_op passes for a column
// without an output.
bool is_volume_probe(int probe) {
    return probe == 24 || probe == 26 || probe == 27 || probe == 28;
}

ReportWriter::ReportWriter(const DatasetView& view, OptionsTable& options, CurrentPrinter& printer, Desktop& desktop,
                           Prompter& prompter)
    : view_(view), options_(options), printer_(printer), desktop_(desktop), prompter_(prompter) {
    setObjectName("report");
    setWindowTitle("Report Writer");
    setWindowFlag(Qt::Window);

    // Options are numbered from 1 in the order of their captions, and choice casts the number to
    // ReportPeriod. A caption moved or inserted here would change which period is reported unless
    // the enum moves with it.
    period_ = new OptionGroup(
        "Time Period", {"Per Minute", "Hourly", "Daily", "Weekly", "Monthly", "Per Logging Period"}, "Optiongroup1");
    period_->set_value(static_cast<int>(ReportPeriod::hourly));
    // "Per Logging Period" is the sixth caption: it is shown but can't be picked.
    period_->option(6)->setEnabled(false);
    layout_ = new OptionGroup("Report Layout", {"Portrait A4 (4 Data Columns)", "Landscape A4 (6 Data Columns)"},
                              "Optiongroup2");
    layout_->option(2)->setEnabled(false);

    auto* columns = new QHBoxLayout;
    // Object names count from 1 and the vectors from 0, so Combo1 is lists_[0] and R1ops belongs
    // to aggregates_[0].
    for (int column = 1; column <= shown_report_columns; ++column) {
        auto* box = new QGroupBox(QString("Column %1").arg(column));
        auto* stack = new QVBoxLayout(box);
        auto* list = new QComboBox;
        list->setObjectName(QString("Combo%1").arg(column));
        list->setAccessibleName(QString("Output of column %1").arg(column));
        // The width follows the minimum length set below and not the longest entry, so long output
        // names don't stretch the four columns.
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        list->setMinimumContentsLength(16);
        // choice casts the number of the option to Aggregate, so the captions have to keep the
        // order of that enum. The same holds for the captions of "Show as" and Presentation.
        auto* aggregate =
            new OptionGroup("Aggregate", {"Average", "Maximum", "Minimum"}, QString("R%1ops").arg(column));
        aggregate->setAccessibleName(QString("Aggregate of column %1").arg(column));
        auto* presentation =
            new OptionGroup("Show as", {"Volume", "Accumulated Vol", "Flow / Sec", "Flow / Min", "Flow / Hour"},
                            QString("vol_flow_op_group_%1").arg(column));
        presentation->setAccessibleName(QString("Presentation of column %1").arg(column));
        stack->addWidget(list);
        stack->addWidget(aggregate);
        stack->addWidget(presentation);
        stack->addStretch();
        columns->addWidget(box);
        lists_.push_back(list);
        aggregates_.push_back(aggregate);
        presentations_.push_back(presentation);
        // activated comes only when the user picks an entry, not when the program sets one. That
        // is why follow_view has to call refresh_vol_flow_op itself after it fills the lists.
        connect(list, &QComboBox::activated, this, &ReportWriter::refresh_vol_flow_op);
    }

    auto* headings = new QGroupBox("Report Heading");
    auto* heading_lines = new QVBoxLayout(headings);
    heading_lines->addWidget(heading_box(options_, 1, "Text1"));
    heading_lines->addWidget(heading_box(options_, 2, "Text2"));

    const DateStyle dates = options_.dates();
    from_ = new DateTimeBox(dates, "from");
    to_ = new DateTimeBox(dates, "to");
    QGroupBox* range = range_group("Range", from_, to_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(make_button(
        "Report to Printer", "Command1", [this] { report_to_printer(); }, "print"));
    buttons->addWidget(make_button(
        "Report to Excel", "Command2", [this] { report_to_excel(); }, "export"));
    buttons->addWidget(make_button(
        "Close", "Lbutt1", [this] { close(); }, "exit"));

    auto* left = new QVBoxLayout;
    left->addWidget(period_);
    left->addWidget(layout_);
    left->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addLayout(columns, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(headings, 1);
    bottom->addWidget(range);
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(top);
    whole->addLayout(bottom);
    whole->addLayout(buttons);

    // The signal reports later changes only, so the first dataset is shown by a direct call. It
    // has to come after the lists and both date boxes are made, since follow_view fills them.
    follow_view();
    connect(&view_, &DatasetView::changed, this, &ReportWriter::follow_view);
}

void ReportWriter::follow_view() {
    const DatasetSnapshot dataset = view_.snapshot();
    const ShownDataset now = ShownDataset::of(dataset);
    if (shown_ == now)
        return;
    // New rows or a new filter alone leave the user's column choices as they are. The lists are
    // refilled, and the choices lost, only for another record set or other outputs. The range is
    // set anew in both cases.
    if (!shown_ || shown_->other_outputs(now)) {
        // The copy has to match the entries of the lists, because refresh_vol_flow_op finds the
        // probe of a column by its list position.
        outputs_ = dataset.outputs;
        fill_output_lists(lists_, outputs_);
        refresh_vol_flow_op();
    }
    show_span(*from_, *to_, sample_span(dataset));
    shown_ = now;
}

void ReportWriter::refresh_vol_flow_op() {
    for (int index = 0; index < std::ssize(lists_); ++index) {
        const int output = lists_[index]->currentIndex();
        // Position 0 is "None" and an empty list gives -1; both end as probe 0, which hides the
        // group. Position 3 stands for output 3, which is outputs_[2].
        const int probe = output >= 1 && output <= std::ssize(outputs_) ? outputs_[output - 1].probe : 0;
        presentations_[index]->setVisible(is_volume_probe(probe));
    }
}

std::optional<PeriodReportChoice> ReportWriter::choice(ReportUse use) {
    const std::optional<TimeRange> range = read_report_range(*from_, *to_, prompter_);
    if (!range)
        return {};
    PeriodReportChoice choice{.period = static_cast<ReportPeriod>(period_->value()), .range = *range, .use = use};
    for (int index = 0; index < shown_report_columns; ++index) {
        // A list without a selection gives -1, which becomes 0, the number for "None".
        choice.outputs[index] = std::max(0, lists_[index]->currentIndex());
        // isVisibleTo asks whether the group would show if this window did, so the answer is right
        // even before the window is opened. A hidden group may still hold an earlier pick, which
        // must not reach a column that is no volume.
        choice.presentations[index] = presentations_[index]->isVisibleTo(this)
                                          ? static_cast<Presentation>(presentations_[index]->value())
                                          : Presentation::none;
        choice.aggregates[index] = static_cast<Aggregate>(std::max(1, aggregates_[index]->value()));
    }
    return choice;
}

// A refused range ends here, before the wait window opens, and both report buttons then do nothing
// more.
std::optional<ReportWriter::Built> ReportWriter::build(ReportUse use) {
    const std::optional<PeriodReportChoice> chosen = choice(use);
    if (!chosen)
        return {};
    // The rows and the name come from one snapshot: events run while the rows are built, and an import may put
    // another dataset in view meanwhile.
    const DatasetSnapshot dataset = view_.snapshot();
    ReportTable table = with_report_wait(this, [&] { return varo2reports(dataset, *chosen, options_.dates()); });
    return Built{std::move(table), report_headings(options_, dataset.set)};
}

// The use travels within the choice to varo2reports, so the rows are built for their destination.
// Each button therefore builds its own table and doesn't take over one made for the other.
void ReportWriter::report_to_printer() {
    if (const std::optional<Built> report = build(ReportUse::printed))
        preview_report(report_document(report->table, report->headings, options_.dates()), printer_, this);
}

void ReportWriter::report_to_excel() {
    if (const std::optional<Built> report = build(ReportUse::workbook))
        report_to_spreadsheet(report->table, report->headings, options_.dates(), options_.export_folder(), desktop_,
                              prompter_);
}

} // namespace varo
