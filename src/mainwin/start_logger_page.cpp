/*
 * Shows what a connected logger would log and turns the user's choices into a start. On activation
 * the page is filled from the logger's record; on a start that record is taken again, overlaid
 * with the ticked readings, the period and the times, and passed to the trips of the link. A start
 * first gets a fresh sample count and runs the rest as a callback, and any refusal on the way ends
 * it before a start trip is called. The plain logger commands skip all this and only ask whether
 * the link may begin.
 */
#include "mainwin/start_logger_page.h"
#include "mainwin/connected_rows.h"

#include "codec/number_text.h"
#include "records/events.h"
#include "widgets/input_boxes.h"
#include "widgets/labels.h"
#include "widgets/lbutt.h"
#include "widgets/option_group.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace varo {
namespace {

constexpr int max_readings = 30;
// The order is that of the boxes in a row, Point, Average, Maximum, Minimum; init and value use
// one index for both, so the two must change together.
constexpr std::array<std::uint8_t, 4> reading_bits{mode_bit::point, mode_bit::average, mode_bit::maximum,
                                                   mode_bit::minimum};
/// The settings other than the readings that a mode byte carries.
constexpr std::uint8_t other_settings = 0x0F;

QString not_started(const QString& why) {
    return why + "\nLogger has NOT been started";
}

} // namespace

// One row of the readings grid: the label in column 0, the four boxes in columns 1 to 4. It draws
// nothing itself and only steers widgets that sit in the grid.
ChannelReadings::ChannelReadings(int channel, QGridLayout* grid, int row) : channel_(channel), label_(plain_label()) {
    setObjectName(QString("Mode2%1").arg(channel));
    label_->setObjectName(objectName());
    label_->installEventFilter(this);
    grid->addWidget(label_, row, 0);
    const std::array<QString, 4> names{"B4", "B3", "B2", "B1"};
    const std::array<QString, 4> readings{"Point", "Average", "Maximum", "Minimum"};
    for (int index = 0; index < 4; ++index) {
        boxes[index] = new QCheckBox;
        boxes[index]->setObjectName(names[index]);
        boxes[index]->setAccessibleName(QString("Channel %1 %2").arg(channel).arg(readings[index]));
        grid->addWidget(boxes[index], row, 1 + index, Qt::AlignHCenter);
        // clicked comes only from the user and not from setChecked, so filling the row in init, or
        // clearing a box after a refusal, does not start the count again.
        connect(boxes[index], &QCheckBox::clicked, this, [this, index] { emit ticked_by_user(boxes[index]); });
    }
}

// The label sends no click of its own, so the release is caught here. The event is passed on and
// not swallowed.
bool ChannelReadings::eventFilter(QObject* watched, QEvent* event) {
    if (watched == label_ && event->type() == QEvent::MouseButtonRelease)
        emit label_clicked();
    return QObject::eventFilter(watched, event);
}

// Boxes need both a shown row and a channel that counts; a channel without a probe keeps its label
// alone.
void ChannelReadings::show_row(bool shown) {
    shown_ = shown;
    label_->setVisible(shown);
    for (QCheckBox* box : boxes)
        box->setVisible(shown && counts_);
}

// Refills the row from the record, replacing whatever ticks the user had made. Must run before
// value can return a stored mode.
void ChannelReadings::init(const RecordSet& set, int channel_count) {
    counts_ = false;
    // Channels count from 1, so with a count of 4 rows 1 to 4 stay and row 5 is hidden.
    if (channel_ > channel_count)
        return show_row(false);
    const Channel& channel = set.channel(channel_);
    label_->setText(QString("Ch %1 %2").arg(channel_).arg(channel.long_name.text()));
    stored_ = channel.mode;
    // A channel whose probe is 0 can log no readings, so its boxes are cleared and hidden even if
    // its stored mode has reading bits set.
    counts_ = channel.probe != 0;
    for (int index = 0; index < 4; ++index)
        boxes[index]->setChecked(counts_ && (channel.mode & reading_bits[index]));
    show_row(true);
}

// The mode byte for a start. A hidden row gives 0, which drops the stored settings of that channel
// too.
std::uint8_t ChannelReadings::value() const {
    if (!shown_)
        return 0;
    // Keeps the low four bits as they were stored and builds the readings anew from the boxes: a
    // stored 0x35 leaves 0x05, and each ticked box then adds its bit. Without a probe it stays at
    // 0x05.
    std::uint8_t mode = stored_ & other_settings;
    for (int index = 0; index < 4 && counts_; ++index)
        if (boxes[index]->isChecked())
            mode |= reading_bits[index];
    return mode;
}

