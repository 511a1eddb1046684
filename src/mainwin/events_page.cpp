/*
 * Edits the logger's sixteen conditions, its sixteen events and the profile ticks of its channels.
 * activate() copies them from the logger's record into the row widgets, where the user's changes
 * stay until write() gathers them all and stores them in one update. clear_and_write() goes round
 * the widgets and zeros the record's fields directly. Both writing paths first ask the link's
 * process whether they may begin, and refresh the channels only when the update was stored.
 */
#include "mainwin/events_page.h"

#include "widgets/input_boxes.h"
#include "widgets/labels.h"
#include "widgets/lbutt.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTabWidget>

namespace varo {
namespace {

constexpr Milliseconds page_3_wait = 500ms;
// Conditions 1 to 13 are on the first page, and 14 to 16 on the second.
constexpr int conditions_on_first_page = 13;
// Sixteen events at five to a part need four parts: 1 to 5, 6 to 10, 11 to 15, and 16 alone. A
// change here needs event_parts to follow, or the last events can't be paged to.
constexpr int events_per_part = 5;
constexpr int event_parts = 4;

// Shows the number with two digits, so 7 reads "07", while the accessible name keeps "7". The box
// takes no focus and no typing but still receives mouse presses, which EventRow relies on.
QLineEdit* number_box(const QString& kind, int number) {
    auto* box = new QLineEdit(QString("%1").arg(number, 2, 10, QChar('0')));
    box->setAccessibleName(QString("%1 %2").arg(kind).arg(number));
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setMaximumWidth(box->fontMetrics().horizontalAdvance("000") + 12);
    box->setAlignment(Qt::AlignCenter);
    return box;
}

// The button has an empty caption, so the accessible name and the tooltip are what put its
// direction into words.
Lbutt* paging_button(bool down, std::function<void()> action) {
    Lbutt* button = make_button({}, down ? "down" : "up", std::move(action), down ? "down" : "up");
    button->setAccessibleName(down ? "Next" : "Previous");
    button->setToolTip(down ? "Next" : "Previous");
    return button;
}

} // namespace

// The row keeps a Condition of its own. The two lists write into it as the user chooses, while the
// threshold stays in its box until condition() reads it.
ConditionRow::ConditionRow(int number, const Lookups& lookups)
    : lookups_(lookups), trigger_(new QComboBox), comparison_(new QComboBox), threshold_(new NumberBox({9, 2, true})) {
    setObjectName(QString("Conditions%1").arg(number));
    trigger_->setAccessibleName(QString("Condition %1 trigger").arg(number));
    comparison_->setAccessibleName(QString("Condition %1 comparison").arg(number));
    threshold_->setAccessibleName(QString("Condition %1 threshold").arg(number));
    comparison_->addItems({"is Less Than", "is Greater Than"});
    trigger_->setMinimumContentsLength(22);
    // activated comes from the user's choice and not from setCurrentIndex, so filling the row
    // leaves the held code alone. The row number indexes con_trigger directly, so the list must
    // keep that table's order.
    connect(trigger_, &QComboBox::activated, this,
            [this](int row) { condition_.trigger = static_cast<std::uint8_t>(lookups_.con_trigger.at(row).code); });
    connect(comparison_, &QComboBox::activated, this,
            [this](int row) { condition_.comparison = row == 0 ? Condition::less_than : Condition::greater_than; });
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins({});
    row->addWidget(plain_label("Condition"));
    row->addWidget(number_box("Condition", number));
    row->addWidget(trigger_);
    row->addWidget(comparison_);
    row->addWidget(threshold_);
    row->addStretch();
}

// Rebuilds the trigger list on each call, so the names are those in the lookup table now. A code
// that the table lacks leaves the list blank, yet stays in condition_ and is given back unchanged
// unless the user chooses another.
void ConditionRow::set_condition(const Condition& condition) {
    condition_ = condition;
    trigger_->clear();
    for (const NamedCode& trigger : lookups_.con_trigger)
        trigger_->addItem(trigger.name);
    const auto found = std::ranges::find(lookups_.con_trigger, int(condition.trigger), &NamedCode::code);
    trigger_->setCurrentIndex(
        found == lookups_.con_trigger.end() ? -1 : static_cast<int>(found - lookups_.con_trigger.begin()));
    // Every value but less_than shows as "is Greater Than", a comparison of 0 included;
    // condition() makes the value agree with that.
    comparison_->setCurrentIndex(condition.comparison == Condition::less_than ? 0 : 1);
    threshold_->set_value(condition.threshold);
}

// A comparison still at 0 becomes greater_than, which is what the list has been showing for it.
// The threshold is taken from its box here, so this is the way to get the row's current values.
Condition ConditionRow::condition() {
    if (condition_.comparison == 0)
        condition_.comparison = Condition::greater_than;
    condition_.threshold = threshold_->value();
    return condition_;
}

// Keeps a LoggerEvent that the type list and the sixteen tick boxes edit directly. The type names
// are filled once, here, whereas ConditionRow refills its triggers each time.
EventRow::EventRow(int number, const Lookups& lookups, Prompter& prompter)
    : lookups_(lookups), prompter_(prompter), type_(new QComboBox) {
    setObjectName(QString("Event%1").arg(number));
    type_->setAccessibleName(QString("Event %1 type").arg(number));
    for (const NamedCode& type : lookups.event_type)
        type_->addItem(type.name);
    connect(type_, &QComboBox::activated, this,
            [this](int row) { event_.type = static_cast<std::uint8_t>(lookups_.event_type.at(row).code); });
    auto* frame = new QGroupBox;
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(10, 6, 10, 6);
    column->setSpacing(4);
    auto* heading = new QHBoxLayout;
    number_ = number_box("Event", number);
    // The number box has no click signal of its own, so its mouse presses are caught in
    // eventFilter().
    number_->installEventFilter(this);
    number_->setToolTip("Shows the event's codes");
    type_->setMinimumContentsLength(24);
    heading->addWidget(plain_label("Event"));
    heading->addWidget(number_);
    heading->addWidget(type_);
    heading->addStretch();
    column->addLayout(heading);
    column->addWidget(plain_label("Select Conditions to trigger Event"));
    auto* boxes = new QHBoxLayout;
    column->addLayout(boxes);
    for (int index = 0; index < 16; ++index) {
        auto* box = new QCheckBox(QString::number(index + 1));
        box->setAccessibleName(QString("Event %1 condition %2").arg(number).arg(index + 1));
        conditions_[index] = box;
        boxes->addWidget(box, 1);
        // Condition n is bit n - 1: ticking condition 3 sets bit 2, which adds 4. Unlike
        // activated, toggled also fires when code changes the tick, so refresh() passes through
        // here as well.
        connect(box, &QCheckBox::toggled, this, [this, index](bool ticked) {
            const auto bit = static_cast<std::uint16_t>(1U << index);
            event_.conditions = ticked ? event_.conditions | bit : event_.conditions & ~bit;
        });
    }
    auto* row = new QVBoxLayout(this);
    row->setContentsMargins({});
    row->addWidget(frame);
}

// Tells the type, then the low and the high byte of the condition bits. Type 3 with conditions 2
// and 9 has the bits 2 + 256 = 258, and reads "3...2...1". The press then goes on to its usual
// handling.
bool EventRow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == number_ && event->type() == QEvent::MouseButtonPress)
        prompter_.tell(
            {QString("%1...%2...%3").arg(event_.type).arg(event_.conditions & 0xFF).arg(event_.conditions >> 8)});
    return QWidget::eventFilter(watched, event);
}

