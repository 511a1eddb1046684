/*
 * Drives small dialogs, a popup menu and alarm banners through their widgets: a test builds one,
 * shows it, types into or clicks children found by object name or caption, and reads the outcome
 * back. Depending on the dialog, that outcome sits in its own getters, in a shared OlderShared, in
 * the table it moves or in a callback's counter. Timed behaviour runs on a fake clock, so it waits
 * until the test advances it. A call that opens a modal menu needs its handler set up beforehand.
 */
#include "link/protocol/commands.h"
#include "older/dialogs/menulib.h"
#include "older/dialogs/older_dialogs.h"
#include "older/dialogs/small_forms.h"
#include "support/link_bench.h"
#include "support/printers.h"
#include "support/widgets.h"
#include "widgets/input_boxes.h"

#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSpinBox>

namespace varo::older {
namespace {

// The limits are read after the dialog has closed itself, so they must outlive the visible window.
// Cancel drops the typed 20 and hands back the 10 it was built with; the low limit, never edited,
// stays -5 either way.
TEST(ManualScale, HandsBackItsLimits) {
    for (bool apply : {true, false}) {
        ManualScale dialog(10, -5);
        dialog.show();
        type_into(child<QLineEdit>(dialog, "new_high"), "20");
        click(dialog, apply ? "Apply New Scale" : "Cancel");
        EXPECT_EQ(dialog.thisgraphmax(), apply ? 20 : 10);
        EXPECT_EQ(dialog.thisgraphmin(), -5);
        EXPECT_FALSE(dialog.isVisible());
    }
}

// The first two arguments are currents and the last two the values they stand for. 20 and 4 mapped
// to 100 and 0 give a gain of 100 / 16 = 6.25 and an offset of -25, so 4 * 6.25 - 25 is 0. Equal
// currents would divide by zero, hence the empty result.
TEST(CalcUnits, TurnsTwoPairsIntoAScale) {
    const auto example = scale_from_values(100, 0, 1300, 0).value();
    EXPECT_EQ(example.first, 13);
    EXPECT_EQ(example.second, 0);
    const auto offset = scale_from_values(20, 4, 100, 0).value();
    EXPECT_DOUBLE_EQ(4 * offset.first + offset.second, 0);
    EXPECT_EQ(scale_from_values(5, 5, 1, 0), std::nullopt);

    OlderShared shared;
    FakePrompter prompter;
    CalcUnits dialog(shared, prompter);
    dialog.show();
    // Only one pair is typed; the two untouched fields count as 0, so the gain is 1300 / 100 = 13,
    // as in the direct call above.
    type_into(child<QLineEdit>(dialog, "value1"), "100");
    type_into(child<QLineEdit>(dialog, "value3"), "1300");
    click(dialog, "Calculate Scale Offset and Gain");
    EXPECT_EQ(shared.ret_gain, 13);
    // The same shared object goes to a second dialog, so the 13 left by the first must be replaced
    // by calc_cancelled. A caller can then not mistake an old gain for a new one.
    CalcUnits refused(shared, prompter);
    refused.show();
    click(refused, "Calculate Scale Offset and Gain");
    EXPECT_TRUE(refused.isVisible()) << "equal current values give no gain";
    EXPECT_EQ(shared.ret_gain, calc_cancelled);
    click(refused, "Cancel");
    EXPECT_EQ(shared.ret_offset, calc_cancelled);
}

// An empty list, a list of numbers and no arguments are turned down with false. No handler waits
// for a menu at that point, because none should open.
TEST(MenuLib, ShowsOnlyAListOfTexts) {
    MenuLib menu;
    EXPECT_FALSE(menu.showmenu({}, "go"));
    EXPECT_FALSE(menu.showmenu({1, 2}, "go"));
    EXPECT_FALSE(menu.showmenu());
    {
        // The handler must exist before showmenu runs, since that call returns only after the menu
        // has gone. The braces end its life before the next handler is made.
        const WhenModal dismiss = WhenModal::opens<QMenu>([](QMenu& shown) { shown.close(); });
        EXPECT_FALSE(menu.showmenu({"bar", "psi"}, "go"));
    }
    EXPECT_EQ(menu.chosen_entry(), 0);
    {
        const WhenModal pick = WhenModal::opens<QMenu>([](QMenu& shown) {
            // Index 1 is the second action, while chosen_entry counts from 1 and reports 2. That
            // leaves 0 free to mean that the menu was dismissed.
            shown.setActiveAction(shown.actions()[1]);
            press_key(shown, Qt::Key_Return);
        });
        EXPECT_TRUE(menu.showmenu({"bar", "psi"}, "go"));
    }
    EXPECT_EQ(menu.chosen_entry(), 2);
}

// The banners are built from the members above them, so they have to stay last: members are
// constructed in order of declaration and destroyed in reverse.
struct BannerBench {
    // The blank at the end of the first name is there to be trimmed: the banner's label is
    // expected without it.
    OlderMaster master{.alarm1name = "High Level ", .alarm2name = "Low Flow"};
    OlderShared shared;
    FakeClock clock;
    FakePrompter prompter;
    QTemporaryDir folder;
    AlarmBanners banners{master, shared, clock, prompter, QDir(folder.path())};
};

TEST(AlarmBanners, OpenByTheStatusBitsAndRingUntilSilenced) {
    BannerBench bench;
    // Bit 0x80 stands for banner 1 and bit 0x40 for banner 2, so 0xC0 asks for both.
    bench.banners.update(0x80, "Level 9.5 m");
    AlarmBanner* red = bench.banners.banner(1);
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(bench.banners.banner(2), nullptr);
    EXPECT_EQ(red->y(), 5);
    EXPECT_EQ(child<QLabel>(*red, "name").text(), "High Level");
    activate(*red);
    // The count at this point is only known to be at least one, so the later check is relative to
    // it: six seconds add two more rings.
    const int first = bench.prompter.bells;
    EXPECT_GE(first, 1) << "no sound file: the bell";
    bench.clock.advance(6000ms);
    EXPECT_EQ(bench.prompter.bells, first + 2);
    // Resetting the logger does not close or silence the banner by itself, because the status bit
    // last seen is still set.
    click(*red, "Reset Logger Alarm");
    EXPECT_TRUE(red->isVisible());
    EXPECT_TRUE(red->sound_running());
    bench.banners.update(0xC0, "Level 9.5 m");
    AlarmBanner* yellow = bench.banners.banner(2);
    ASSERT_NE(yellow, nullptr);
    EXPECT_EQ(yellow->y(), 205);
    click(*red, "Disable Computer Alarm");
    EXPECT_TRUE(bench.shared.disablecomputeralarm);
    EXPECT_FALSE(red->sound_running());
    // Dropping 0x80 removes the red banner, and settle() comes before the check so that pending
    // events are handled first. The pointer red must not be used from here on.
    bench.banners.update(0x40, "Level 9.5 m");
    settle();
    EXPECT_EQ(bench.banners.banner(1), nullptr);
    bench.banners.update(0xC0, "Level 9.5 m");
    EXPECT_EQ(bench.banners.banner(1), nullptr) << "disabled until reset";
    // The reset is clicked on the yellow banner and yet lets the red one open again, so the
    // disabling is common to both banners and not kept by the one that set it.
    click(*yellow, "Reset Logger Alarm");
    bench.banners.update(0xC0, "Level 9.5 m");
    EXPECT_NE(bench.banners.banner(1), nullptr);
}

// The four rows are a minute apart, so record 3 carries 00:02:00 and the last one 00:03:00. Asking
// for 00:07:00 finds nothing and leaves the table at record 5, one past its last row.
TEST(GotoDialogs, MoveTheTableOrLeaveItAtItsEnd) {
    DataTable table = make_data_table({"ch1"}, {{1}, {2}, {3}, {4}}, LoggerTime::of(2026, 3, 1), 60);
    table.go(2);
    OlderShared shared;
    GotoSample sample(table, shared);
    sample.show();
    auto& spinner = child<QSpinBox>(sample, "spinner");
    EXPECT_EQ(spinner.value(), 2);
    EXPECT_EQ(spinner.maximum(), 4);
    EXPECT_EQ(spinner.singleStep(), 20);
    spinner.setValue(3);
    click(sample, "OK");
    EXPECT_EQ(table.recno(), 3);

    GotoDateTime time(table, {});
    time.show();
    EXPECT_EQ(child<QLineEdit>(time, "from").text(), "01/03/2026 00:02:00");
    type_into(child<QLineEdit>(time, "from"), "01/03/2026 00:07:00");
    click(time, "OK");
    EXPECT_EQ(table.recno(), 5) << "no row has that time: the end";
}

TEST(SmallForms, ShowTheirTextsAndDoTheirOneThing) {
    RecordSet set;
    set.poly = Text<120>::zeros();
    EXPECT_THAT(polynomials_text(set), HasText("Polynomial 6\n     C     = 0"));
    QByteArray poly(120, '\0');
    // These four bytes are 1.0 as a little-endian single-precision number. Written at offset 4
    // they replace the second coefficient, so X becomes 1 while C and X^2 stay 0.
    const QByteArray one = QByteArray::fromHex("0000803f");
    poly.replace(4, 4, one);
    set.poly = Text<120>::of_bytes(poly);
    EXPECT_THAT(polynomials_text(set), HasText("Polynomial 1\n     C     = 0\n     X     = 1\n     X^2 = 0"));

    int launched = 0;
    V2Daq launcher([&] { ++launched; });
    launcher.show();
    click(launcher, "Launch Automatic Jexor");
    EXPECT_EQ(launched, 1);
    click(launcher, "Close");
    EXPECT_FALSE(launcher.isVisible());

    FakeClock clock;
    int focused = 0;
    Blank blank(clock, [&] { ++focused; });
    blank.show();
    // Stopping one millisecond short pins the delay to exactly one second; the callback then runs
    // once and the window closes itself.
    clock.advance(999ms);
    EXPECT_EQ(focused, 0);
    clock.advance(1ms);
    EXPECT_EQ(focused, 1);
    EXPECT_FALSE(blank.isVisible());

    OpeningFileMessage message;
    message.show();
    // The user's attempt to close is ignored; the program has to call finish() to take the message
    // away.
    close_as_user(message);
    EXPECT_TRUE(message.isVisible());
    message.finish();
    EXPECT_FALSE(message.isVisible());

    MesgWin window("Logger full");
    window.show();
    EXPECT_EQ(child<QLabel>(window, "message").text(), "Logger full");
    // Escape would close an ordinary Qt dialog, but this one stays until Release is clicked.
    press_key(window, Qt::Key_Escape);
    EXPECT_TRUE(window.isVisible());
    click(window, "Release");
    EXPECT_FALSE(window.isVisible());
}

TEST(RealtimeRead, AsksEveryHalfSecondAndShowsTheLastReply) {
    LinkBench bench;
    bench.connect_logger();
    RealtimeRead window(bench.link.logger, bench.link.commands, bench.clock);
    window.show();
    // The first tick can already show values, because connecting has fetched a reply. The request
    // sent by the window itself is checked further down, once the link has run until idle.
    bench.clock.advance(500ms);
    // The values of the reply to the connection's own request, with each channel's decimals and units.
    EXPECT_THAT(window.text(), HasText("Samples 0\n\nCh 1  3.66  bar\n\nCh 2  714  Lt\n\nCh 3  0.00  \n"));
    bench.clock.advance(1000ms);
    bench.run_until_idle();
    EXPECT_THAT(bench.heard(), HasText("GREAL"));
    window.hide();
}

TEST(TestZxc, AddsAndRemovesItsGridAndKeepsTheRecordSets) {
    Workbench bench;
    const RecordSet set = bench.add_dataset(logger_trip(), sample_rows(3));
    const std::size_t before = bench.tables->record_sets.all().size();
    // The host passes two factories, one for each kind of grid. Both return a QLabel, which is
    // what makes the static_cast below valid.
    TestZxcHost host{bench.tables->record_sets, [] { return new QLabel("datasets"); },
                     [] { return new QLabel("locations"); }};
    TestZxc window(host);
    window.show();
    click(child<QWidget>(window, "Command1"));
    ASSERT_NE(window.thisgrid(), nullptr);
    EXPECT_EQ(static_cast<QLabel*>(window.thisgrid())->text(), "datasets");
    click(child<QWidget>(window, "Command3"));
    EXPECT_EQ(static_cast<QLabel*>(window.thisgrid())->text(), "locations");
    click(child<QWidget>(window, "Command2"));
    EXPECT_EQ(window.thisgrid(), nullptr);
    // The second click finds no grid left to remove and must do no harm.
    click(child<QWidget>(window, "Command2"));
    click(child<QWidget>(window, "Command4"));
    EXPECT_EQ(bench.tables->record_sets.all().size(), before);
    EXPECT_EQ(bench.tables->record_sets.active()->sync, set.sync);
}

} // namespace
} // namespace varo::older
