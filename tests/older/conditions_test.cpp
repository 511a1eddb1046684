/*
 * Checks the start condition, the alarm selectors, the rows that choose which readings are logged,
 * and the battery and status panels. Conditions and alarms hold a reading as a control byte and a
 * two-byte count, so the tests type readings into the widgets and compare the bytes, or store
 * bytes and look at what is shown. Init() comes first, and alarms then need display() to show
 * stored bytes. Two made-up probes, one rising and one falling, cover both directions of a
 * comparison. The panels are given values and their captions are compared.
 */
#include "older/setup/alarm_select.h"
#include "older/setup/mode_select.h"
#include "older/setup/start_condition.h"
#include "older/setup/status_panels.h"
#include "support/fake_prompter.h"
#include "support/printers.h"
#include "support/widgets.h"
#include "widgets/input_boxes.h"
#include "widgets/option_group.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace varo::older {
namespace {

/// Probe 5 reads a tenth of its count; probe 6 falls as its count rises.
struct ConditionBench {
    // Channels 2, 5 and 6 are marked as probed, so lists built from this record have three
    // channels. The names keep a trailing blank, which is why the tests choose "Channel 5 " with
    // one. Channel 6 alone has the falling probe.
    ConditionBench() {
        lookups.probes = {{.idnumber = 5, .name = "Pressure", .firsteq = "x/10", .secondeq = "x"},
                          {.idnumber = 6, .name = "Depth", .negco = true, .firsteq = "(65536-x)/10", .secondeq = "x"}};
        for (int channel : {2, 5, 6}) {
            record.master.probes.raw[channel - 1] = 1;
            OlderChannel& set_up = record.channel(channel);
            set_up.long_name = QString("Channel %1 ").arg(channel);
            set_up.units = "bar";
            set_up.probe = channel == 6 ? 6 : 5;
        }
    }

    // The first byte holds 0x80 for an active condition, 0x20 for "count greater" and the channel
    // less one; the count follows, low byte first. So 132, 16, 39 means channel 5 and 16 + 39 *
    // 256 = 10000, a reading of 1000.
    void store_condition(int byte1, int byte2, int byte3) {
        const char bytes[3]{char(byte1), char(byte2), char(byte3)};
        record.master.startcond = Text<3>::of_bytes({bytes, 3});
    }