void EventRow::set_event(const LoggerEvent& event) {
    event_ = event;
    refresh();
}

// Redraws the row from event_ without altering it. An unknown type is told and leaves the list
// blank, but its code is kept for the next write.
void EventRow::refresh() {
    const LoggerEvent shown = event_;
    const auto found = std::ranges::find(lookups_.event_type, int(shown.type), &NamedCode::code);
    if (found == lookups_.event_type.end())
        prompter_.tell({"Event Type Not Found"});
    type_->setCurrentIndex(found == lookups_.event_type.end() ? -1
                                                              : static_cast<int>(found - lookups_.event_type.begin()));
    for (int index = 0; index < 16; ++index)
        conditions_[index]->setChecked(shown.conditions & (1U << index));
    // The ticks set above write to event_ through their toggled handlers, so the copy taken at the
    // start is put back.
    event_ = shown;
}

// Places eight boxes in a grid that the caller supplies, in columns 1 to 8; column 0 is left for
// the channel's label.
TickMap::TickMap(int channel, QGridLayout* grid, int row) {
    setObjectName(QString("Tickmap8bit%1").arg(channel));
    for (int index = 0; index < 8; ++index) {
        boxes_[index] = new QCheckBox;
        boxes_[index]->setObjectName(QString("Tickmap8bit%1_%2").arg(channel).arg(QChar('A' + index)));
        boxes_[index]->setAccessibleName(QString("Channel %1 profile %2").arg(channel).arg(QChar('A' + index)));
        grid->addWidget(boxes_[index], row, 1 + index, Qt::AlignHCenter);
    }
}

