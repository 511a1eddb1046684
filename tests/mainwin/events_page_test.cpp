/*
 * Checks how the Events page shows the conditions and events that the logger keeps on its page 3,
 * and how it writes them back. EventsBench fills that page before connecting, because showing the
 * Events page reads it from the logger. Tests then look at the rows, change or clear them, and
 * compare the bytes in the simulated logger with the record kept by the computer. A write covers
 * the channel pages as well as page 3 and ends with reading page 3 back.
 */
#include "codec/bytes.h"
#include "link/protocol/pages.h"
#include "mainwin/events_page.h"
#include "support/printers.h"
#include "support/window_bench.h"
#include "widgets/input_boxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTabWidget>

namespace varo {
namespace {

// One condition takes six bytes: the trigger, the comparison and four bytes of threshold.
QByteArray condition_bytes(int trigger, int comparison, double threshold) {
    return one_byte(trigger) + one_byte(comparison) + IntToStr4(makefloat(threshold));
}

struct EventsBench : WindowBench {
    EventsBench() : WindowBench(AccessLevel::operator_) {
        // Condition 1 watches channel 5, event 1 is fired by conditions 1, 8 and 9.
        QByteArray page = condition_bytes(5, 1, 0.125);
        // With the first condition this makes 16 conditions of 6 bytes, so the events begin at
        // byte 96.
        page.append(condition_bytes(0, 0, 0).repeated(15));
        // An event takes four bytes, the type first. The last two are a bit mask of conditions,
        // low byte first: 129 is 128 + 1, conditions 8 and 1, and the 1 in the next byte is
        // condition 9.
        page.append(one_byte(1) + one_byte(0) + one_byte(129) + one_byte(1));
        logger.configuration().set_page(3, page);
        connect_window();
        show_page(MainWindow::events);
        // Reading heard() here also empties it, so the tests see their own commands alone.
        EXPECT_EQ(heard(), "GINF3");
    }

    QWidget& row(const QString& name) { return child(*window, name); }
    QTabWidget& tabs() { return *window->events_page().findChild<QTabWidget*>(); }