    OlderRecord record;
    OlderLookups lookups;
    FakePrompter prompter;
    QStringList timer;
    ConditionHost host{record, lookups, prompter, [this](bool on) { timer << (on ? "on" : "off"); }};
};

QByteArray stored(const Text<3>& bytes) {
    return bytes.bytes().toByteArray();
}

// Four entries are the three probed channels and "No Condition". Bit 0x20 is clear in 132 and the
// probe rises with its count, so the comparison shown is 2, less than.
TEST(StartCondition, ListsTheProbedChannelsAndShowsAStoredCondition) {
    ConditionBench bench;
    bench.store_condition(132, 16, 39);
    StartCondition condition(bench.host);
    condition.Init();
    auto& list = child<QComboBox>(condition, "Combo1");
    ASSERT_EQ(list.count(), 4);
    EXPECT_EQ(list.itemText(0), "No Condition");
    EXPECT_EQ(list.itemText(1), "Channel 2 ");
    EXPECT_EQ(list.currentText(), "Channel 5 ");
    EXPECT_EQ(child<NumberBox>(condition, "Text1").value(), 1000);
    EXPECT_EQ(child<OptionGroup>(condition, "Optiongroup1").value(), 2);
    EXPECT_EQ(child<QLabel>(condition, "units").text(), "bar");
}

// Without 0x80 the condition is off, so the channel bits in 0x05 must not select anything.
TEST(StartCondition, LeavesTheListAloneWithoutACondition) {
    ConditionBench bench;
    bench.store_condition(0x05, 1, 2);
    StartCondition condition(bench.host);
    condition.Init();
    EXPECT_EQ(child<QComboBox>(condition, "Combo1").currentIndex(), 0);
    EXPECT_EQ(child<QLabel>(condition, "units").text(), " ");
}

// The bytes reach the record when the box loses the focus, here by Tab. The option is not touched,
// so the expected 0x20 also fixes "greater than" as the starting comparison.
TEST(StartCondition, WritesTheBytesWhenTheValueIsLeft) {
    // Found at once, after one move up, after one move down.
    for (auto [typed, count] : {std::pair{"3276.8", 32768}, {"4915.2", 49152}, {"1000", 10000}}) {
        ConditionBench bench;
        StartCondition condition(bench.host);
        condition.show();
        condition.Init();
        choose(child<QComboBox>(condition, "Combo1"), "Channel 5 ");
        type_into(child<NumberBox>(condition, "Text1"), typed);
        press_key(child<NumberBox>(condition, "Text1"), Qt::Key_Tab);
        const char expected[3]{char(0x80 | 4 | 0x20), char(count % 256), char(count / 256)};
        EXPECT_EQ(stored(bench.record.master.startcond), QByteArray(expected, 3)) << typed;
    }
    // An open list switches the host's timer off and closing it switches it on again, so both
    // calls must come in pairs; otherwise the timer would stay off.
    ConditionBench bench;
    StartCondition condition(bench.host);
    condition.show();
    condition.Init();
    auto& list = child<QComboBox>(condition, "Combo1");
    list.showPopup();
    EXPECT_EQ(bench.timer, QStringList{"off"});
    list.hidePopup();
    EXPECT_EQ(bench.timer, (QStringList{"off", "on"}));
}

// On the falling probe a reading of 100 is count 65536 - 1000 = 64536, and a greater reading means
// a smaller count. So comparison 1 leaves 0x20 clear and comparison 2 sets it. The option is
// clicked after the value was written, so the click must write the bytes again. A second control
// then has to turn them back into the same choice.
TEST(StartCondition, KeepsTheComparisonOfANegativeCoefficient) {
    for (int direction : {1, 2}) {
        ConditionBench bench;
        StartCondition condition(bench.host);
        condition.show();
        condition.Init();
        choose(child<QComboBox>(condition, "Combo1"), "Channel 6 ");
        type_into(child<NumberBox>(condition, "Text1"), "100");
        press_key(child<NumberBox>(condition, "Text1"), Qt::Key_Tab);
        click(*child<OptionGroup>(condition, "Optiongroup1").option(direction));
        EXPECT_EQ((static_cast<std::uint8_t>(bench.record.master.startcond.raw[0]) & 0x20) != 0, direction == 2);
        StartCondition again(bench.host);
        again.Init();
        EXPECT_EQ(child<OptionGroup>(again, "Optiongroup1").value(), direction);
        EXPECT_EQ(child<NumberBox>(again, "Text1").value(), 100);
    }
}

// The highest reading is 6553.5, so 9000 has no count that fits in two bytes. The box names the
// value with two decimals, and the old condition remains in the record.
TEST(StartCondition, RefusesAValueOutOfRangeAndKeepsTheStoredBytes) {
    ConditionBench bench;
    bench.store_condition(132, 16, 39);
    StartCondition condition(bench.host);
    condition.show();
    condition.Init();
    type_into(child<NumberBox>(condition, "Text1"), "9000");
    press_key(child<NumberBox>(condition, "Text1"), Qt::Key_Tab);
    EXPECT_EQ(bench.prompter.last().title, "Out of range");
    EXPECT_EQ(bench.prompter.last().text, "9000.00 is outside the range of the Channel 5 sensor");
    EXPECT_EQ(stored(bench.record.master.startcond), QByteArray("\x84\x10\x27", 3));
}

// "Above 100.05" must begin with 100.1, count 1001, so the stored count is 1000 with 0x20 set.
// Rounding the threshold to a count without regard to the direction would let a wrong reading
// start the logger. An empty byte array marks the case that has to be refused.
TEST(StartCondition, AThresholdBetweenTwoCountsStartsOnExactlyTheReadingsAskedFor) {
    // "Below 100.05" starts on 100.0, count 1000: the count must be smaller than 1001. "Above 6553.6" lies past the
    // top of the sensor.
    for (const auto& [direction, typed, bytes] :
         {std::tuple{2, "100.05", QByteArray("\x84\xe9\x03", 3)},
          std::tuple{1, "100.05", QByteArray("\xa4\xe8\x03", 3)}, std::tuple{1, "6553.6", QByteArray()}}) {
        ConditionBench bench;
        StartCondition condition(bench.host);
        condition.show();
        condition.Init();
        choose(child<QComboBox>(condition, "Combo1"), "Channel 5 ");
        click(*child<OptionGroup>(condition, "Optiongroup1").option(direction));
        type_into(child<NumberBox>(condition, "Text1"), typed);
        press_key(child<NumberBox>(condition, "Text1"), Qt::Key_Tab);
        if (bytes.isEmpty()) {
            EXPECT_EQ(bench.prompter.last().title, "Out of range") << typed;
        } else {
            EXPECT_EQ(stored(bench.record.master.startcond), bytes) << direction << typed;
        }
    }
}

// The control's own three bytes become zero, but the record keeps the old condition. Code that
// saves the choice therefore cannot rely on the record here.
TEST(StartCondition, NoConditionZeroesOnlyTheControl) {
    ConditionBench bench;
    bench.store_condition(132, 16, 39);
    StartCondition condition(bench.host);
    condition.show();
    condition.Init();
    choose(child<QComboBox>(condition, "Combo1"), "No Condition");
    EXPECT_EQ(child<NumberBox>(condition, "Text1").value(), 0);
    EXPECT_EQ(condition.data1 + condition.data2 + condition.data3, 0);
    EXPECT_EQ(stored(bench.record.master.startcond), QByteArray("\x84\x10\x27", 3));

    // A click on the units label shows the stored bytes in hexadecimal, in decimal and as
    // characters, so the text shows again that the record was not changed.
    click(child<QLabel>(condition, "units"));
    EXPECT_EQ(bench.prompter.last().title, "Start Condition Window");
    EXPECT_EQ(bench.prompter.last().text, QString("84   10   27\n132  16  39\n\u0084      \u0010      '"));
}

// The base constructor has already filled the record when the channel choices are made from it.
// Index 2 of the choices is channel 5, which gets the point reading; channel 6 is left without
// any. The blank after "Pager" is there to be trimmed.
struct AlarmBench : ConditionBench {
    AlarmBench() {
        record.master.alarm1name = "Pager ";
        record.master.alarm2name = "Siren";
        host.aChannels = alarm_channel_choices(record);
        host.aChannels[2].modes = 0x01;
    }