// Profile A is bit 0 and H is bit 7, so ticks at A and C give 1 + 4 = 5. set_value() reads the
// bits in the same order.
std::uint8_t TickMap::value() const {
    std::uint8_t value = 0;
    for (int index = 0; index < 8; ++index)
        if (boxes_[index]->isChecked())
            value |= static_cast<std::uint8_t>(1U << index);
    return value;
}

void TickMap::set_value(std::uint8_t value) {
    for (int index = 0; index < 8; ++index)
        boxes_[index]->setChecked(value & (1U << index));
}

EventsPage::EventsPage(Link& link, Tables& tables, Clock& clock, Prompter& prompter)
    : link_(link), tables_(tables), clock_(clock), tabs_(new QTabWidget) {
    setObjectName("Events");
    // The rows must exist before the tabs are made, because make_conditions() and make_events()
    // lay them out.
    for (int index = 0; index < 16; ++index) {
        conditions_[index] = new ConditionRow(index + 1, tables.lookups);
        events_[index] = new EventRow(index + 1, tables.lookups, prompter);
    }
    tabs_->addTab(make_conditions(), "Conditions");
    tabs_->addTab(make_events(), "Events");
    tabs_->addTab(make_profiles(), "Profiles");
    auto* sms = new QWidget;
    auto* sms_column = new QVBoxLayout(sms);
    sms_column->addWidget(
        make_button(
            "Set up SMS Numbers and  Messages", "Command1", [this] { emit sms_alarms_requested(); }, "wizard"),
        0, Qt::AlignLeft);
    sms_column->addStretch();
    tabs_->addTab(sms, "SMS Alarms");
    // Coming to the events redraws them from their values, which tells again of a type that has no row.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int tab) {
        // Adding the rows to the tab's layout has made the tab their parent, so the first row's
        // parent identifies the Events tab without a fixed index.
        if (tabs_->widget(tab) == events_[0]->parentWidget())
            for (EventRow* event : events_)
                event->refresh();
    });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(make_button(
        "Write to Logger", "Command2", [this] { write(); }, "download"));
    buttons->addWidget(make_button(
        "Clear all Events / Alarms and Write to Logger", "Command3", [this] { clear_and_write(); }, "stop"));
    buttons->addStretch();
    auto* column = new QVBoxLayout(this);
    column->addWidget(tabs_, 1);
    column->addLayout(buttons);
    // A step of 0 turns no page; it brings the page number into range and hides the rows that
    // belong to other pages.
    page_conditions(0);
    page_events(0);
}

QWidget* EventsPage::make_conditions() {
    auto* tab = new QWidget;
    auto* rows = new QVBoxLayout;
    rows->setSpacing(4);
    // All sixteen rows go into one column. Hidden rows take no space in a layout, so paging needs
    // to change visibility only.
    for (ConditionRow* row : conditions_)
        rows->addWidget(row);
    rows->addStretch();
    auto* paging = new QVBoxLayout;
    paging->addWidget(paging_button(false, [this] { page_conditions(-1); }));
    paging->addWidget(paging_button(true, [this] { page_conditions(1); }));
    paging->addStretch();
    auto* row = new QHBoxLayout(tab);
    row->addLayout(rows, 1);
    row->addLayout(paging);
    return tab;
}

QWidget* EventsPage::make_events() {
    auto* tab = new QWidget;
    auto* rows = new QVBoxLayout;
    for (EventRow* row : events_)
        rows->addWidget(row);
    rows->addStretch();
    auto* paging = new QVBoxLayout;
    paging->addWidget(paging_button(false, [this] { page_events(-1); }));
    paging->addWidget(paging_button(true, [this] { page_events(1); }));
    paging->addStretch();
    auto* row = new QHBoxLayout(tab);
    row->addLayout(rows, 1);
    row->addLayout(paging);
    return tab;
}

