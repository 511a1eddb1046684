/*
 * A small window that reckons how long the memory lasts for a number of logged values and a
 * logging interval. The constructor fills the interval list and periods_ in step, so that
 * calculate() can turn the chosen row back into seconds, get the figures from run_time() and add
 * them to the present time. The result is renewed when either input changes and when the window is
 * activated.
 */
#include "wizards/run_calc.h"

#include "platform/clock.h"
#include "records/channel_maps.h"
#include "records/texts.h"
#include "widgets/labels.h"
#include "widgets/lbutt.h"
#include "wizards/run_time.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QSpinBox>

namespace varo {

// The clock is kept by reference and has to outlive the window; set and lookups are read only
// during construction.
RunCalc::RunCalc(const RecordSet& set, const Lookups& lookups, const Clock& clock, DateStyle dates)
    : clock_(clock), dates_(dates) {
    setObjectName("run_calc");
    setWindowTitle("Run Time Calculator");
    // Without a window frame there is no title bar to close it by, hence the Close button and the
    // box drawn around the contents below.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);

    values_ = new QSpinBox;
    values_->setObjectName("values_count");
    values_->setRange(1, most_logged_values);
    values_->setMaximumWidth(values_->fontMetrics().averageCharWidth() * 10);
    interval_ = new QComboBox;
    interval_->setObjectName("logging_interval");
    result_ = plain_label({}, "result");
    result_->setFrameShape(QFrame::StyledPanel);
    result_->setMinimumHeight(result_->fontMetrics().lineSpacing() * 5);
    result_->setMinimumWidth(result_->fontMetrics().averageCharWidth() * 50);
    result_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    int chosen = -1;
    for (const Period& period : lookups.period) {
        // The count is taken before the row is added, so it is the index of that row. Testing
        // chosen first makes the first of several equal periods win.
        if (chosen < 0 && period.value == set.period)
            chosen = interval_->count();
        interval_->addItem(period.name);
        periods_.push_back(period.value);
    }
    // A period that no row offers is offered as it stands, so that the logger's own interval can be reckoned.
    if (chosen < 0 && set.period > 0) {
        chosen = interval_->count();
        interval_->addItem(period_to_text(set));
        periods_.push_back(set.period);
    }
    // With no match and a period of 0, chosen is still -1 and the first row is selected instead.
    interval_->setCurrentIndex(std::max(chosen, 0));
    // The spin box holds the number within its range: an empty map shows as 1, and more than
    // most_logged_values shows as that limit.
    values_->setValue(static_cast<int>(make_out_ch_map(set, lookups).size()));

    auto* frame = new QFrame;
    frame->setFrameShape(QFrame::Box);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins({});
    outer->addWidget(frame);
    auto* column = new QVBoxLayout(frame);
    auto* form = new QFormLayout;
    auto* values_row = new QVBoxLayout;
    values_row->addWidget(values_);
    values_row->addWidget(plain_label("Including each Pnt, Avg, Max and Min selected for the channel", "values_note"));
    form->addRow(label_for("Number of Channels selected for logging", values_), values_row);
    add_row(form, "Logging Interval", interval_);
    column->addLayout(form);
    column->addWidget(result_);
    QLabel* note = plain_label(
        "Calculations are based on Periodic Logging only. Event logging memory usage is unpredictable", "note");
    note->setWordWrap(true);
    column->addWidget(note);
    auto* close = new Lbutt("Close", "close");
    column->addWidget(close, 0, Qt::AlignRight);

    // Connected after the presets, so setting them does not calculate; the first result comes with
    // activation or a direct call.
    connect(values_, &QSpinBox::valueChanged, this, &RunCalc::calculate);
    connect(interval_, &QComboBox::currentIndexChanged, this, &RunCalc::calculate);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

void RunCalc::calculate() {
    const int index = interval_->currentIndex();
    // An empty list has index -1 and counts as period 0, which gives a run time of 0 seconds. For
    // 10 values every 60 seconds, a record is 55 bytes, 4193280 / 55 - 2 gives 76239 samples, and
    // the run lasts 4574340 seconds, almost 53 days.
    const std::uint32_t period = index >= 0 ? periods_.at(index) : 0;
    const RunTime run = run_time(values_->value(), period);
    result_->setText(run_time_text(run, dates_.date_time_text(clock_.now() + run.seconds)));
}

bool RunCalc::event(QEvent* event) {
    // Coming back to the window brings the end time up to the present.
    if (event->type() == QEvent::WindowActivate)
        calculate();
    return QWidget::event(event);
}

} // namespace varo
