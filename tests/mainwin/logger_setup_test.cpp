/*
 * Works the tabs of the logger setup page by typing, choosing and clicking, then checks the boxes
 * shown, the commands that reached the simulated logger and the record kept by the link.
 * SetupBench brings a connected window to the wanted tab and drops the commands spent on getting
 * there. The tests then change the fields or the state behind them, let the conversation run until
 * idle and compare what was heard. Reading the heard commands also clears them, so a later
 * comparison sees just what came since the last read.
 */
#include "codec/bytes.h"
#include "mainwin/lcd_sms_tab.h"
#include "mainwin/location_tab.h"
#include "mainwin/logger_setup_page.h"
#include "support/printers.h"
#include "support/window_bench.h"
#include "widgets/input_boxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>

namespace varo {
namespace {

struct SetupBench : WindowBench {
    explicit SetupBench(LoggerSetupPage::Tab tab, AccessLevel level = AccessLevel::technician,
                        const sim::Identity& identity = {})
        : WindowBench(level, identity) {
        // The connection and the status update have to be finished before the page is shown, since
        // the logger pages stay closed until a logger is connected.
        connect_window();
        link.download.update();
        run_until_idle();
        show_page(MainWindow::logger_setup);
        show_tab(tab);
    }

    void show_tab(LoggerSetupPage::Tab tab) {
        QTabWidget& tabs = window->logger_setup_page().tabs();
        // QTabWidget signals no change when its current index is set again, so a tab that is
        // already in front has to be activated directly. For another index, setCurrentIndex below
        // brings the change about.
        if (tabs.currentIndex() == tab)
            window->logger_setup_page().activate();
        tabs.setCurrentIndex(tab);
        run_until_idle();
        // Drops the commands sent while the tab was filling itself, so that a test can compare
        // with the exact text of its own commands.
        heard();
    }

    QWidget& tab() { return *window->logger_setup_page().tabs().currentWidget(); }

    /// Shows the tab afresh, after its record set has been changed behind it.
    void reshow(LoggerSetupPage::Tab tab) {
        // Going to the Data page first makes the return a real change of page, so the setup page
        // is entered anew instead of staying as it was.
        show_page(MainWindow::data);
        show_page(MainWindow::logger_setup);
        show_tab(tab);
    }