QWidget* EventsPage::make_profiles() {
    auto* tab = new QWidget;
    auto* group = new QGroupBox("Event Logging Profiles");
    auto* grid = new QGridLayout(group);
    for (int index = 0; index < 8; ++index)
        grid->addWidget(plain_label(QString(QChar('A' + index))), 0, 1 + index, Qt::AlignHCenter);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    // Channels count from 1 and row 0 holds the letters, so the channel number is also its grid
    // row, while profiles_ is indexed from 0.
    for (int channel = 1; channel <= profile_channels; ++channel) {
        grid->addWidget(plain_label(QString("Channel %1").arg(channel)), channel, 0);
        profiles_[channel - 1] = new TickMap(channel, grid, channel);
        profiles_[channel - 1]->setParent(this);
    }
    auto* help = new QVBoxLayout;
    const auto text = [&](const QString& line, bool bold = false) {
        if (bold)
            help->addSpacing(8);
        QLabel* label = plain_label(line);
        label->setWordWrap(true);
        if (bold) {
            QFont font = label->font();
            font.setBold(true);
            label->setFont(font);
        }
        help->addWidget(label);
    };
    text("There are eight Event Profiles, A to H. Each Event Profile has a selection of channels that will be Event "
         "Logged if that profile is included in an event.");
    text("To log a group of channels on an event :", true);
    text("From the Conditions Tab :", true);
    text("Create a condition that will trigger the event");
    text("From the Events Tab :", true);
    text("Create an Event that will Log a Profile (from A to H)");
    text("Select the Condition you created to trigger the event");
    text("From the Profiles Tab :", true);
    text("Select the Channels to be logged for the profile");
    help->addStretch();
    // The ticks keep their own height; the page below them stays the tab's.
    auto* ticks = new QVBoxLayout;
    ticks->addWidget(group);
    ticks->addStretch();
    auto* row = new QHBoxLayout(tab);
    row->addLayout(ticks);
    row->addSpacing(24);
    row->addLayout(help, 1);
    return tab;
}

// The clamp stops at either end instead of wrapping round. A row shows when "belongs to the first
// page" and "the first page is chosen" are both true or both false, so index 13, condition 14,
// shows on page 2.
void EventsPage::page_conditions(int step) {
    conditions_page_number_ = std::clamp(conditions_page_number_ + step, 1, 2);
    for (int index = 0; index < 16; ++index)
        conditions_[index]->setVisible((index < conditions_on_first_page) == (conditions_page_number_ == 1));
}

void EventsPage::page_events(int step) {
    events_page_number_ = std::clamp(events_page_number_ + step, 1, event_parts);
    // Integer division gives the part: index 4 is in part 1, index 5 in part 2, and index 15 in
    // part 4.
    for (int index = 0; index < 16; ++index)
        events_[index]->setVisible(index / events_per_part + 1 == events_page_number_);
}

// Fills the page from the logger's record, replacing edits not yet written. With the process busy
// or no record held, it skips the request and the wait and shows the record as it stands.
void EventsPage::activate() {
    if (!link_.process.is_busy() && link_.logger.has_record()) {
        link_.commands.Get_logger_info(3);
        // The pause comes before the record is read below, to leave time for the request to take
        // effect.
        clock_.pause(page_3_wait);
    }
    const RecordSet set = link_.logger.record();
    // The trigger names are set before the rows are filled, since set_condition() builds its list
    // from the lookup table.
    tables_.trigger_names.set_con_trigger(set);
    const ConditionList conditions = conditions_of(set);
    const EventList events = events_of(set);
    for (int index = 0; index < 16; ++index) {
        conditions_[index]->set_condition(conditions[index]);
        events_[index]->set_event(events[index]);
    }
    for (int channel = 1; channel <= profile_channels; ++channel)
        profiles_[channel - 1]->set_value(set.channel(channel).event);
}

// Does nothing unless the process may begin. Otherwise it gathers all sixteen conditions and
// events, those on hidden pages included.
void EventsPage::write() {
    if (!link_.process.may_begin())
        return;
    ConditionList conditions;
    EventList events;
    for (int index = 0; index < 16; ++index) {
        conditions[index] = conditions_[index]->condition();
        events[index] = events_[index]->logger_event();
    }
    // Conditions, events and profile ticks go into a single update, so one result covers all
    // three.
    const bool stored = link_.logger.update([&](RecordSet& set) {
        set_conditions(set, conditions);
        set_events(set, events);
        for (int channel = 1; channel <= profile_channels; ++channel)
            set.channel(channel).event = profiles_[channel - 1]->value();
    });
    if (stored)
        link_.process.refresh_channels();
}

void EventsPage::clear_and_write() {
    if (!link_.process.may_begin())
        return;
    constexpr int first_table_channels = 15;
    // Zeros both texts whole, with no need to build empty lists, and clears the profile bits of
    // channels 1 to 15.
    const bool stored = link_.logger.update([](RecordSet& set) {
        set.conditions = Text<96>::zeros();
        set.eventmap = Text<64>::zeros();
        for (int channel = 1; channel <= first_table_channels; ++channel)
            set.channel(channel).event = 0;
    });
    if (stored)
        link_.process.refresh_channels();
}

} // namespace varo