    // Four bytes for each alarm, counted from 1: alarm 2 begins at index 4. The first three are
    // laid out like a start condition and the fourth holds the outputs and the chained alarms.
    void store_alarm(int number, std::array<int, 4> bytes) {
        for (int index = 0; index < 4; ++index)
            record.master.alarms.raw[4 * (number - 1) + index] = char(bytes[index]);
    }
};

// The chain boxes for alarms 1 to 6 are Check3 to Check8, so Check5 belongs to alarm 3 itself. A
// click on it leaves it ticked and its bit, 1 << 2 = 0x04, remains in the fourth byte.
TEST(AlarmSelect, NamesItselfAndAlwaysEnablesItself) {
    AlarmBench bench;
    AlarmSelect alarm(bench.host, 3);
    alarm.show();
    alarm.Init();
    EXPECT_EQ(child<QLabel>(alarm, "Label1").text(), "Alarm 3");
    EXPECT_EQ(child<QCheckBox>(alarm, "Check1").text(), "Pager");
    EXPECT_EQ(child<QCheckBox>(alarm, "Check2").text(), "Siren");
    choose(child<QComboBox>(alarm, "Combo1"), "Channel 5 ");
    auto& own = child<QCheckBox>(alarm, "Check5");
    click(own);
    EXPECT_TRUE(own.isChecked());
    EXPECT_EQ(alarm.data4, 0x04);
    EXPECT_EQ(alarm.data1, 0x80 | 4 | 0x20);
}

// The digits stand in one text, so their places depend on the font and the blanks between them. A
// change to that text or to the layout can move a box away from its number.
TEST(AlarmSelect, NumbersTheChainBoxesInOneLabel) {
    AlarmBench bench;
    AlarmSelect alarm(bench.host, 1);
    alarm.show();
    alarm.Init();
    const auto& numbers = child<QLabel>(alarm, "Label3");
    EXPECT_EQ(numbers.text(), "   1    2   3    4    5    6 ");
    for (const QLabel* label : alarm.findChildren<QLabel*>())
        EXPECT_FALSE(label != &numbers && label->text().trimmed().size() == 1 && label->text().trimmed()[0].isDigit())
            << "a second label numbers the boxes";
    // Each box stands under its own digit, in order, and no two boxes meet.
    const QFontMetrics metrics(numbers.font());
    int previous_right = -1;
    for (int alarm_number = 1; alarm_number <= 6; ++alarm_number) {
        const auto& box = child<QCheckBox>(alarm, QString("Check%1").arg(alarm_number + 2));
        const QRect placed(box.mapTo(&alarm, QPoint(0, 0)), box.size());
        const int digit = numbers.text().indexOf(QString::number(alarm_number));
        // The centre of a digit is the label's left edge, plus the width of the text before the
        // digit, plus half the digit's width. Boxes and label are both measured from the
        // selector's corner, since they may have different parents.
        const int centre = numbers.mapTo(&alarm, QPoint(0, 0)).x() +
                           metrics.horizontalAdvance(numbers.text().left(digit)) +
                           metrics.horizontalAdvance(QString::number(alarm_number)) / 2;
        EXPECT_GT(placed.top(), numbers.mapTo(&alarm, QPoint(0, 0)).y()) << alarm_number;
        EXPECT_TRUE(placed.left() <= centre && centre <= placed.right()) << alarm_number;
        EXPECT_GT(placed.left(), previous_right) << alarm_number;
        previous_right = placed.right();
    }
}

// The fourth byte is read bit by bit: 0x80 ticks the first output, 0x02 is the alarm itself and
// 0x08 is alarm 4, shown by Check6. The first byte, 133, is channel 6, whose count of 10000 stands
// for (65536 - 10000) / 10 = 5553.6.
TEST(AlarmSelect, ShowsItsOwnStoredBytes) {
    AlarmBench bench;
    bench.store_alarm(2, {133, 0x10, 0x27, 0x80 | 0x02 | 0x08});
    AlarmSelect alarm(bench.host, 2);
    alarm.Init();
    alarm.display();
    EXPECT_EQ(child<QComboBox>(alarm, "Combo1").currentText(), "Channel 6 ");
    EXPECT_EQ(child<OptionGroup>(alarm, "Optiongroup1").value(), 1) << "a falling probe reads the other way";
    EXPECT_TRUE(child<QCheckBox>(alarm, "Check1").isChecked());
    EXPECT_FALSE(child<QCheckBox>(alarm, "Check2").isChecked());
    EXPECT_TRUE(child<QCheckBox>(alarm, "Check6").isChecked());
    EXPECT_EQ(child<NumberBox>(alarm, "Text1").value(), (65536 - 10000) / 10.0);

    // The same clear 0x20 on the rising probe of channel 5 reads as "less than", the opposite of
    // the alarm above.
    bench.store_alarm(1, {132, 0x10, 0x27, 0x01});
    AlarmSelect first(bench.host, 1);
    first.Init();
    first.display();
    EXPECT_EQ(child<OptionGroup>(first, "Optiongroup1").value(), 2);
}

// The channel list must stay enabled, because it is the way back to an alarm. Nine boxes, the
// value and the comparison are switched off, and the four bytes become zero.
TEST(AlarmSelect, NoAlarmDisablesAndZeroes) {
    AlarmBench bench;
    bench.store_alarm(1, {132, 0x10, 0x27, 0x81});
    AlarmSelect alarm(bench.host, 1);
    alarm.show();
    alarm.Init();
    alarm.display();
    choose(child<QComboBox>(alarm, "Combo1"), "No Alarm");
    EXPECT_TRUE(child<QComboBox>(alarm, "Combo1").isEnabled());
    EXPECT_FALSE(child<NumberBox>(alarm, "Text1").isEnabled());
    EXPECT_FALSE(child<OptionGroup>(alarm, "Optiongroup1").option(1)->isEnabled());
    for (int number = 1; number <= 9; ++number)
        EXPECT_FALSE(child<QCheckBox>(alarm, QString("Check%1").arg(number)).isEnabled()) << number;
    EXPECT_EQ(alarm.data1 + alarm.data2 + alarm.data3 + alarm.data4, 0);
}

// Channel 6 logs no reading, so the user is told what to set, yet the choice is accepted. The mask
// 0x9F leaves out 0x20, so the comparison does not matter to this check.
TEST(AlarmSelect, TellsOfAChannelThatLogsNothingButTakesIt) {
    AlarmBench bench;
    AlarmSelect alarm(bench.host, 1);
    alarm.show();
    alarm.Init();
    choose(child<QComboBox>(alarm, "Combo1"), "Channel 6 ");
    EXPECT_EQ(bench.prompter.last().title, "Alarm Conditions Information");
    EXPECT_THAT(bench.prompter.last().text, HasText("set \nChannel 6 to log Point, Average, Maximum\nor Minimum\n\n"));
    EXPECT_EQ(alarm.data1 & 0x9F, 0x80 | 5);
    // Remembers how many boxes were shown, since last() would still return the earlier one if
    // nothing new came.
    const std::size_t boxes = bench.prompter.shown.size();
    choose(child<QComboBox>(alarm, "Combo1"), "Channel 5 ");
    EXPECT_EQ(bench.prompter.shown.size(), boxes) << "channel 5 logs its point";
}

// The alarm's bit in alarmdir, 0x02 for alarm 2, is set by choosing a channel, before the box for
// it can be seen. The box appears once the first output is ticked; the fourth byte is then 0x80 |
// 0x02, shown as 82. Ticking the box clears the bit and unticking sets it again, so the sense is
// reversed.
TEST(AlarmSelect, OffersTheResetOnALoggerThatHasIt) {
    AlarmBench bench;
    bench.record.master.has_areset = true;
    bench.host.debugmode = true;
    AlarmSelect alarm(bench.host, 2);
    alarm.show();
    alarm.Init();
    choose(child<QComboBox>(alarm, "Combo1"), "Channel 5 ");
    EXPECT_EQ(bench.record.master.alarmdir, 0x02);
    auto& reset = child<QCheckBox>(alarm, "Check10");
    EXPECT_FALSE(reset.isVisible());
    click(child<QCheckBox>(alarm, "Check1"));
    EXPECT_TRUE(reset.isVisible());
    EXPECT_EQ(child<QLabel>(alarm, "data4txt").text(), "82");
    click(reset);
    EXPECT_EQ(bench.record.master.alarmdir, 0);
    click(reset);
    EXPECT_EQ(bench.record.master.alarmdir, 0x02);
}

// Alarm 1 has 0x80 in its fourth byte and shows the reset box; alarm 2 does not. A layout that
// makes room only when the box is visible would shift the other widgets, so the places are
// compared in both selectors.
TEST(AlarmSelect, StackedSelectorsStayLinedUpWhenTheResetAppears) {
    AlarmBench bench;
    bench.record.master.has_areset = true;
    bench.store_alarm(1, {0x80 | 4, 0x10, 0x27, 0x80 | 0x01});
    bench.store_alarm(2, {0x80 | 4, 0x10, 0x27, 0x02});
    QWidget stack;
    auto* column = new QVBoxLayout(&stack);
    auto* with_reset = new AlarmSelect(bench.host, 1);
    auto* without = new AlarmSelect(bench.host, 2);
    column->addWidget(with_reset);
    column->addWidget(without);
    stack.show();
    for (AlarmSelect* alarm : {with_reset, without}) {
        alarm->Init();
        alarm->display();
    }
    // Lets pending layout work finish before positions are read.
    settle();
    ASSERT_TRUE(child<QCheckBox>(*with_reset, "Check10").isVisible());
    ASSERT_FALSE(child<QCheckBox>(*without, "Check10").isVisible());
    // Measures from each selector's own corner, because the two stand at different heights in the
    // stack.
    const auto place = [&](AlarmSelect& alarm, const char* name) {
        const QWidget& widget = child<QWidget>(alarm, name);
        return QRect(widget.mapTo(&alarm, QPoint(0, 0)), widget.size());
    };
    for (const char* name :
         {"Label1", "Combo1", "Optiongroup1", "Text1", "units", "Check1", "Check2", "Label2", "Check3", "Check8"})
        EXPECT_EQ(place(*with_reset, name), place(*without, name)) << name;
}

// Unlike the start condition, an alarm does not keep its old count: the value is reported and the
// count goes to the end nearest to it. On channel 6 that end is reversed, so 7000 gives 0 and -50
// gives 65535.
TEST(AlarmSelect, AThresholdBeyondTheSensorKeepsTheNearestCountThatTwoBytesHold) {
    // Channel 5 reads a tenth of its count, up to 6553.5; channel 6 falls from 6553.6 as its count rises.
    const struct {
        const char* channel;
        const char* typed;
        int count;
    } cases[]{{"Channel 5 ", "7000", 65535},
              {"Channel 5 ", "-50", 0},
              {"Channel 6 ", "7000", 0},
              {"Channel 6 ", "-50", 65535}};
    for (const auto& [channel, typed, count] : cases) {
        AlarmBench bench;
        AlarmSelect alarm(bench.host, 1);
        alarm.show();
        alarm.Init();
        choose(child<QComboBox>(alarm, "Combo1"), channel);
        click(*child<OptionGroup>(alarm, "Optiongroup1").option(2));
        type_into(child<NumberBox>(alarm, "Text1"), typed);
        press_key(child<NumberBox>(alarm, "Text1"), Qt::Key_Tab);
        EXPECT_THAT(bench.prompter.last().text, HasText("is outside the range of the")) << channel << typed;
        EXPECT_EQ(alarm.data2 + 256 * alarm.data3, count) << channel << typed;
    }
}

/// What alarm 1 made of a threshold typed on a channel, as a user sets it.
struct Threshold {
    // True when a box said that the value is outside the sensor's range; data1 and count are
    // filled in that case too.
    bool out_of_range;
    int data1;
    int count;
};

// Builds a new bench and selector for each call, so no choice or box carries over from the case
// before.
Threshold set_threshold(const char* channel, int comparison, const char* typed) {
    AlarmBench bench;
    AlarmSelect alarm(bench.host, 1);
    alarm.show();
    alarm.Init();
    choose(child<QComboBox>(alarm, "Combo1"), channel);
    click(*child<OptionGroup>(alarm, "Optiongroup1").option(comparison));
    // Channel 6 never reads the 0 that the box holds before a value is typed.
    bench.prompter.shown.clear();
    type_into(child<NumberBox>(alarm, "Text1"), typed);
    press_key(child<NumberBox>(alarm, "Text1"), Qt::Key_Tab);
    // Searches the whole list, since a box with other information could come after the one looked
    // for.
    const bool told = std::ranges::any_of(
        bench.prompter.shown, [](const Prompt& prompt) { return prompt.text.contains("is outside the range of the"); });
    return {told, alarm.data1, alarm.data2 + 256 * alarm.data3};
}

TEST(AlarmSelect, AThresholdBetweenTwoCountsTripsOnExactlyTheReadingsAskedFor) {
    // Channel 5 reads a tenth of its count, 0 to 6553.5; channel 6 falls from 6553.6 at count 0 to 0.1 at 65535.
    // The logger trips when the count is greater than the stored one (bit 5) or smaller. Comparison 1 is "Greater
    // Than", 2 "Less Than".
    const struct {
        const char* channel;
        int comparison;
        const char* typed;
        bool count_greater;
        int count;
    } cases[]{{"Channel 5 ", 2, "0.01", false, 1},       {"Channel 5 ", 1, "0.01", true, 0},
              {"Channel 5 ", 2, "100.05", false, 1001},  {"Channel 5 ", 1, "100.05", true, 1000},
              {"Channel 5 ", 2, "100", false, 1000},     {"Channel 5 ", 1, "100", true, 1000},
              {"Channel 5 ", 2, "6553.5", false, 65535}, {"Channel 6 ", 2, "100.05", true, 64535},
              {"Channel 6 ", 1, "100.05", false, 64536}, {"Channel 6 ", 2, "6553.6", true, 0}};
    // On channel 6 "less than 100.05" must begin with 100.0, count 65536 - 1000 = 64536, so the
    // stored count is 64535 with 0x20 set. "Greater than" begins with 100.1, count 64535, so it
    // stores 64536 with the bit clear. The typed value 100 keeps count 1000 in both directions, as
    // neither comparison includes equality.
    for (const auto& [channel, comparison, typed, count_greater, count] : cases) {
        const Threshold made = set_threshold(channel, comparison, typed);
        const QString where = QString("%1 %2 %3").arg(channel).arg(comparison).arg(typed);
        EXPECT_FALSE(made.out_of_range) << where;
        EXPECT_EQ((made.data1 & 0x20) != 0, count_greater) << where;
        EXPECT_EQ(made.count, count) << where;
    }
    // Just past either end of the readings, whichever way the comparison goes.
    const std::tuple<const char*, int, const char*> beyond[]{{"Channel 5 ", 2, "6553.6"}, {"Channel 5 ", 1, "6553.6"},
                                                             {"Channel 5 ", 2, "-0.01"},  {"Channel 6 ", 1, "6553.7"},
                                                             {"Channel 6 ", 1, "0.09"},   {"Channel 6 ", 2, "0.09"}};
    // A value can be past the end for either comparison. Channel 6 reads at least 0.1, at count
    // 65535, so 0.09 is refused although it is positive.
    for (const auto& [channel, comparison, typed] : beyond)
        EXPECT_TRUE(set_threshold(channel, comparison, typed).out_of_range) << channel << comparison << typed;
}

// Without a probe there is no equation to turn the stored count into a reading. The channel is
// still shown as chosen, but with the value 0 and no unit instead of a number that means nothing.
TEST(AlarmSelect, ShowsAChannelThatLostItsProbeWithoutAValue) {
    AlarmBench bench;
    bench.host.aChannels[2].probe = 0;
    bench.store_alarm(1, {0x80 | 4, 0x10, 0x27, 0x01});
    AlarmSelect alarm(bench.host, 1);
    alarm.Init();
    alarm.display();
    EXPECT_EQ(child<QComboBox>(alarm, "Combo1").currentText(), "Channel 5 ");
    EXPECT_EQ(child<NumberBox>(alarm, "Text1").value(), 0);
    EXPECT_EQ(child<QLabel>(alarm, "units").text(), "");
}

struct ModeBench {
    // The logger type is given by each test because it decides which readings are offered. Probe 2
    // forbids averages and carries three further flags; probe 1 has none of them. The host's two
    // callbacks are reduced to a switch for refusing a change and a counter.
    explicit ModeBench(int logtype) {
        record.master.logtype = logtype;
        lookups.probes = {
            {.idnumber = 1, .name = "Any"},
            {.idnumber = 2, .name = "Flow", .intref = true, .negco = true, .allowavg = false, .hiresonly = true}};
        for (int channel = 1; channel <= 30; ++channel) {
            record.channel(channel).probe = 1;
            record.channel(channel).long_name = QString("Name %1").arg(channel);
        }
    }