// Hidden boxes must not use up the limit on readings, so such rows count as 0.
int ChannelReadings::ticked() const {
    if (!shown_ || !counts_)
        return 0;
    return static_cast<int>(std::ranges::count_if(boxes, [](const QCheckBox* box) { return box->isChecked(); }));
}

StartLoggerPage::StartLoggerPage(Link& link, Tables& tables, const Access& access, Clock& clock, Prompter& prompter)
    : link_(link), tables_(tables), access_(access), clock_(clock), prompter_(prompter), period_(new QComboBox),
      startop_(new OptionGroup(
          "Start",
          {"Start on Next Boundary", "Start Immediate", "Start at Midnight", "Start at Time", "Start and Stop at Time"},
          "startop")),
      start_dt_(new DateTimeBox(tables.options.dates(), "startdt")),
      stop_dt_(new DateTimeBox(tables.options.dates(), "stopdt")), battery_(plain_label("Battery Voltage", "Label2")),
      clone_(make_button(
          "Clone", "Lbutt1", [this] { emit clone_requested(); }, "wizard")) {
    setObjectName("StartLogger");
    auto* readings = new QGroupBox("Readings Logged");
    auto* grid = new QGridLayout(readings);
    grid->setVerticalSpacing(4);
    grid->setHorizontalSpacing(14);
    // The heads "Pnt  Avg  Max  Min", each over its column of boxes.
    int column = 1;
    for (const char* head : {"Pnt", "Avg", "Max", "Min"})
        grid->addWidget(plain_label(head), 0, column++, Qt::AlignHCenter);
    // Grid row 0 holds the heads, so channel 1 sits in row 1; the array index is one less than the
    // channel number.
    for (int index = 0; index < channel_rows; ++index) {
        channels_[index] = new ChannelReadings(index + 1, grid, index + 1);
        // A row is no widget, so the page owns it as its parent.
        channels_[index]->setParent(this);
        // The box is already ticked when this runs, so the count includes it. Unticking is never
        // refused, which lets the user make room for another reading.
        connect(channels_[index], &ChannelReadings::ticked_by_user, this, [this](QCheckBox* box) {
            if (box->isChecked() && !count_out_channels())
                box->setChecked(false);
        });
        // The mode byte that a start would write, for whoever wants to check it.
        connect(channels_[index], &ChannelReadings::label_clicked, this, [this, index] {
            prompter_.tell({QString("Value is %1").arg(channels_[index]->value()), {}, Icon::information});
        });
    }
    grid->setRowStretch(channel_rows + 1, 1);
    grid->setColumnStretch(5, 1);

    period_->setObjectName("Combo1");
    // The items go in the order of the lookup table, and activate relies on that when it turns a
    // table position into a list index.
    for (const Period& period : tables.lookups.period)
        period_->addItem(period.name);
    period_->setCurrentText("1 minute");
    auto* timing = new QGroupBox("Period and Start");
    auto* timing_column = new QVBoxLayout(timing);
    auto* period_row = new QHBoxLayout;
    period_row->addWidget(label_for("Logging Period", period_));
    period_row->addWidget(period_, 1);
    timing_column->addLayout(period_row);
    timing_column->addWidget(startop_);
    auto* times = new QGridLayout;
    start_label_ = label_for("Start", start_dt_);
    start_label_->setObjectName("StartLab");
    stop_label_ = label_for("Stop", stop_dt_);
    stop_label_->setObjectName("StopLab");
    times->addWidget(start_label_, 0, 0);
    times->addWidget(start_dt_, 0, 1);
    times->addWidget(stop_label_, 1, 0);
    times->addWidget(stop_dt_, 1, 1);
    timing_column->addLayout(times);
    // The option number is cast straight to StartOption, so the captions given to the group and
    // the enum must keep the same order. The same cast is made when a start begins.
    connect(startop_, &OptionGroup::chosen, this, [this](int option) { show_times(StartOption(option)); });
    // The handler above runs only on a choice, so the first layout is set here, with both times
    // hidden.
    show_times(StartOption::next_boundary);

    auto* starts = new QGroupBox("Start (the memory is reset)");
    auto* starts_column = new QVBoxLayout(starts);
    starts_column->addWidget(make_button(
        "Start Periodic and Event Logging (Reset memory)", "Command1", [this] { start(false); }, "start"));
    starts_column->addWidget(make_button(
        "Start Event Logging Only (Reset memory) ", "Command6", [this] { start(true); }, "start"));

    auto* commands = new QGroupBox("Logger");
    auto* commands_column = new QVBoxLayout(commands);
    commands_column->addWidget(make_button(
        "Stop Periodic Logging", "Command2", [this] { single_command(&Commands::Stop_logger); }, "stop"));
    commands_column->addWidget(
        make_button("Hibernate Logger", "Command3", [this] { single_command(&Commands::Hibernate_logger); }));
    commands_column->addWidget(make_button(
        "Restart Periodic Logging", "Command4", [this] { single_command(&Commands::ReStart_logger); }, "refresh"));
    battery_->setAlignment(Qt::AlignCenter);
    battery_->setMargin(4);
    commands_column->addWidget(battery_);

    auto* tools = new QGroupBox("Set-up");
    auto* tools_column = new QVBoxLayout(tools);
    tools_column->addWidget(make_button(
        "Run Time Calculator", "Command5", [this] { emit run_calculator_requested(); }, "statistics"));
    tools_column->addWidget(make_button(
        "Pulse Channels Setup", "Command7", [this] { emit pulse_wizard_requested(); }, "wizard"));
    tools_column->addWidget(clone_);
    tools_column->addStretch();

    auto* right = new QVBoxLayout;
    right->addWidget(timing);
    right->addWidget(starts);
    auto* lower = new QHBoxLayout;
    lower->addWidget(commands);
    lower->addWidget(tools);
    right->addLayout(lower);
    right->addStretch();
    auto* row = new QHBoxLayout(this);
    row->addWidget(readings);
    row->addLayout(right, 1);
}

