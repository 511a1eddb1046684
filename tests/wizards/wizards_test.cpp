/*
 * Runs the channel setup wizards and the run time calculator against a test logger and checks what
 * ends up on it. A send edits a record set, goes out as commands through the bench's sender, and
 * is then decoded again from the logger's own channel pages, so both directions are tested
 * together. Most cases follow one order: build a bench, send directly or through a window, run the
 * link until idle, then compare pages, stored record, commands heard and prompts shown. The last
 * tests need no link: they check the typing rules of the depth box and the run time arithmetic.
 */
#include "link/protocol/pages.h"
#include "support/link_bench.h"
#include "support/printers.h"
#include "support/widgets.h"
#include "widgets/input_boxes.h"
#include "widgets/windows.h"
#include "wizards/channel_pages.h"
#include "wizards/run_calc.h"
#include "wizards/run_time.h"
#include "wizards/wizard_windows.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QSpinBox>
#include <QTabWidget>

namespace varo {
namespace {

using enum WizardVariant;

// Joins a connected logger of the given type with the sender the wizards use. Two views of the
// settings are kept apart: link.logger.record() is the stored record, while on_the_logger()
// decodes what really arrived.
struct WizardBench : LinkBench {
    explicit WizardBench(int type = 3) : LinkBench({type, QByteArray::number(type * 1000001), 4}) {
        connect_logger();
        // The result is dropped on purpose: it takes the connection's own commands off the list,
        // so that a test's later heard() can be compared with just the commands that test caused.
        heard();
    }

    /// The channels as the logger holds them, read from its own channel pages.
    RecordSet on_the_logger() {
        // The pages are decoded over a copy of the stored record, so a field that no channel page
        // carries keeps its stored value. Comparing such a field with the record would prove
        // nothing about the transfer.
        RecordSet set = link.logger.record();
        for (int channel = 1; channel <= 10; ++channel)
            EXPECT_TRUE(read_channel_page(logger.configuration().channel_page(channel), set));
        return set;
    }

    // Reads the stored record, not the pages. Taken before and after a run of sends, it shows how
    // many trips they added.
    int logger_trips() { return link.logger.record().trips; }