    OlderRecord record;
    OlderLookups lookups;
    int stop_dates = 0;
    bool refuse = false;
    ModeSelectHost host{record, lookups, [this] { return refuse; }, [this] { ++stop_dates; }};
};

// Uses isHidden() because the row itself is often not shown, and isVisible() would then be false
// for every box in it.
QStringList shown_boxes(const ModeSelect& row) {
    QStringList shown;
    for (const char* name : {"point", "average", "max", "min"})
        if (!child<QCheckBox>(row, name).isHidden())
            shown << name;
    return shown;
}

// Both the logger and the probe have a say. Type 60 drops the average for probe 2, while type 11
// offers it for the same probe, and type 20 has the point alone.
TEST(ModeSelect, ShowsTheReadingsThatTheLoggerAndProbeAllow) {
    const std::tuple<int, int, QStringList> cases[]{{11, 2, {"point", "average"}},
                                                    {60, 2, {"point", "max", "min"}},
                                                    {60, 1, {"point", "average", "max", "min"}},
                                                    {20, 1, {"point"}}};
    for (const auto& [logtype, probe, expected] : cases) {
        ModeBench bench(logtype);
        bench.record.channel(3).probe = probe;
        ModeSelect row(bench.host, 3);
        row.Init();
        EXPECT_EQ(shown_boxes(row), expected) << logtype << " " << probe;
    }
}

// Channels from 16 on are kept in the submaster, where channel 16 is index 0. The stored 0x85 is
// point 0x01, maximum 0x04 and 0x80; taking the point away leaves 0x84, so the write must keep the
// bit that is not a reading.
TEST(ModeSelect, ReadsAndWritesTheSecondTableFromChannel16) {
    ModeBench bench(60);
    bench.record.channel(16).modes = 0x81 | 0x04;
    ModeSelect row(bench.host, 16);
    row.Init();
    EXPECT_EQ(child<QLineEdit>(row, "label1").text(), "Channel 16");
    EXPECT_TRUE(child<QCheckBox>(row, "max").isChecked());
    EXPECT_TRUE(child<QCheckBox>(row, "bit12").isChecked());
    child<QCheckBox>(row, "point").setChecked(false);
    row.updatemode();
    EXPECT_EQ(bench.record.submaster.channels[0].modes, 0x84);
    EXPECT_NE(dbf::Layout<OlderSubmaster>().structure().find("ch16modes"), nullptr);
}

// The average is stored but hidden for this probe, so the write drops it and adds the probe's
// three bits: 0x01 | 0x10 | 0x20 | 0x80.
TEST(ModeSelect, WritesTheProbeBitsAndNeverAHiddenReading) {
    ModeBench bench(60);
    bench.record.channel(4).probe = 2;
    bench.record.channel(4).modes = older_mode::average | older_mode::point;
    ModeSelect row(bench.host, 4);
    row.Init();
    row.updatemode();
    EXPECT_EQ(bench.record.channel(4).modes, 0x01 | 0x10 | 0x20 | 0x80);

    // A channel without a probe hides its row, and writing it clears even bits that were set
    // before. Stale modes thus go away on the next write.
    bench.record.channel(5).probe = 0;
    bench.record.channel(5).modes = 0xFF;
    ModeSelect empty(bench.host, 5);
    empty.Init();
    EXPECT_FALSE(empty.is_row_shown());
    empty.updatemode();
    EXPECT_EQ(bench.record.channel(5).modes, 0);
}

// On this type the point, the average and the extremes exclude one another, while minimum and
// maximum may be ticked together. The record starts with several kinds set, and the second click
// on the point, which ticks it again, is what leaves it alone.
TEST(ModeSelect, KeepsOneKindOfReadingOnAType10Logger) {
    ModeBench bench(10);
    bench.record.channel(1).modes = older_mode::readings;
    ModeSelect row(bench.host, 1);
    row.show();
    row.Init();
    click(child<QCheckBox>(row, "point"));
    click(child<QCheckBox>(row, "point"));
    EXPECT_EQ(shown_boxes(row).size(), 4);
    EXPECT_FALSE(child<QCheckBox>(row, "average").isChecked());
    click(child<QCheckBox>(row, "min"));
    click(child<QCheckBox>(row, "max"));
    EXPECT_TRUE(child<QCheckBox>(row, "min").isChecked());
    EXPECT_FALSE(child<QCheckBox>(row, "point").isChecked());

    // A refused change puts the box back. The stop date callback has still run for it: five clicks
    // in this test, five calls.
    bench.refuse = true;
    click(child<QCheckBox>(row, "average"));
    EXPECT_FALSE(child<QCheckBox>(row, "average").isChecked());
    EXPECT_EQ(bench.stop_dates, 5);
}

// The limits themselves fall into the middle grade: 3.4 is not above vrefok and 3.1 is not below
// vrefdead, so both give "Marginal".
TEST(BatStat, GradesTheBatteryAndTellsItsVoltages) {
    const std::tuple<double, const char*, int> cases[]{
        {3.6, "OK", 85}, {3.4, "Marginal", 55}, {3.1, "Marginal", 55}, {3.0, "Replace", 25}};
    for (const auto& [vref, word, height] : cases) {
        FakePrompter prompter;
        OlderMaster master{.vref = vref, .vrefok = 3.4, .vrefdead = 3.1};
        BatteryHost host{prompter, &master};
        BatStat gauge(host);
        gauge.Init("VARO_CONTROL");
        EXPECT_EQ(child<QLabel>(gauge, "Label2").text(), word) << vref;
        EXPECT_EQ(child<QWidget>(gauge, "Shape1").height(), height);
        // QRect::bottom() is one less than top plus height, hence the + 1. The bar must stand on
        // the same line at 90 whatever its height, so its top has to move when the height changes.
        EXPECT_EQ(child<QWidget>(gauge, "Shape1").geometry().bottom() + 1, 90);
    }
    // The measured voltage is shown with three decimals and the limits with two. The second master
    // lies below its own lower limit, 2 against 2.5, and gives status 3. A device name that is not
    // known leaves the type from the call before.
    FakePrompter prompter;
    OlderMaster master{.vref = 3.6123, .vrefok = 3.4, .vrefdead = 3.1};
    CarrixMaster carrix{.vref = 2, .vrefok = 3, .vrefdead = 2.5};
    BatteryHost host{prompter, &master, &carrix};
    BatStat gauge(host);
    gauge.show();
    gauge.Init("VARO_CONTROL");
    click(child<QWidget>(gauge, "Shape1"));
    EXPECT_EQ(prompter.last().text, "Actual Battery Voltage 3.612V\n\nOK above 3.40V\nFlat below 3.10V");
    gauge.Init("VARO_CARRIX");
    EXPECT_EQ(gauge.batterystatus, 3);
    gauge.Init("ANOTHER");
    EXPECT_EQ(gauge.devicetype, "Carrix");
}

// The panel reads the record set again on Refresh(), so the new period of 60 appears. The stop
// time is taken when the panel is built and stays, although the set was changed before the
// refresh. Its text has the day before the month. The battery gauge is part of the panel and
// grades 3.0 as "Replace", being below 3.1.
TEST(LogStatus, ShowsTheRecordSetAndKeepsItsFirstStopTime) {
    FakePrompter prompter;
    OlderMaster older{.vref = 3.0, .vrefok = 3.4, .vrefdead = 3.1};
    RecordSet set{.logtype = 7, .serialnum = "1000001", .firmmajor = 2, .firmminor = 3, .period = 900, .trips = 4};
    set.stop = LoggerTime::of(2026, 3, 2);
    LogStatusHost host{set, {}, {prompter, &older}};
    LogStatus panel(host);
    set.stop = LoggerTime::of(2026, 3, 9);
    set.period = 60;
    panel.Refresh();
    EXPECT_EQ(child<QLineEdit>(panel, "Text14").text(), "7");
    EXPECT_EQ(child<QLineEdit>(panel, "Text2").text(), "2.3");
    EXPECT_EQ(child<QLineEdit>(panel, "Text5").text(), "60");
    EXPECT_EQ(child<QLineEdit>(panel, "Text10").text(), "02/03/2026 00:00:00");
    EXPECT_EQ(child<QLabel>(panel.battery(), "Label2").text(), "Replace");
}

} // namespace
} // namespace varo::older