// Reads the logger's record afresh and overwrites the rows, the period and both times. The chosen
// start option is left alone.
void StartLoggerPage::activate() {
    const RecordSet set = link_.logger.record();
    const LogType* type = tables_.lookups.find_logtype(set.logtype);
    // The logger type decides how many rows show; a type that the lookup table lacks falls back on
    // the count in the record.
    const int count = type ? type->channels : set.channel_count();
    for (ChannelReadings* channel : channels_)
        channel->init(set, count);
    const auto period = std::ranges::find(tables_.lookups.period, set.period, &Period::value);
    // A period that is not in the table leaves the list blank instead of showing a wrong one. A
    // start then finds no match for the blank text and keeps the period and sub-intervals of the
    // record.
    period_->setCurrentIndex(
        period == tables_.lookups.period.end() ? -1 : static_cast<int>(period - tables_.lookups.period.begin()));
    const DateStyle dates = tables_.options.dates();
    start_dt_->set_date_style(dates);
    stop_dt_->set_date_style(dates);
    const LoggerTime start = default_start(clock_.wall_time());
    start_dt_->set_value(start);
    // The stop time is offered one day after the start, so the pair passes the order check as it
    // stands.
    stop_dt_->set_value(start + seconds_per_day);
    // Set on each activation, so a change of access level takes effect the next time the page is
    // activated.
    clone_->setVisible(access_.level() == AccessLevel::manufacturer);

    const double volts = link_.logger.realtime.batt_volt;
    // A voltage of exactly 0 is taken as no reading and clears both text and colour. Above 6 is
    // green, above 5 up to and including 6 is olive, and 5 or less is red.
    battery_->setText(volts == 0 ? QString() : "Battery Voltage = " + fixed_text(volts, 2));
    const QString colour = volts > 6 ? "rgb(0, 255, 0)" : volts > 5 ? "rgb(128, 128, 0)" : "rgb(255, 0, 0)";
    battery_->setStyleSheet(volts == 0 ? QString() : "QLabel { background: " + colour + "; color: black; }");
}

void StartLoggerPage::show_times(StartOption option) {
    const bool start = option == StartOption::at_time || option == StartOption::start_and_stop;
    const bool stop = option == StartOption::start_and_stop;
    start_label_->setVisible(start);
    start_dt_->setVisible(start);
    stop_label_->setVisible(stop);
    stop_dt_->setVisible(stop);
}

// Counts over all the rows, not just the one that was clicked. 30 is still allowed; the 31st tick
// brings the message and returns false, and the caller then clears that box.
bool StartLoggerPage::count_out_channels() {
    int count = 0;
    for (const ChannelReadings* channel : channels_)
        count += channel->ticked();
    if (count <= max_readings)
        return true;
    prompter_.tell({"The maximum number of logging values per sample is 30. The box you just selected will be "
                    "de-selected as this will make the total over 30. If you do want to select this box you will "
                    "need to de-select some other boxes first. Thank you",
                    "Max number of Logging values per sample exceeded", Icon::stop});
    return false;
}