    // Stores a template copied from the connected logger's record and returns it as found again by
    // the key that add gave. With is_loc false the template still occupies its name but is no
    // location. Both results are dereferenced directly, so the add has to succeed.
    Template add_location(const QString& name, bool is_loc = true) {
        Template site{link.logger.record()};
        site.is_loc = is_loc;
        site.location = name;
        site.user = "Comment of " + name;
        return *tables->templates.find(*tables->templates.add(site));
    }
};

TEST(LocationTab, NamesTheFirstReservedCharacterInItsOwnOrder) {
    // The order is that of the function's own list, not of the text: in "Site.1/A" the dot comes
    // first, yet the slash is reported. The null character stands for a name without a reserved
    // character, matching the QChar() that value_or supplies.
    for (const auto& [name, reserved] :
         {std::pair{"Site.1/A", '/'}, {"Tank?", '?'}, {"A \"B\"", '"'}, {"B.C", '.'}, {"Main St 2", '\0'}}) {
        const std::optional<QChar> found = reserved_character(name);
        EXPECT_EQ(found.value_or(QChar()), QChar(reserved)) << name;
    }
}

TEST(LocationTab, WritesTheTemplateOfExactlyTheChosenName) {
    SetupBench bench{LoggerSetupPage::location};
    // With nothing selected in the list, the click must end at a box and send no command.
    click(*bench.window, "Setup Connected Logger for an existing Location Setup");
    EXPECT_EQ(bench.prompter.last().title, "No Location Setup selected");
    EXPECT_EQ(bench.heard(), "");

    // One name is the beginning of the other, so a match by prefix could pick the wrong template.
    // The shorter one is added last and still expected at the top of the list, which therefore
    // does not follow the order of adding.
    bench.add_location("Bore 2");
    bench.add_location("Bore");
    bench.reshow(LoggerSetupPage::location);
    auto& list = child<QTreeWidget>(*bench.window, "Combo1");
    ASSERT_EQ(list.topLevelItemCount(), 2);
    EXPECT_EQ(list.topLevelItem(0)->text(0), "Bore");
    list.setCurrentItem(list.topLevelItem(0));
    EXPECT_EQ(child<QLineEdit>(*bench.window, "Text1").text(), "Comment of Bore");
    click(*bench.window, "Setup Connected Logger for an existing Location Setup");
    bench.run_until_idle();
    EXPECT_EQ(bench.prompter.last().title, "Logger Setup will be Overwritten - Warning");
    EXPECT_EQ(bench.link.logger.record().location.text(), "Bore");
    EXPECT_EQ(bench.link.logger.connection_status(), ConnectionStatus::connected);
    EXPECT_TRUE(bench.link.logger.logger_ready_to_start);
}

TEST(LocationTab, RenamesOnlyToAFreeNameWithoutReservedCharacters) {
    SetupBench bench{LoggerSetupPage::location};
    bench.add_location("Bore");
    bench.add_location("Depot", false);
    auto& name = child<QLineEdit>(*bench.window, "Text2");
    // "Bore" is taken by a location and "Depot" by a template that is none, and both block the
    // name. Two spaces count as no name at all.
    for (const auto& [typed, title] : {std::pair{"Bore", "Warning Logger Location will NOT be Changed or Saved"},
                                       {"Depot", "Warning Logger Location will NOT be Changed or Saved"},
                                       {"Site.1/A", "Reserved Character in Location Name"},
                                       {"  ", "No Location Name"}}) {
        type_into(name, typed);
        click(*bench.window, "Write New Location name to Logger and save Logger Setup for the Location");
        bench.run_until_idle();
        EXPECT_EQ(bench.prompter.last().title, title) << typed;
        // Only the sample count is read, before the name is checked.
        EXPECT_EQ(bench.heard(), "HELLO GSTAT") << typed;
    }
    // The last box belongs to the blank name. Its text must not carry the slash that was refused
    // in the round before.
    EXPECT_THAT(bench.prompter.last().text, testing::Not(HasText("/")));
    // "Bor" is free although "Bore" exists, because names are compared whole. This time the rename
    // goes through to both the template table and the logger's record.
    type_into(name, "Bor");
    click(*bench.window, "Write New Location name to Logger and save Logger Setup for the Location");
    bench.run_until_idle();
    EXPECT_TRUE(bench.tables->templates.find_first(
        [](const Template& other) { return other.is_loc && other.location.text() == "Bor"; }));
    EXPECT_EQ(bench.link.logger.record().location.text(), "Bor");
}

TEST(LocationTab, ARenameAsksOfSamplesLoggedSinceTheCountWasLastRead) {
    SetupBench bench{LoggerSetupPage::location};
    bench.add_location("Bore");
    // The logger goes on logging while the user stays on the page, and a refused rename comes first.
    bench.logger.log_more(600);
    auto& name = child<QLineEdit>(*bench.window, "Text2");
    // In the first round the user accepts the loss of the samples, but the name is taken; in the
    // second the name is free, but the user declines. Neither round may erase anything, so both
    // must report the same count: 30 samples at the start plus 600 logged since make 630.
    for (const auto& [typed, agreed] : {std::pair{"Bore", true}, {"Bor", false}}) {
        // The list is emptied for each round so that front() is the first box of this round, which
        // has to be the one about samples.
        bench.prompter.shown.clear();
        bench.prompter.answers = {agreed};
        type_into(name, typed);
        click(*bench.window, "Write New Location name to Logger and save Logger Setup for the Location");
        bench.run_until_idle();
        ASSERT_FALSE(bench.prompter.shown.empty()) << typed;
        EXPECT_EQ(bench.prompter.shown.front().title, "Some data not downloaded - Warning") << typed;
        EXPECT_THAT(bench.prompter.shown.front().text, HasText("There are 630 samples in the Logger ")) << typed;
        EXPECT_THAT(bench.prompter.shown.front().text, HasText("Do you want to Change the Loggers Location Name ?"));
    }
    // Writing a location template into the logger asks by the same fresh count.
    bench.reshow(LoggerSetupPage::location);
    bench.logger.log_more(10);
    auto& list = child<QTreeWidget>(*bench.window, "Combo1");
    list.setCurrentItem(list.topLevelItem(0));
    // Two boxes come up: the first is accepted and the second, about the samples, is declined.
    // That one must show 630 + 10 = 640, proving that the count was read again after the last 10
    // samples.
    bench.prompter.answers = {true, false};
    click(*bench.window, "Setup Connected Logger for an existing Location Setup");
    bench.run_until_idle();
    EXPECT_THAT(bench.prompter.last().text, HasText("There are 640 samples in the Logger "));
    // After the refusal the samples are all still in the logger, no START was sent and the link's
    // record still has the location of the stored record set.
    EXPECT_EQ(bench.logger.samples().size(), 640U);
    EXPECT_THAT(bench.heard(), testing::Not(HasText("START")));
    EXPECT_EQ(bench.link.logger.record().location.text(), bench.tables->record_sets.all().front().location.text());
}

TEST(LocationTab, AnotherLoggerIsNotSetUpAndABoxSaysSo) {
    SetupBench bench{LoggerSetupPage::location};
    bench.add_location("Bore");
    bench.reshow(LoggerSetupPage::location);
    // The identity changes behind an open connection, as when a cable is moved to another logger.
    // Accepting the box is not enough: HELLO is sent first, its answer does not fit the connected
    // logger, and nothing is written after it.
    bench.logger.configuration().set_identity({1, "2000002", 1});
    auto& list = child<QTreeWidget>(*bench.window, "Combo1");
    list.setCurrentItem(list.topLevelItem(0));
    bench.prompter.answers = {true};
    click(*bench.window, "Setup Connected Logger for an existing Location Setup");
    bench.run_until_idle();
    EXPECT_EQ(bench.prompter.last().title, "Logger NOT Setup");
    EXPECT_EQ(bench.prompter.last().text,
              "Logger has been changed without Disconnect/Reconnect\nThis Logger has not been Setup");
    EXPECT_EQ(bench.heard(), "HELLO");
}

TEST(ChannelSetupTab, TheFirstWriteBeginsATripAndTheNextAddToIt) {
    SetupBench bench{LoggerSetupPage::channel_setup, AccessLevel::operator_, {2, "3000001"}};
    // Both counts are taken before the first write. The two writes together may add one record set
    // only, which is checked at the end with sets + 1.
    const std::size_t sets = bench.tables->record_sets.all().size();
    const RecordSet before = bench.link.logger.record();
    auto& channel = child<QSpinBox>(*bench.window, "Spinner1");
    EXPECT_EQ(channel.maximum(), 30);
    type_into(child<QLineEdit>(*bench.window, "Text1"), "Inlet pressure main");
    click(*bench.window, "Write New Channel Information to the Logger");
    bench.run_until_idle();
    EXPECT_EQ(bench.prompter.last().title, "Logger Ready to be Started ?");
    // The START commands must come before the channel write, since the first write opens a new
    // trip.
    EXPECT_EQ(bench.heard(), "HELLO GSTAT START0 START4 PCHSU1");
    // The long name holds 16 characters, so "Inlet pressure main" with its 19 is cut after the "m"
    // of "main". No unit was chosen, so the scale stays as it was before the write.
    EXPECT_EQ(bench.link.logger.record().channel(1).long_name.text(), "Inlet pressure m");
    EXPECT_EQ(bench.link.logger.record().channel(1).sgain, before.channel(1).sgain);

    bench.prompter.shown.clear();
    type_into(channel, "16");
    type_into(child<QLineEdit>(*bench.window, "Text1"), "Outlet");
    click(*bench.window, "Write New Channel Information to the Logger");
    bench.run_until_idle();
    // The trip is already begun, so the second write asks nothing and goes straight to channel 16.
    EXPECT_TRUE(bench.prompter.shown.empty());
    EXPECT_THAT(bench.heard(), HasText("PCHSU16"));
    EXPECT_EQ(bench.link.logger.record().channel(16).long_name.text(), "Outlet");
    EXPECT_EQ(bench.tables->record_sets.all().size(), sets + 1);
}

TEST(ChannelSetupTab, RefusesDecimalsThatAByteCannotHold) {
    SetupBench bench{LoggerSetupPage::channel_setup};
    const RecordSet before = bench.link.logger.record();
    // A byte ends at 255, so 256 is the smallest value to be refused. The refusal comes before any
    // command, and the whole record must compare equal to its earlier copy.
    type_into(child<NumberBox>(*bench.window, "Text4"), "256");
    click(*bench.window, "Write New Channel Information to the Logger");
    bench.run_until_idle();
    EXPECT_EQ(bench.prompter.last().title, "Channel NOT Written");
    EXPECT_EQ(bench.heard(), "");
    EXPECT_EQ(bench.link.logger.record(), before);
}

TEST(ChannelSetupTab, AProbeBringsItsNamesAndAUnitItsScale) {
    SetupBench bench{LoggerSetupPage::channel_setup};
    choose(child<QComboBox>(*bench.window, "Combo3"), "Pressure");
    EXPECT_EQ(child<QLineEdit>(*bench.window, "Text2").text(), "Press");
    auto& units = child<QComboBox>(*bench.window, "Combo2");
    // Entry 1 is picked below, so the box needs at least two entries.
    ASSERT_GT(units.count(), 1);
    choose(units, units.itemText(1));
    click(*bench.window, "Write New Channel Information to the Logger");
    bench.run_until_idle();
    // The box lists units by unitname, while the record receives the unit text cut to five
    // characters and the gain that goes with it. The search result is dereferenced at once, so the
    // chosen name must be in the lookup table.
    const Unit& unit = *std::ranges::find(bench.tables->lookups.units, units.itemText(1), &Unit::unitname);
    EXPECT_EQ(bench.link.logger.record().channel(1).sgain, unit.gain);
    EXPECT_EQ(bench.link.logger.record().channel(1).units.text(), unit.unit.left(5));
}

TEST(CalibrationTab, SendsPointsInTheLoggersOwnUnits) {
    SetupBench bench{LoggerSetupPage::calibration};
    auto& channel = child<QSpinBox>(*bench.window, "Spinner1");
    // Channel 2 carries a probe of calibration type 3: one point, which is point 2.
    type_into(channel, "2");
    EXPECT_FALSE(child(bench.tab(), "Lbutt1").isVisible());
    EXPECT_EQ(child<QAbstractButton>(bench.tab(), "Lbutt2").text(), "Point");
    // The point is typed in displayed units and sent in the logger's own: 12.5 with 0.1 in Text6
    // goes out as 12.5 / 0.1 = 125. It travels as a float behind two leading bytes, which are both
    // 2 here, for channel 2 and point 2.
    type_into(child<NumberBox>(*bench.window, "Text6"), "0.1");
    type_into(child<NumberBox>(*bench.window, "Text2"), "12.5");
    click(*bench.window, "Point");
    bench.run_until_idle();
    ASSERT_FALSE(bench.logger.commands.empty());
    const sim::Command& sent = bench.logger.commands.back();
    EXPECT_EQ(sent.name, "CALPT");
    EXPECT_EQ(byte_at(sent.payload, 0), 2);
    EXPECT_EQ(byte_at(sent.payload, 1), 2);
    EXPECT_NEAR(getfloat(str4toint(sent.payload, 2)), 125, 1e-4);

    bench.heard();
    // Zero leaves nothing to divide by, so neither the point nor the direct write may send a
    // command.
    type_into(child<NumberBox>(*bench.window, "Text6"), "0");
    click(*bench.window, "Point");
    click(*bench.window, "Write to Logger");
    bench.run_until_idle();
    EXPECT_EQ(bench.prompter.last().title, "Calibration NOT Sent");
    EXPECT_EQ(bench.heard(), "");
}

TEST(CalibrationTab, DirectEntryKeepsWhatWasNotEdited) {
    SetupBench bench{LoggerSetupPage::calibration};
    // The gain has more digits than the field shows. Writing the displayed 0.014504 back would
    // shift it by about 0.00000026, far more than the tolerance of 1e-9 below, so an unedited
    // field must leave the stored value alone.
    bench.link.logger.update([](RecordSet& set) { set.channel(1).gain = 0.01450374; });
    bench.reshow(LoggerSetupPage::calibration);
    EXPECT_EQ(child<QLineEdit>(bench.tab(), "Text4").text(), "0.014504");
    type_into(child<NumberBox>(bench.tab(), "Text3"), "0.25");
    click(*bench.window, "Write to Logger");
    // The steps follow each other on a timer of the tab's own.
    bench.clock.advance(2s);
    bench.run_until_idle();
    EXPECT_EQ(bench.heard(), "PCHSU1 GCHSU1");
    EXPECT_NEAR(bench.link.logger.record().channel(1).gain, 0.01450374, 1e-9);
    EXPECT_NEAR(bench.link.logger.record().channel(1).offset, 0.25, 1e-6);
}

TEST(CalibrationTab, TheCalibrationWriteReadsTheChannelBackAndClearsThePoints) {
    SetupBench bench{LoggerSetupPage::calibration};
    type_into(child<NumberBox>(*bench.window, "Text1"), "3");
    click(*bench.window, "First Point");
    bench.run_until_idle();
    click(*bench.window, "Write Calibration to Logger");
    // The write is delayed: 99 ms after the click it has not yet gone out. This read of the heard
    // commands also drops those of the point itself, which leaves exactly CALWR and the read back
    // for the next comparison.
    bench.clock.advance(99ms);
    EXPECT_THAT(bench.heard(), testing::Not(HasText("CALWR")));
    bench.clock.advance(2s);
    bench.run_until_idle();
    EXPECT_EQ(bench.heard(), "CALWR GCHSU1");
    EXPECT_EQ(child<QLineEdit>(*bench.window, "Text1").text(), "0.000");
}

TEST(LcdSmsTab, ShowsAndWritesTheControlBytes) {
    SetupBench bench{LoggerSetupPage::lcd_sms};
    bench.link.logger.update([](RecordSet& set) {
        // The sum is 142: 128 marks SMS as present, 2 allows incoming messages, and 3 counted in
        // steps of 4 selects "1 hour".
        set.sms_ctrl = 128 + 2 + 4 * 3;
        set.lcd_ctrl = 1;
    });
    bench.reshow(LoggerSetupPage::lcd_sms);
    EXPECT_TRUE(button(*bench.window, "SMS Present").isChecked());
    EXPECT_FALSE(button(*bench.window, "Allow Outgoing SMS").isChecked());
    EXPECT_TRUE(button(*bench.window, "Allow Incomming SMS").isChecked());
    EXPECT_EQ(child<QComboBox>(*bench.window, "Combo1").currentText(), "1 hour");
    EXPECT_TRUE(button(*bench.window, "NO Flow Total Reset").isChecked());
    click(*bench.window, "Write SMS Info to Logger");
    bench.run_until_idle();
    // Writing without an edit must give back the same 142, so showing the byte and composing it
    // are exact opposites.
    EXPECT_EQ(bench.link.logger.record().sms_ctrl, 142);
    EXPECT_EQ(bench.heard(), "PINF2");

    choose(child<QComboBox>(*bench.window, "Combo4"), "M3/Hr");
    choose(child<QComboBox>(*bench.window, "Combo5"), "Combined Volume Channel");
    click(*bench.window, "Write LCD Info to Logger");
    bench.run_until_idle();
    RecordSet set = bench.link.logger.record();
    // The two choices above give 2 and 3. The pressure unit is written as 1 without being touched,
    // and the control byte keeps the 1 it was loaded with.
    EXPECT_EQ(std::tuple(set.lcd_f_u, set.lcd_v_c, set.lcd_p_u, set.lcd_ctrl), std::tuple(2, 3, 1, 1));
    click(*bench.window, "NO LCD");
    click(*bench.window, "Write LCD Info to Logger");
    bench.run_until_idle();
    set = bench.link.logger.record();
    // Without an LCD all four bytes go to zero, including the control byte that was kept before.
    EXPECT_EQ(std::tuple(set.lcd_f_u, set.lcd_v_c, set.lcd_p_u, set.lcd_ctrl), std::tuple(0, 0, 0, 0));

    bench.link.logger.update([](RecordSet& stored) { stored.sms_ctrl = 0; });
    bench.reshow(LoggerSetupPage::lcd_sms);
    EXPECT_TRUE(button(*bench.window, "NO SMS").isChecked());
    click(*bench.window, "SMS Present");
    // Entry 0 of the interval adds 4 * 0, so switching SMS on from an empty byte writes 128 alone.
    EXPECT_EQ(child<QComboBox>(*bench.window, "Combo1").currentText(), "Stay Powered Up");
    click(*bench.window, "Write SMS Info to Logger");
    bench.run_until_idle();
    EXPECT_EQ(bench.link.logger.record().sms_ctrl, 128);
}

TEST(LoggerSetupPage, OpensItsTabsByAccessLevel) {
    // The arrays are in tab order. Index 2 is the calibration tab, the one that an operator may
    // not open.
    for (const auto& [level, open] : {std::pair{AccessLevel::operator_, std::array{true, true, false, true}},
                                      {AccessLevel::technician, std::array{true, true, true, true}}}) {
        SetupBench bench{LoggerSetupPage::location, level};
        for (int tab = 0; tab < 4; ++tab)
            EXPECT_EQ(bench.window->logger_setup_page().tabs().isTabEnabled(tab), open[tab]) << tab;
    }
}

} // namespace
} // namespace varo