    // One sender serves all sends of a test, direct ones and those from windows, which is what
    // lets the tests check that only the first of several sends asks its question.
    ChannelSender sender{link.logger, link.process, link.trips};
};

// The dual arrangement is tried with three meter choices and the other five with one, giving 5 + 3
// = 8 cases. Two units make 16 sends for csuwiz1, and three flow periods make 48 for csuwiz3.
TEST(Wizards, EveryArrangementArrivesInTheChannelPagesAndReadsBack) {
    for (const WizardVariant variant : {csuwiz1, csuwiz3}) {
        // The bench lives through all combinations of one variant, so each send starts from the
        // record the previous one left. The trip and prompt counts after the loops depend on this.
        WizardBench bench{variant == csuwiz1 ? 1 : 3};
        const int trips = bench.logger_trips();
        for (int arrangement = 1; arrangement <= 6; ++arrangement)
            for (int dual = 1; dual <= (arrangement == VolumeChoices::dual ? 3 : 1); ++dual)
                for (int units = 1; units <= 2; ++units)
                    for (int period = 1; period <= (variant == csuwiz3 ? 3 : 1); ++period) {
                        // The two litre values differ, so swapped meters would show up in the
                        // comparison.
                        const VolumeChoices sent{arrangement, dual, 2.5, 0.125, units, 2, period};
                        // Must be read before the send changes the record: with no flow meters,
                        // the units that read back depend on this earlier value.
                        const double old_sgain = bench.link.logger.record().channel(2).sgain;
                        ASSERT_TRUE(send_channel_setup(
                            bench.sender, [&](RecordSet& set) { write_volume_channels(set, sent, variant); }));
                        // The send is only under way when send_channel_setup returns; reading the
                        // pages before the link is idle could compare half a transfer.
                        bench.run_until_idle();
                        const QString where = QString("arrangement %1 dual %2 units %3 period %4")
                                                  .arg(arrangement)
                                                  .arg(dual)
                                                  .arg(units)
                                                  .arg(period);
                        const RecordSet stored = bench.link.logger.record();
                        const RecordSet arrived = bench.on_the_logger();
                        // The page carries single floats, which the logger's own decoding reads a little off.
                        const auto fields = [](const Channel& c) {
                            // Six significant digits hide the rounding of single floats: 0.1 comes
                            // back as about 0.100000001, and both print as 0.1.
                            const auto near = [](double value) { return QString::number(value, 'g', 6); };
                            // This tuple is the list of what must survive the transfer. A further
                            // channel field is checked here only once it is added.
                            return std::tuple(c.probe, c.long_name, c.short_name, near(c.offset), near(c.gain),
                                              near(c.soffset), near(c.sgain), c.units, c.dec);
                        };
                        // Ten pages are read, but only the channels the record counts as in use
                        // are compared.
                        for (int channel = 1; channel <= stored.numofch; ++channel)
                            EXPECT_EQ(fields(arrived.channel(channel)), fields(stored.channel(channel)))
                                << where << ", channel " << channel;

                        // Not all that was sent can be read back. What an arrangement does not use
                        // is expected at its default instead, starting from a copy of the choices
                        // sent.
                        VolumeChoices expected = sent;
                        // The loop already sends dual_meter as 1 here, so in practice only
                        // second_litres changes, from 0.125 to 1.
                        if (arrangement != VolumeChoices::dual)
                            expected.dual_meter = 1, expected.second_litres = 1;
                        if (arrangement == VolumeChoices::none) {
                            expected.first_litres = 1;
                            expected.decimals = 0;
                            // Without meters the earlier scale on channel 2 decides the units
                            // shown: 1 reads as units 1, and another value, such as 0.001, as
                            // units 2.
                            expected.units = old_sgain == 1 ? 1 : 2;
                            expected.flow_period = 1;
                        }
                        if (variant == csuwiz1)
                            expected.flow_period = 1;
                        VolumeChoices shown;
                        read_volume_channels(arrived, shown, variant);
                        EXPECT_EQ(shown, expected) << where;
                    }
        EXPECT_EQ(bench.prompter.shown.size(), 1U) << "only the first Send asks";
        // All the sends of a variant, 16 or 48, together add a single trip.
        EXPECT_EQ(bench.logger_trips(), trips + 1);
    }
}

// The three pressure choices go to the same bench in turn. Mains after bore head therefore also
// proves that the depth of -42.5 is replaced by 0 and does not linger.
TEST(Wizards, PressureAndCurrentLoopArriveAndReadBack) {
    WizardBench bench;
    // The depth travels in soffset, so the channel's offset has to come through each send
    // unchanged.
    const double offset = bench.link.logger.record().channel(1).offset;
    for (const PressureChoices& sent : {PressureChoices{PressureChoices::bore_head, PressureChoices::metres, -42.5, 2},
                                        PressureChoices{PressureChoices::mains, PressureChoices::psi, 0, 1},
                                        PressureChoices{PressureChoices::none, PressureChoices::bar, 0, 0}}) {
        ASSERT_TRUE(send_channel_setup(bench.sender, [&](RecordSet& set) { write_pressure_channel(set, sent); }));
        bench.run_until_idle();
        PressureChoices shown;
        read_pressure_channel(bench.on_the_logger(), shown);
        EXPECT_EQ(shown, sent);
        EXPECT_EQ(bench.on_the_logger().channel(1).offset, offset) << "the calibration stays the logger's";
    }
    const CurrentLoopChoices loop{true, "Reservoir", "Res", "m", -1.5, 30, 2};
    ASSERT_TRUE(send_channel_setup(bench.sender, [&](RecordSet& set) { write_current_loop_channel(set, loop); }));
    bench.run_until_idle();
    EXPECT_EQ(read_current_loop_channel(bench.on_the_logger()), loop);
}

TEST(Wizards, TheLoggersTypeChoosesTheWizard) {
    // Zero tabs stands for a type that gets no window at all, only a message.
    for (const auto& [type, tabs] : {std::pair{1, 2}, {2, 0}, {3, 3}}) {
        WizardBench bench{type};
        const QPointer<ChannelSetupWizard> window = channel_setup_wizard(nullptr, bench.sender, bench.prompter);
        if (tabs == 0) {
            EXPECT_TRUE(window.isNull());
            EXPECT_EQ(bench.prompter.last().text, "There is No Wizard for type 2 loggers yet");
            EXPECT_EQ(bench.prompter.last().title, "Can't Do");
            continue;
        }
        EXPECT_EQ(window->objectName(), type == 1 ? "csuwiz1" : "csuwiz3");
        EXPECT_EQ(window->windowTitle(), "Pressure and Flow Channels Setup Wizard");
        EXPECT_EQ(child<QTabWidget>(*window, "wizard_tabs").count(), tabs);
        EXPECT_EQ(window->findChildren<QWidget*>("flow_period").size(), type == 3 ? 1U : 0U);
        // Each pass has its own bench, so the window built on its sender and prompter is closed
        // and settled before that bench goes out of scope.
        window->close();
        settle();
    }
}

TEST(Wizards, TheWindowSendsWhatItShowsAndOpensOnWhatWasSent) {
    WizardBench bench;
    auto* window = channel_setup_wizard(nullptr, bench.sender, bench.prompter);
    QWidget& dual_meter = child(*window, "dual_meter");
    // isVisibleTo asks whether the widget would show if the window did, so the answer does not
    // depend on the window being on screen.
    EXPECT_FALSE(dual_meter.isVisibleTo(window));
    click(button(*window, "Dual Channel (Combo)"));
    EXPECT_TRUE(dual_meter.isVisibleTo(window));
    click(button(*window, "Two Independent Flow Meters"));
    type_into(child(*window, "first_litres"), "2.5");
    type_into(child(*window, "second_litres"), "0.5");
    click(button(*window, "Cubic metre"));
    click(button(*window, "Hour"));
    click(child(*window, "send_volume"));
    bench.run_until_idle();
    // All ten channel pages go out, although only the volume tab was edited, and PINF3 follows
    // them.
    EXPECT_EQ(bench.heard(),
              "HELLO GSTAT START0 START4 PCHSU1 PCHSU2 PCHSU3 PCHSU4 PCHSU5 PCHSU6 PCHSU7 PCHSU8 PCHSU9 PCHSU10 "
              "PINF3");
    EXPECT_EQ(bench.status_text(), "Condition, Event and Profile Parameters Written to Logger");
    const Channel volume2 = bench.on_the_logger().channel(3);
    // 0.5 is exact in a single float, so the gain can be compared without a tolerance.
    EXPECT_EQ(std::tuple(volume2.long_name.text(), volume2.gain, volume2.units.text()),
              std::tuple("Volume 2", 0.5, "m³"));

    child<QTabWidget>(*window, "wizard_tabs").setCurrentIndex(1);
    click(button(*window, "Bore Head"));
    EXPECT_FALSE(child(*window, "pressure_units").isVisibleTo(window));
    type_into(child(*window, "sensor_depth"), "-12");
    click(child(*window, "send_pressure"));
    bench.run_until_idle();
    EXPECT_EQ(bench.on_the_logger().channel(1).soffset, -12);
    // The pressure send was the second from this window, and it asked nothing more.
    EXPECT_EQ(bench.prompter.shown.size(), 1U);
    window->close();
    settle();

    // A new window has only the stored record to open on, so these checks prove that the sent
    // choices can be recovered from it.
    window = channel_setup_wizard(nullptr, bench.sender, bench.prompter);
    EXPECT_TRUE(button(*window, "Two Independent Flow Meters").isChecked());
    EXPECT_TRUE(button(*window, "Bore Head").isChecked());
    EXPECT_EQ(child<NumberBox>(*window, "sensor_depth").value(), -12);
    window->close();
    settle();
}

TEST(Wizards, ANoSendsNothingAndChangesNothing) {
    WizardBench bench;
    // Each scripted answer serves one question. Once they run out the prompter agrees, which is
    // why the second click on the zero button below goes ahead.
    bench.prompter.answers = {false};
    const auto before = bench.tables->record_sets.all();
    auto* window = channel_setup_wizard(nullptr, bench.sender, bench.prompter);
    click(child(*window, "send_volume"));
    bench.run_until_idle();
    EXPECT_EQ(bench.prompter.last().title, "Logger Ready to be Started ?");
    EXPECT_EQ(bench.heard(), "");
    EXPECT_TRUE(bench.tables->record_sets.all() == before);

    // The zero adjustment asks its own question, and needs no Send.
    child<QTabWidget>(*window, "wizard_tabs").setCurrentIndex(1);
    bench.prompter.answers = {false};
    click(child(*window, "zero_pressure"));
    EXPECT_EQ(bench.prompter.last().text, "Zero point NOT Set");
    EXPECT_EQ(bench.heard(), "");
    click(child(*window, "zero_pressure"));
    bench.run_until_idle();
    // Zeroing sends none of the PCHSU pages that a Send does.
    EXPECT_EQ(bench.heard(), "CALPT CALWR GCHSU1");
    window->close();
    settle();
}

TEST(Wizards, ASendWarnsBeforeItWipesSamplesThatWereNeverDownloaded) {
    WizardBench bench;
    bench.logger.fill(200);
    bench.connect_logger();
    const auto before = bench.tables->record_sets.all();
    // The yes goes to the question whether the logger is ready to be started, the no to the
    // warning about samples, which can come only after the logger has been asked for its count.
    bench.prompter.answers = {true, false};
    auto* window = channel_setup_wizard(nullptr, bench.sender, bench.prompter);
    click(button(*window, "Hour"));
    click(child(*window, "send_volume"));
    bench.run_until_idle();
    EXPECT_EQ(bench.prompter.last().title, "Some data not downloaded - Warning");
    // Only the sample count was read.
    EXPECT_EQ(bench.heard(), "HELLO GSTAT");
    EXPECT_EQ(bench.logger.samples().size(), 200U);
    EXPECT_TRUE(bench.tables->record_sets.all() == before);
    // A refused send leaves the window's choices in place, so the user can download and send
    // again.
    EXPECT_TRUE(button(*window, "Hour").isChecked());
    window->close();
    settle();
}

TEST(Wizards, TheCurrentLoopTabShowsTheStoredChannelEachTimeItIsBroughtToTheFront) {
    WizardBench bench;
    auto* window = channel_setup_wizard(nullptr, bench.sender, bench.prompter);
    auto& tabs = child<QTabWidget>(*window, "wizard_tabs");
    tabs.setCurrentIndex(2);
    type_into(child(*window, "current_loop_long"), "Unsent");
    // Leaving the tab and coming back reloads it from channel 8, which discards the unsent text.
    tabs.setCurrentIndex(0);
    tabs.setCurrentIndex(2);
    EXPECT_EQ(child<QLineEdit>(*window, "current_loop_long").text(),
              bench.link.logger.record().channel(8).long_name.text());
    type_into(child(*window, "current_loop_decimals"), "300");
    click(child(*window, "send_current_loop"));
    EXPECT_EQ(bench.prompter.last().title, "Can't Do");
    EXPECT_EQ(bench.heard(), "");
    window->close();
    settle();
}

// The stored factor 0.001 shows as 0.00 in the box. Sending the displayed text would store zero,
// so an untouched box must send the stored number.
TEST(Wizards, ThePulseChannelsWizardKeepsAnUneditedKFactorWhole) {
    WizardBench bench{2};
    ASSERT_TRUE(bench.link.logger.update([](RecordSet& set) {
        write_volume_channels(set, {.units = VolumeChoices::cubic_metre}, csuwiz1);
        set.channel(3).sgain = 0.75;
    }));
    // Opened directly, because channel_setup_wizard gives no window for a type 2 logger.
    auto* window = open_window<PulseChannelsWizard>(nullptr, bench.sender);
    EXPECT_EQ(window->windowTitle(), "Volume and Flow Channels Setup Wizard");
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(child<QLineEdit>(*window, "first_k_factor").text(), "0.00");
    click(button(*window, "None (no flow probes)"));
    EXPECT_TRUE(child(*window, "first_k_factor").isVisibleTo(window));
    click(child(*window, "send_volume"));
    bench.run_until_idle();
    EXPECT_EQ(std::tuple(bench.link.logger.record().channel(2).sgain, bench.link.logger.record().channel(3).sgain),
              std::tuple(0.001, 0.75));
    // The record holds a double and must match exactly, but the page holds a single float, which
    // cannot represent 0.001 exactly.
    EXPECT_FLOAT_EQ(bench.on_the_logger().channel(2).sgain, 0.001);
    type_into(child(*window, "first_k_factor"), "1.25");
    click(child(*window, "send_volume"));
    bench.run_until_idle();
    EXPECT_FLOAT_EQ(bench.on_the_logger().channel(2).sgain, 1.25);
    EXPECT_EQ(bench.on_the_logger().channel(2).probe, 0);
    window->close();
    settle();
}

TEST(Wizards, TheSensorDepthTakesThreePlacesOfWhichTheMinusSignIsOne) {
    // Typed key by key: a key that does not fit is refused, and what was taken stays as typed.
    const std::pair<const char*, const char*> cases[]{
        {"-99.99", "-99.99"}, {"-123.456", "-12.45"}, {"-999.99", "-99.99"}, {"999.99", "999.99"}, {"1000", "100"}};
    // For -123.456 the minus, 1 and 2 fill the three places, so 3 is refused; the point, 4 and 5
    // fit, and 6 would be a third decimal. That leaves -12.45. Without a sign, 999.99 fits whole.
    for (const auto& [typed, taken] : cases) {
        PressurePage page;
        page.show_choices({.kind = PressureChoices::bore_head});
        auto& depth = child<NumberBox>(page, "sensor_depth");
        type_into(depth, typed);
        EXPECT_EQ(depth.text(), taken) << typed;
        EXPECT_EQ(page.choices().depth, QString(taken).toDouble()) << typed;
        // Pasted whole, a text that does not fit is refused whole, and the depth stays what it was.
        depth.selectAll();
        // With everything selected, insert replaces the text in one edit, so it is judged as a
        // whole and not key by key.
        depth.insert("-123.456");
        EXPECT_EQ(depth.text(), taken) << typed;
    }
    // A depth stored before is shown whole.
    PressurePage page;
    // The minus and three digits take four places, more than can be typed. The limit must not cut
    // a value set by the program.
    page.show_choices({.kind = PressureChoices::bore_head, .depth = -123.45});
    EXPECT_EQ(child<NumberBox>(page, "sensor_depth").text(), "-123.45");
}

TEST(RunTime, FillsTheMemoryLessTwoSamples) {
    // In the second case 23959 hourly samples are 998 days and 7 hours, and 998 days are 2 years
    // of 365 days plus 268. Doubling the period doubles the time but leaves the sample count
    // alone.
    const std::tuple<int, int, std::int64_t, QString> cases[]{
        {1, 60, 220696, "153days : 6hrs : 16min"},
        {40, 3600, 23959, "2years : 268days : 7hrs"},
        {40, 7200, 23959, "5years : 171days : 14hrs"},
    };
    for (const auto& [values, period, samples, text] : cases) {
        const RunTime run = run_time(values, period);
        EXPECT_EQ(run.samples, samples);
        // Sections count from 0, so this picks the second line of the text.
        EXPECT_EQ(run_time_text(run, "end").section('\n', 1, 1), text + " Run Time");
    }
}

TEST(RunTime, TheCalculatorPresetsItsInputsAndFollowsTheClock) {
    Workbench bench;
    RecordSet set = logger_trip();
    set.channel(3).mode = mode_bit::maximum | mode_bit::minimum;
    for (const auto& [period, entry, values] : {std::tuple{60U, "1 minute", 6}, {90U, "One minute 30 seconds", 6}}) {
        set.period = period;
        RunCalc window{set, bench.tables->lookups, bench.clock, {}};
        window.show();
        activate(window);
        auto& interval = child<QComboBox>(window, "logging_interval");
        EXPECT_EQ(interval.currentText(), entry);
        EXPECT_EQ(child<QSpinBox>(window, "values_count").value(), values);
        const QString first = child<QLabel>(window, "result").text();
        EXPECT_THAT(first, HasText(QString::number(run_time(values, period).samples) + " samples to fill memory"));
        // 25 hours move both the date and the time of day. The lines from the fourth on must
        // follow the clock, while the first three depend only on the inputs.
        bench.clock.advance(std::chrono::hours(25));
        window.calculate();
        EXPECT_NE(child<QLabel>(window, "result").text().section('\n', 3), first.section('\n', 3));
        EXPECT_EQ(child<QLabel>(window, "result").text().section('\n', 0, 2), first.section('\n', 0, 2));
    }
    // Starting again from a new trip also removes the maximum and minimum bits set on channel 3
    // above. With these three modes cleared, the count still starts at 1, not 0.
    set = logger_trip();
    set.channel(1).mode = set.channel(2).mode = set.channel(5).mode = 0;
    RunCalc empty{set, bench.tables->lookups, bench.clock, {}};
    EXPECT_EQ(child<QSpinBox>(empty, "values_count").value(), 1);
}

} // namespace
} // namespace varo