// Takes a member function so that stop, hibernate and restart share one gate. When the link may
// not begin, the click does nothing here.
void StartLoggerPage::single_command(void (Commands::*command)()) {
    if (link_.process.may_begin())
        (link_.commands.*command)();
}

// Builds the record for a start, or returns nothing when the user cancels or a time is refused.
// The checks come before the page's choices are written into the set.
std::optional<RecordSet> StartLoggerPage::planned(StartOption option, bool events_only) {
    RecordSet set = link_.logger.record();
    // A start resets the memory, so samples not yet in the dataset would be lost. With 500 samples
    // in the logger and 420 rows the user is asked; with 420 of each the start goes on without a
    // question.
    if (const std::size_t rows = rows_in_dataset(link_, tables_); set.totsamples > rows) {
        if (!prompter_.ask(samples_not_downloaded(set.totsamples, rows,
                                                  "Do you want to START the Logger ?\n\n"
                                                  "Click OK to START the Logger     Cancel to Abort (Don't Start)")))
            return {};
    }
    // An events-only start needs both times, whatever option is chosen. A stop time is never
    // needed without a start time, so the order check further down has both.
    const bool gives_start = events_only || option == StartOption::at_time || option == StartOption::start_and_stop;
    const bool gives_stop = events_only || option == StartOption::start_and_stop;
    const std::optional<LoggerTime> start_dt = start_dt_->value();
    const std::optional<LoggerTime> stop_dt = stop_dt_->value();
    const LoggerTime now = clock_.now();
    const auto refuse = [this](const QString& why) {
        prompter_.tell({not_started(why), "Logger NOT Started", Icon::stop});
        return std::nullopt;
    };
    // Tested before the comparisons, which read the values without checking again. If both are
    // unreadable, the message names the start.
    if ((gives_start && !start_dt) || (gives_stop && !stop_dt))
        return refuse("The " + QString(gives_start && !start_dt ? "Start" : "Stop") + " time can not be read as a " +
                      "date and time");
    // A time equal to now still passes; only an earlier one is refused.
    if (gives_start && *start_dt < now)
        return refuse("Start time is before the current time");
    if (gives_stop && *stop_dt < now)
        return refuse("Stop time is before the current time");
    // Equal times are refused as well: a start and a stop both at 10:00 would leave no time to
    // log.
    if (gives_stop && start_dt && *stop_dt <= *start_dt)
        return refuse("Stop time is before the Start time");

    // Every row is written, hidden ones too, so channels beyond the logger's count get mode 0.
    for (int number = 1; number <= channel_rows; ++number)
        set.channel(number).mode = channels_[number - 1]->value();
    const auto period = std::ranges::find(tables_.lookups.period, period_->currentText(), &Period::name);
    // Period and sub-interval belong together in the table, so each channel gets the sub-interval
    // of the period just set.
    if (period != tables_.lookups.period.end()) {
        set.period = period->value;
        for (int number = 1; number <= channel_rows; ++number)
            set.channel(number).avsbint = period->avsubint;
    }
    // Comes after the period is set, because the start is worked out from it. An unreadable time
    // gets this far only when the option does not need it, and an empty time then stands in for
    // it.
    const StartTimes times =
        calc_start_time(option, now, set.period, start_dt.value_or(LoggerTime{}), stop_dt.value_or(LoggerTime{}));
    set.start = times.start;
    set.stop = times.stop;
    return set;
}

// A logger without events is turned away before the fresh count is asked for.
void StartLoggerPage::start(bool events_only) {
    if (events_only && !check_for_events(link_.logger.record()))
        return prompter_.tell(
            {"There are NO Events setup for this logger\n\nLogger NOT Started", "Logger NOT Started", Icon::stop});
    // The count must be fresh because planned compares it with the rows in the dataset; an old one
    // could hide samples that the start would wipe.
    link_.trips.with_fresh_count(Trips::Wipe::start, [this, events_only] { start_on_fresh_count(events_only); });
}

// The option, ticks and times are read here and not at the click, so they are those on the page
// when the callback runs. The reason for an empty result has been dealt with in planned, so
// nothing more is said.
void StartLoggerPage::start_on_fresh_count(bool events_only) {
    const std::optional<RecordSet> set = planned(StartOption(startop_->value()), events_only);
    if (!set)
        return;
    if (events_only)
        link_.trips.start_event_only(*set);
    else
        link_.trips.startlogger(*set);
}

} // namespace varo