    void write(const QString& caption) {
        click(*window, caption);
        run_until_idle();
    }
};

TEST(EventsPage, ShowsWhatTheLoggerHoldsOnPage3) {
    EventsBench bench;
    QWidget& condition = bench.row("Conditions1");
    const auto lists = condition.findChildren<QComboBox*>();
    const auto watched = std::ranges::find(bench.tables->lookups.con_trigger, 5, &NamedCode::code);
    EXPECT_EQ(lists[0]->currentText(), watched->name);
    EXPECT_EQ(watched->name, "Ch5 Temperature");
    EXPECT_EQ(lists[1]->currentText(), "is Less Than");
    // The stored 0.125 is shown with two decimals.
    EXPECT_EQ(condition.findChild<NumberBox*>()->text(), "0.13");
    EXPECT_EQ(bench.row("Conditions2").findChildren<QComboBox*>()[1]->currentText(), "is Greater Than");

    bench.tabs().setCurrentIndex(1);
    const auto boxes = bench.row("Event1").findChildren<QCheckBox*>();
    QStringList ticked;
    for (const QCheckBox* box : boxes)
        if (box->isChecked())
            ticked << box->text();
    EXPECT_EQ(ticked, QStringList({"1", "8", "9"}));
}

TEST(EventsPage, TellsOfAnUnknownEventTypeAtEachShowingAndSendsItBackUnchanged) {
    WindowBench bench;
    constexpr int unknown = 250;
    // The test makes sense just as long as the lookup table has no such code.
    ASSERT_EQ(std::ranges::count(bench.tables->lookups.event_type, unknown, &NamedCode::code), 0);
    // 96 bytes of conditions, then event 1 with the unknown type. The 60 bytes added below are the
    // other 15 events.
    QByteArray page = QByteArray(96, '\0') + one_byte(unknown) + one_byte(0) + one_byte(3) + one_byte(0);
    bench.logger.configuration().set_page(3, page + QByteArray(60, '\0'));
    bench.connect_window();
    bench.show_page(MainWindow::events);
    EXPECT_EQ(bench.prompter.texts().count("Event Type Not Found"), 1);
    auto& tabs = *bench.window->events_page().findChild<QTabWidget*>();
    // Showing the page gave the first message. Each return to the events tab must add one more,
    // and the list stays without a choice.
    for (int showing = 2; showing <= 3; ++showing) {
        tabs.setCurrentIndex(1);
        EXPECT_EQ(bench.prompter.texts().count("Event Type Not Found"), showing);
        EXPECT_EQ(child(*bench.window, "Event1").findChild<QComboBox*>()->currentIndex(), -1);
        tabs.setCurrentIndex(2);
    }
    click(*bench.window, "Write to Logger");
    bench.run_until_idle();
    // The type without an entry in the list must go back as 250, not as a missing or first choice.
    EXPECT_EQ(bench.logger.configuration().page(3).mid(96, 4), page.mid(96, 4));
}

TEST(EventsPage, WritesEveryConditionAndEventAsShownAndReadsThemBack) {
    EventsBench bench;
    bench.write("Write to Logger");
    // The six channel pages go first, then page 3, which is read back at the end.
    EXPECT_EQ(bench.heard(), "PCHSU1 PCHSU2 PCHSU3 PCHSU4 PCHSU5 PCHSU6 PINF3 GINF3");
    EXPECT_EQ(bench.status_text(), "Event/Alarm Info Read OK");
    const QByteArray page = bench.logger.configuration().page(3);
    EXPECT_EQ(page.left(6), condition_bytes(5, 1, 0.125)) << "a threshold that was not edited keeps every digit";
    // These conditions were stored with comparison 0 but shown as "is Greater Than", so that
    // choice is what gets written, as 2.
    for (int condition = 2; condition <= 16; ++condition)
        EXPECT_EQ(byte_at(page, 6 * (condition - 1) + 1), 2) << condition;
    EXPECT_EQ(page.mid(96, 4), one_byte(1) + one_byte(0) + one_byte(129) + one_byte(1));
    // Channel 5 is watched by a condition, the others are not.
    RecordSet sent;
    // Read from the logger's own pages, to prove that the mode bits were sent and not just set in
    // the computer's record.
    for (const int channel : {4, 5})
        ASSERT_TRUE(read_channel_page(bench.logger.configuration().channel_page(channel), sent));
    EXPECT_TRUE(sent.channel(5).mode & mode_bit::in_condition);
    EXPECT_FALSE(sent.channel(4).mode & mode_bit::in_condition);
}

TEST(EventsPage, StoresTheProfilesOfTheFirstSixChannels) {
    EventsBench bench;
    bench.link.logger.update([](RecordSet& set) {
        set.channel(7).event = 0x11;
        set.channel(16).event = 0x22;
        set.sms[0].num = "+4412345";
    });
    bench.tabs().setCurrentIndex(2);
    click(child(*bench.window, "Tickmap8bit1_A"));
    click(child(*bench.window, "Tickmap8bit1_H"));
    // The record keeps its old value until the write, so this is profile A before the click. The
    // clicks turn over A (1) and H (128): a set A gives 128, a clear one 129.
    const std::uint8_t profile_a = bench.link.logger.record().channel(1).event & 1;
    bench.write("Write to Logger");
    EXPECT_EQ(bench.link.logger.record().channel(1).event, profile_a ? 128 : 129);
    // Channel 7 lies beyond the six channels that the page writes, so its value must survive.
    EXPECT_EQ(bench.link.logger.record().channel(7).event, 0x11);

    bench.write("Clear all Events / Alarms and Write to Logger");
    const RecordSet set = bench.link.logger.record();
    // Clearing reaches further than an ordinary write: channels 1 to 15 are emptied, while channel
    // 16 and the SMS numbers stay.
    for (int channel = 1; channel <= 15; ++channel)
        EXPECT_EQ(set.channel(channel).event, 0) << channel;
    EXPECT_EQ(set.channel(16).event, 0x22);
    EXPECT_EQ(set.sms[0].num.text(), "+4412345");
    // 160 bytes are the 16 conditions of 6 bytes and the 16 events of 4.
    EXPECT_EQ(bench.logger.configuration().page(3).left(160), QByteArray(160, '\0'));
    EXPECT_EQ(bench.row("Conditions1").findChildren<QComboBox*>()[0]->currentText(), "None");
}

TEST(EventsPage, PagesThroughConditionsAndEvents) {
    EventsBench bench;
    QWidget& page = bench.window->events_page();
    const auto shown = [&](const QString& prefix) {
        QStringList names;
        for (int number = 1; number <= 16; ++number)
            if (!child(page, prefix + QString::number(number)).isHidden())
                names << QString::number(number);
        return names.join(' ');
    };
    EXPECT_EQ(shown("Conditions"), "1 2 3 4 5 6 7 8 9 10 11 12 13");
    const auto press = [&](int tab, const QString& which) {
        // Both tabs have buttons of the same names, so the search starts from the tab's own
        // widget.
        bench.tabs().widget(tab)->findChild<QAbstractButton*>(which)->click();
    };
    press(0, "down");
    // Conditions come 13 at a time, so the second press is past the end and must leave 14 to 16 in
    // place.
    press(0, "down");
    EXPECT_EQ(shown("Conditions"), "14 15 16");

    press(1, "up");
    EXPECT_EQ(shown("Event"), "1 2 3 4 5");
    // Events come five at a time, so three presses reach 16; the fourth must change nothing, like
    // the "up" on the first group.
    for (int time = 0; time < 4; ++time)
        press(1, "down");
    EXPECT_EQ(shown("Event"), "16");
}

TEST(EventsPage, AWriteDuringAnotherConversationIsRefused) {
    EventsBench bench;
    const RecordSet before = bench.link.logger.record();
    // Starts a conversation and does not wait for its end, so the link is busy when the button is
    // clicked.
    bench.link.process.refresh_channels();
    click(*bench.window, "Clear all Events / Alarms and Write to Logger");
    EXPECT_EQ(bench.status_text(), "The Logger is busy - Nothing has been sent - Please try again");
    // A refused clearing must not empty the computer's record either, or it would differ from the
    // logger.
    EXPECT_EQ(bench.link.logger.record().conditions, before.conditions);
}

} // namespace
} // namespace varo
