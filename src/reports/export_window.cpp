/*
 * Lets the user pick a time range and exports the samples in it to a workbook or a CSV file. Both
 * exports go through take_range(), which sets the view's filter, and only then take the snapshot
 * that they write. The workbook export runs inside the button's handler and lets events run from
 * its progress callback; that is how Stop and Cancel reach it, through bailout_, and why the
 * window can be destroyed in the middle. Activation puts the whole span back into the boxes,
 * except during an export or after a modal dialog.
 */
#include "reports/export_window.h"

#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/prompter.h"
#include "records/datasets/csv_export.h"
#include "records/options.h"
#include "reports/exports.h"
#include "reports/window_parts.h"
#include "widgets/labels.h"
#include "widgets/lbutt.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>

namespace varo {

ExportWindow::ExportWindow(DatasetView& view, const Lookups& lookups, const OptionsTable& options,
                           const QDir& working_folder, Desktop& desktop, Clock& clock, Prompter& prompter)
    : view_(view), lookups_(lookups), options_(options), working_folder_(working_folder), desktop_(desktop),
      clock_(clock), prompter_(prompter) {
    setObjectName("export");
    setWindowTitle("Export Data");
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);

    auto* heading = plain_label("Export Data ", "heading");
    QFont large = heading->font();
    large.setPointSizeF(large.pointSizeF() * 1.4);
    large.setBold(true);
    heading->setFont(large);

    from_ = new DateTimeBox(options_.dates(), "from");
    to_ = new DateTimeBox(options_.dates(), "to");
    auto* range_form = new QFormLayout;
    add_row(range_form, "From", from_);
    add_row(range_form, "To", to_);

    to_workbook_ = make_button(
        "Export to Excel", "to_excel", [this] { export_to_excel(); }, "export");
    to_csv_ = make_button(
        "Export to CSV", "to_csv", [this] { export_to_csv(); }, "export");
    // A press only sets the flag. The handler runs while the progress callback lets events run,
    // and the callback's result, taken right after, ends the export.
    stop_ = make_button(
        "Stop Export to Excel", "stop", [this] { bailout_ = true; }, "stop");
    stop_->hide();
    auto* cancel = make_button(
        "Cancel", "cancel",
        [this] {
            // The flag goes up before the window closes, so that an export still running further
            // down the call stack stops at its next check.
            bailout_ = true;
            close();
        },
        "exit");

    progress_ = plain_label({}, "progress");
    range_ = plain_label({}, "range");
    // Room for the two lines of text that export_to_excel() puts here, held while the label is
    // empty.
    range_->setMinimumHeight(2 * range_->fontMetrics().lineSpacing());
    bar_ = new QProgressBar;
    bar_->setObjectName("bar");
    bar_->setAccessibleName("Progress of the export");
    bar_->hide();

    auto* buttons = new QGridLayout;
    buttons->addWidget(to_workbook_, 0, 0);
    buttons->addWidget(to_csv_, 0, 1);
    buttons->addWidget(stop_, 1, 0);
    buttons->addWidget(cancel, 1, 1);

    auto* frame = new QFrame;
    frame->setFrameShape(QFrame::Box);
    auto* column = new QVBoxLayout(frame);
    column->addWidget(heading, 0, Qt::AlignHCenter);
    column->addLayout(range_form);
    column->addLayout(buttons);
    column->addWidget(progress_);
    column->addWidget(bar_);
    column->addWidget(range_);
    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins({});
    whole->addWidget(frame);
    setMinimumWidth(420);
    // Fills the boxes at once, without waiting for the first activation event.
    activated();
}

// On losing the focus it notes whether a modal dialog took it, and on regaining the focus it uses
// that note up. After the message that 'To' is before 'From' the typed times therefore stay, while
// a later visit to another window leaves the note false and the return resets the range.
void ExportWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    if (!isActiveWindow()) {
        // A message box takes the focus only for a while: the user has not turned to another window, and the range
        // that the message was about stays as it was typed.
        const QWidget* modal = QApplication::activeModalWidget();
        lent_to_modal_ = modal && modal != this;
    } else if (!std::exchange(lent_to_modal_, false) && !exporting_) {
        // Not reached during an export: activated() would clear a stop that the export has not
        // seen yet, and would change the view's filter.
        activated();
    }
}

void ExportWindow::activated() {
    // The filter goes first, so that the snapshot below no longer carries the range of the last
    // export.
    view_.set_filter({});
    show_span(*from_, *to_, sample_span(view_.snapshot(), Rows::all));
    bailout_ = false;
}

std::optional<TimeRange> ExportWindow::take_range() {
    if (!sample_span(view_.snapshot(), Rows::all)) {
        prompter_.tell({"This dataset is Empty\nThere is nothing to Export", "Nothing to Export", Icon::information});
        return {};
    }
    const std::optional<TimeRange> range = read_range(*from_, *to_, prompter_, "Nothing to Export");
    if (!range)
        return {};
    // Equal times pass; only a reversed range is refused.
    if (range->to < range->from) {
        prompter_.tell({"The 'To' date-time is before the 'From' date-time\nThere is nothing to Export",
                        "Nothing to Export", Icon::information});
        return {};
    }
    // The view is changed only after the checks. The callers take their snapshot after this, so
    // that it carries the new filter.
    view_.block_range = *range;
    view_.set_filter(*range);
    return range;
}

void ExportWindow::export_to_excel() {
    // The flag is tested first: events run during an export, and a second one must not set another
    // range meanwhile.
    if (exporting_ || !take_range())
        return;
    // Becomes null when the window is destroyed while events run. From then on no member may be
    // touched.
    const QPointer<ExportWindow> alive(this);
    const DatasetSnapshot dataset = view_.snapshot();
    const RowOrder rows = dataset.in_time_order(Rows::all);
    const int budget = export_row_budget(rows);
    const DateStyle dates = options_.dates();
    const auto time_text = [&](std::size_t place) {
        return rows.empty() ? QString() : dates.date_time_text(dataset.rows->sam_dt()[place]);
    };
    exporting_ = true;
    to_workbook_->setEnabled(false);
    to_csv_->setEnabled(false);
    stop_->show();
    progress_->setText("Writing Headings");
    range_->setText(QString("Exporting %1 samples from %2\n to %3")
                        .arg(budget)
                        .arg(time_text(rows.empty() ? 0 : rows.front()), time_text(rows.empty() ? 0 : rows.back())));
    bar_->setRange(0, budget);
    bar_->setValue(0);
    bar_->show();
    // No event runs before the 50th row, so the window is drawn now, to say what it does while the headings go in.
    layout()->activate();
    repaint();

    const QString path = free_workbook_path(options_.export_folder(), dataset.set.descript);
    bool finished = false;
    const bool written = attempt(prompter_, [&] {
        finished = export_workbook(
            dataset, export_headings(dataset.set, lookups_, options_.get()), rows, path,
            [&](int done, int total) {
                if (alive) {
                    progress_->setText(QString("Writing %1 samples of %2").arg(done).arg(total));
                    bar_->setValue(done);
                }
                clock_.let_events_run();
                // The events just run may have destroyed the window, so `alive` is tested before
                // the member bailout_.
                return alive && !bailout_;
            },
            WorkbookWriter::sheet_rows,
            [&] {
                progress_->setText("Writing Data");
                progress_->repaint();
            });
    });
    if (!alive)
        return;
    exporting_ = false;
    // A failure leaves `finished` false as well, so it is told apart from a stop here, before that
    // test. The window returns to its idle state for another try, whereas a stop closes it.
    if (!written) {
        to_workbook_->setEnabled(true);
        to_csv_->setEnabled(true);
        stop_->hide();
        bar_->hide();
        progress_->clear();
        range_->clear();
        return;
    }
    if (!finished) {
        close();
        return;
    }
    progress_->setText("Finished");
    bar_->setValue(budget);
    progress_->setText(QFileInfo(path).fileName());
    close();
    // Events run while the desktop opens the file, and this window may be gone when it has.
    const auto tell = [&prompter = prompter_, path](Opened opened) {
        const bool failed = opened == Opened::failed;
        prompter.tell({"The workbook has been saved as\n" + QDir::toNativeSeparators(path) +
                           (failed ? "\nThe spreadsheet program did not open it."
                                   : "\nThere is no spreadsheet program to open it."),
                       "Export to Excel", failed ? Icon::warning : Icon::information});
    };
    // A message can come from the value returned at once or from the callback for a failure, which
    // carries its own copy of `tell` and so needs nothing of this window.
    if (const Opened opened = desktop_.open_file(path, [tell] { tell(Opened::failed); }); opened != Opened::yes)
        tell(opened);
}

void ExportWindow::export_to_csv() {
    if (exporting_ || !take_range())
        return;
    // The call hands over neither a callback nor the stop flag, so exporting_ and the Stop button
    // are left alone.
    makecsv(working_folder_, view_.snapshot(), options_.dates(), prompter_);
}

} // namespace varo
