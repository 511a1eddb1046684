/*
 * Checks the calibration arithmetic, the technician code dialog, the general calibration window
 * and the control that edits one channel. The arithmetic tests feed made-up readings through a
 * host callback and need neither a logger nor a window. The window tests talk to a simulated
 * logger: they move a fake clock by hand, let the link run until it is idle, and compare the
 * commands heard with the record set. The control tests drive real widgets over a record in
 * memory. Changes made to a bench after its host is built are seen through that host, so a bench
 * must outlive what is built on it.
 */
#include "link/protocol/commands.h"
#include "older/calibration/calibrate_general.h"
#include "older/calibration/channel_calibration.h"
#include "older/calibration/tech_ok.h"
#include "older/calibration/varo_calibrate.h"
#include "platform/passwords.h"
#include "support/link_bench.h"
#include "support/printers.h"
#include "support/widgets.h"
#include "widgets/help_viewer.h"
#include "widgets/input_boxes.h"
#include "widgets/lbutt.h"

#include <QComboBox>
#include <QMenu>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace varo::older {
namespace {

// Supplies varo_calibrate with one prepared reading. While reading is empty the callback returns
// false, which stands for a failed read. Both callbacks capture this, so a copied bench would
// still use the members of the original.
struct ArithmeticBench {
    ArithmeticBench() {
        lookups.probes = {{.idnumber = 75, .firsteq = "x/2"}};
        host.command = [this](CalibrationReading& values) {
            if (!reading)
                return false;
            values = *reading;
            return true;
        };
    }

    // Works on channel 3, the index that reads() fills. With so at 0 and sg at 1 the scaling
    // (value - so) / sg leaves the numbers as they are.
    std::optional<double> calibrate(int type, double actual, int button, double so = 0, double sg = 1) {
        return varo_calibrate(host, 3, type, actual, button, so, sg);
    }

    // Starts from a blank reading, so whatever a test adds by hand, such as rt_si, is gone after
    // the next call and must be set again. Both numbers are supplied because some probes are
    // worked out from the displayed value and others from the count.
    void reads(double display, double count = 0) {
        reading = CalibrationReading{};
        reading->rt_cal[3] = display;
        reading->rt_a2d[3] = count;
    }

    OlderRecord record;
    OlderLookups lookups;
    FakePrompter prompter;
    CalibrationState state;
    std::optional<CalibrationReading> reading;
    std::vector<double> scale_gain_box;
    CalibrationHost host{
        record, lookups, prompter, state, {}, {}, [this](double value) { scale_gain_box.push_back(value); }};
};

// Type 1 answers with an offset, reading minus actual: 10.5 - 10.0 = 0.5. Type 3 answers with a
// gain, actual over reading: 5.0 / 4.0 = 1.25. Probe 120 gets 1.0 while the callback would still
// fail, which shows that its answer does not depend on a reading.
TEST(VaroCalibrate, AnswersOnePointCalibrations) {
    ArithmeticBench bench;
    bench.record.channel(3).probe = 120;
    EXPECT_EQ(bench.calibrate(1, 10, 1), 1.0) << "a probe that calibrates itself needs no reading";
    bench.record.channel(3).probe = 1;
    EXPECT_EQ(bench.calibrate(1, 10, 1), std::nullopt) << "the read failed";
    bench.reads(10.5);
    EXPECT_DOUBLE_EQ(bench.calibrate(1, 10.0, 1).value(), 0.5);
    bench.reads(4.0);
    EXPECT_DOUBLE_EQ(bench.calibrate(3, 5.0, 1).value(), 1.25);
    bench.reads(30);
    EXPECT_DOUBLE_EQ(bench.calibrate(3, 30, 1, 10, 2).value(), 1.0) << "both enter as (30 - 10) / 2";
}

// Button 1 stores the first point and button 2 finishes the sum, so the calls must come in this
// order. The gain is (100 - 0) / (12 - 2) = 10 and the offset is 2 * 10 - 0 = 20. The offset is
// subtracted when it is applied: 12 * 10 - 20 = 100.
TEST(VaroCalibrate, WorksOutTwoPointsInTwoCalls) {
    ArithmeticBench bench;
    bench.record.channel(3).probe = 1;
    bench.reads(2);
    bench.calibrate(2, 0, 1);
    bench.reads(12);
    bench.calibrate(2, 100, 2);
    EXPECT_DOUBLE_EQ(bench.state.cal_2point_gain, 10);
    EXPECT_DOUBLE_EQ(bench.state.cal_2point_offset, 20);
    for (auto [reading, actual] : {std::pair{2.0, 0.0}, {12.0, 100.0}})
        EXPECT_DOUBLE_EQ(reading * bench.state.cal_2point_gain - bench.state.cal_2point_offset, actual);

    // The first point, also read at 2, is still held in the state. A second reading of 2 would
    // make the divisor zero, so the user is told and the earlier gain stays.
    bench.reads(2);
    bench.calibrate(2, 5, 2);
    EXPECT_DOUBLE_EQ(bench.state.cal_2point_gain, 10) << "equal readings leave the result";
    EXPECT_EQ(bench.prompter.last().title, "Calibration Failed");
}

// Probe 76 takes its gain from a fixed span of 90 over the counts, 90 / (3000 - 1000) = 0.045, and
// its offset from the first count, 1000 * 0.045 = 45. The 7.5 typed for the second point does not
// enter the gain; it is passed to the scale gain callback.
TEST(VaroCalibrate, SpansNinetyForProbe76) {
    ArithmeticBench bench;
    bench.record.channel(3).probe = 76;
    bench.reads(0, 1000);
    bench.calibrate(2, 0, 1);
    bench.reads(0, 3000);
    bench.calibrate(2, 7.5, 2);
    EXPECT_DOUBLE_EQ(bench.state.cal_2point_gain, 0.045);
    EXPECT_DOUBLE_EQ(bench.state.cal_2point_offset, 45);
    EXPECT_EQ(bench.scale_gain_box, std::vector<double>{7.5});
}

// Between two rows the value is linear: 150 lies halfway from 100 to 200, so it gives 4 + 0.5 *
// 4.5 = 6.25. A temperature below the first row or above the last has no answer; the table is not
// extended.
TEST(VaroCalibrate, InterpolatesThermocoupleTables) {
    const std::vector<ThermoRow> table{{0, 0}, {100, 4}, {200, 8.5}};
    EXPECT_DOUBLE_EQ(millivolts_at(table, 50).value(), 2);
    EXPECT_DOUBLE_EQ(millivolts_at(table, 150).value(), 6.25);
    EXPECT_EQ(millivolts_at(table, 0), 0);
    EXPECT_EQ(millivolts_at(table, -1), std::nullopt);
    EXPECT_EQ(millivolts_at(table, 250), std::nullopt);

    // The typed temperatures become table values before the two-point sum, 50 to 2 and 150 to
    // 6.25, and are paired with the counts. The gain is -4.25 / -200 = 0.02125 and the offset 300
    // * 0.02125 - 6.25 = 0.125. The table is found by its key, so the key has to match the probe.
    ArithmeticBench bench;
    bench.record.channel(3).probe = 7;
    bench.host.therm_tables["j3therm"] = table;
    bench.reads(0, 100);
    bench.calibrate(2, 50, 1);
    bench.reads(0, 300);
    bench.calibrate(2, 150, 2);
    EXPECT_DOUBLE_EQ(bench.state.cal_2point_gain, (2 - 6.25) / (100.0 - 300));
    EXPECT_DOUBLE_EQ(bench.state.cal_2point_offset, 300 * bench.state.cal_2point_gain - 6.25);
}

// The correction grows with the distance from 25 degrees and from pH 7: pH 4 at 15 degrees becomes
// 4 - 0.003 * 10 * 3 = 3.91.
TEST(VaroCalibrate, CompensatesPhOnlyAwayFrom25Degrees) {
    EXPECT_EQ(ph_compensated(4, 25), 4);
    EXPECT_DOUBLE_EQ(ph_compensated(4, 15), 4 - 0.003 * 10 * 3);

    // The temperature comes from rt_si[2], the channel before the one being calibrated. At 25
    // degrees the typed values stay 4 and 10, so the offset is the count at pH 7, halfway between
    // 1000 and 2000: 1500. The gain comes out negative, -0.354918.
    ArithmeticBench bench;
    bench.record.channel(3).probe = 23;
    bench.reads(0, 1000);
    bench.reading->rt_si[2] = 25;
    bench.calibrate(2, 4, 1);
    bench.reads(0, 2000);
    bench.reading->rt_si[2] = 25;
    bench.calibrate(2, 10, 2);
    EXPECT_DOUBLE_EQ(bench.state.cal_2point_offset, 1000 - (1000.0 - 2000) * (4 - 7) / (4 - 10.0));
    EXPECT_DOUBLE_EQ(bench.state.cal_2point_gain, -((4 - 7) * 59.153 - (10 - 7) * 59.153) / (1000.0 - 2000));
}

// The equation "x/" cannot be worked out, so the error handler reports it and the calibration goes
// on with the plain counts: -20 / -200 = 0.1. The slot still holds this handler afterwards. The
// first box shown is checked because later ones may follow it.
TEST(VaroCalibrate, UsesTheCountWhereTheEquationFails) {
    ArithmeticBench bench;
    ErrorHandlerSlot slot;
    FakeClock clock;
    VaroError handler({{}, bench.prompter, clock});
    bench.host.error_slot = &slot;
    bench.host.varo_error = &handler;
    bench.lookups.probes[0].firsteq = "x/";
    bench.record.channel(3).probe = 75;
    bench.reads(0, 100);
    bench.reading->rt_si[1] = 15;
    bench.reading->rt_si[2] = 15;
    bench.calibrate(2, 10, 1);
    bench.reads(0, 300);
    bench.reading->rt_si[1] = 15;
    bench.reading->rt_si[2] = 15;
    bench.calibrate(2, 30, 2);
    EXPECT_THAT(bench.prompter.shown.at(0).text, HasText("Fault in First Equation. Output Channel 3 "));
    EXPECT_DOUBLE_EQ(bench.state.cal_2point_gain, (10 - 30) / (100.0 - 300));
    EXPECT_EQ(slot.installed(), &handler);
}

// Spaces around the code are ignored, but a shorter or longer entry is refused, so a matching
// beginning is not enough. Enter closes the dialog whatever was typed; the caller has to ask
// ret_tech_ok() for the result.
TEST(TechOk, AcceptsOnlyTheWholeCode) {
    const QString hash = hash_password("3097");
    const std::pair<const char*, bool> cases[]{{" 3097 ", true}, {"", false}, {"309", false}, {"30971", false}};
    for (auto [typed, accepted] : cases) {
        TechOk dialog(hash);
        dialog.show();
        type_into(child<QLineEdit>(dialog, "Text1"), typed);
        EXPECT_EQ(child<QLineEdit>(dialog, "Text1").echoMode(), QLineEdit::Password);
        press_key(dialog, Qt::Key_Escape);
        EXPECT_TRUE(dialog.isVisible()) << "only Enter leaves it";
        click(dialog, "Enter");
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.ret_tech_ok(), accepted) << typed;
    }
    // Ties the hash in fresh settings to the code used above, so a changed default has to be
    // changed here as well.
    Workbench bench;
    EXPECT_TRUE(password_matches("3097", bench.settings.value(technician_code_key))) << "the delivered code";
}

// A connected link with two channels prepared for the window. Channel 6 has a scale gain of 0.1 so
// that a value that was divided by it cannot be mistaken for the one typed.
struct GeneralBench : LinkBench {
    GeneralBench() {
        connect_logger();
        link.logger.update([](RecordSet& set) {
            set.channel(6) = {.probe = 1, .long_name = "Level", .sgain = 0.1, .units = "m"};
            set.channel(16) = {.probe = 1, .long_name = "Far", .sgain = 1};
        });
    }

    QString cal_type_of(int probe) { return QString::number(tables->lookups.find_cal_type(probe)); }

    GeneralCalibrationHost host{link.logger, link.commands, tables->lookups, clock, prompter};
};

TEST(CalibrateGeneral, IsOpenedForEveryChannelButOneWithProbe12) {
    GeneralBench bench;
    CalibrateGeneral* window = calibration(bench.host, 6);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(window->chnum(), 6);
    EXPECT_EQ(window->windowTitle(), "General Calibration");
    // The last check looks for a window of this type, so the first one has to be closed and
    // settled before the refusal for probe 12 can be seen.
    close_as_user(*window);
    settle();
    bench.link.logger.update([](RecordSet& set) { set.channel(6).probe = 12; });
    EXPECT_EQ(calibration(bench.host, 6), nullptr);
    EXPECT_EQ(find_window<CalibrateGeneral>(), nullptr);
}

// Goes through the whole probe table, so a probe added later is checked too. The probe is stored
// before the window is built. Type 1 uses the left button and type 3 the right one; types other
// than 0, 1 and 3 must offer both points.
TEST(CalibrateGeneral, LaysOutThePointsByCalibrationType) {
    GeneralBench bench;
    for (const Probe& probe : bench.tables->lookups.probes) {
        bench.link.logger.update([&](RecordSet& set) { set.channel(6).probe = probe.pnumber; });
        CalibrateGeneral window(bench.host, 6);
        window.show();
        activate(window);
        const QString one = child<Lbutt>(window, "Lbutt1").caption();
        const QString two = child<Lbutt>(window, "Lbutt2").caption();
        switch (probe.caltype) {
        case 0:
            EXPECT_FALSE(child<Lbutt>(window, "Lbutt3").isEnabled());
            break;
        case 1:
            EXPECT_EQ(one + "|" + two, "Point|");
            break;
        case 3:
            EXPECT_EQ(one + "|" + two, "|Point");
            EXPECT_FALSE(child<Lbutt>(window, "Lbutt1").isEnabled());
            break;
        default:
            EXPECT_EQ(one + "|" + two, "First Point|Second Point");
        }
        EXPECT_TRUE(child<Lbutt>(window, "Conect_refresh").isEnabled());
    }
}

// The point typed as 25 is sent as 25 / 0.1 = 250. The payload holds the point number, the channel
// and then the value as a four-byte float, hence the comparison with float tolerance.
TEST(CalibrateGeneral, SendsThePointDividedByTheScaleGain) {
    GeneralBench bench;
    CalibrateGeneral window(bench.host, 6);
    window.show();
    activate(window);
    bench.link.logger.update([&](RecordSet& set) { set.channel(6).probe = 1; });
    type_into(child<NumberBox>(window, "Text2"), "25");
    // A click on a disabled button does nothing in Qt, so the button is enabled by hand to make
    // the send happen.
    child<Lbutt>(window, "Lbutt2").setEnabled(true);
    click(child<Lbutt>(window, "Lbutt2"));
    bench.run_until_idle();
    // Stops the test here when nothing was sent, because back() on an empty list is undefined.
    ASSERT_FALSE(bench.logger.commands.empty());
    const sim::Command& sent = bench.logger.commands.back();
    EXPECT_EQ(sent.name, "CALPT");
    EXPECT_EQ(byte_at(sent.payload, 0), 2);
    EXPECT_EQ(byte_at(sent.payload, 1), 6);
    EXPECT_FLOAT_EQ(getfloat(str4toint(sent.payload, 2)), 250);
}

// The record takes the typed offset and gain within the first 100 ms. The later timer step asks
// for the channel again, so the logger hears a write and then a read of the same channel, and the
// box shows the gain after the fetch.
TEST(CalibrateGeneral, WritesDirectEntryAndFetchesTheChannelBack) {
    for (int channel : {6, 16}) {
        GeneralBench bench;
        CalibrateGeneral window(bench.host, channel);
        window.show();
        type_into(child<NumberBox>(window, "Text3"), "1.5");
        type_into(child<NumberBox>(window, "Text6"), "2");
        click(window, "Write to Logger");
        bench.clock.advance(100ms);
        EXPECT_EQ(bench.link.logger.record().channel(channel).offset, 1.5);
        EXPECT_EQ(bench.link.logger.record().channel(channel).sgain, 2);
        bench.clock.advance(1500ms);
        EXPECT_EQ(window.timer2_tag(), "0");
        bench.run_until_idle();
        EXPECT_EQ(bench.heard(), QString("PCHSU%1 GCHSU%1").arg(channel));
        EXPECT_EQ(child<NumberBox>(window, "Text6").value(), 2);
    }
}

// The timer tag tells which step comes next: "1" the write, "2" the fetch, "0" none. The first run
// has written after 100 ms; the second is still waiting at 400 ms and writes by 500 ms. The clock
// is moved in these pieces to catch the difference.
TEST(CalibrateGeneral, WritesTheCalibrationLaterOnASecondRun) {
    GeneralBench bench;
    CalibrateGeneral window(bench.host, 6);
    window.show();
    click(window, "Write Calibration to Logger");
    bench.clock.advance(100ms);
    EXPECT_EQ(window.timer1_tag(), "2");
    bench.clock.advance(1500ms);
    EXPECT_EQ(window.timer1_tag(), "0");
    bench.run_until_idle();
    EXPECT_EQ(bench.heard(), "CALWR GCHSU6");
    click(window, "Write Calibration to Logger");
    bench.clock.advance(400ms);
    EXPECT_EQ(window.timer1_tag(), "1");
    bench.clock.advance(100ms);
    EXPECT_EQ(window.timer1_tag(), "2");
}

// Hiding the window by minimising must not stop its timers, while closing must. The window is a
// local object, so its tag can still be read after it was closed.
TEST(CalibrateGeneral, GoesOnWhileMinimisedAndStopsOnlyWhenClosed) {
    GeneralBench bench;
    CalibrateGeneral window(bench.host, 6);
    window.show();
    click(window, "Write Calibration to Logger");
    window.showMinimized();
    settle();
    bench.clock.advance(1600ms);
    bench.run_until_idle();
    EXPECT_EQ(bench.heard(), "CALWR GCHSU6");

    // A step already sent is still answered; the ones still to come are not sent.
    click(window, "Write to Logger");
    bench.clock.advance(100ms);
    close_as_user(window);
    bench.clock.advance(1500ms);
    bench.run_until_idle();
    EXPECT_EQ(bench.heard(), "PCHSU6");
    EXPECT_EQ(window.timer2_tag(), "0");
}

// A type 60 logger with eight channels, of which channel 8 measures the battery. Probe 2 brings
// defaults and two units; the channels start on probe 3, so choosing probe 2 is a real change.
struct ControlBench {
    ControlBench() {
        record.master = {.logtype = 60, .numofch = 8, .vrefch = 8};
        lookups.probes = {
            {.idnumber = 1, .name = "None"},
            {.idnumber = 2,
             .name = "Pressure",
             .caltype = 2,
             .offset = 0.5,
             .gain = 2,
             .longdname = "Press",
             .shortdname = "P",
             .quantity = "pressure",
             .dispdplace = 3,
             .intref = true},
            {.idnumber = 3, .name = "Level", .caltype = 1, .quantity = "level"},
        };
        lookups.units = {{"pressure", "Bar", "bar", 0, 1, true}, {"pressure", "PSI", "psi", 0, 14.5, false}};
        OlderLogType type{.logtypenum = 60};
        // The array counts from 0, so index 6 is channel 7. Its type allows probe 1 alone, while
        // the ANALOG channels may take probes 2 and 3.
        type.channel_types.fill("ANALOG");
        type.channel_types[6] = "EMPTY";
        lookups.logtypes = {type};
        lookups.channeltypes = {{"ANALOG", 2}, {"ANALOG", 3}, {"EMPTY", 1}};
        for (int channel = 1; channel <= 30; ++channel)
            record.channel(channel) = {
                .long_name = QString("Chan %1").arg(channel), .units = "bar", .caloff = 1, .calgain = 3, .probe = 3};
        for (int page = 0; page < 15; ++page)
            pages.addTab(new QWidget, "page");
        host.pageframe1 = &pages;
    }

    OlderRecord record;
    OlderLookups lookups;
    FakePrompter prompter;
    FakeClock clock;
    QTemporaryDir folder;
    QTabWidget pages;
    CalibrationControlHost host{record, lookups, prompter, clock, QDir(folder.path())};
};

// In the first bank page index 7 is channel 8 and later pages keep their text, since the logger
// has eight channels. In the second bank index 0 is channel 16, so index 14 is channel 30. The
// captions are set by building the control.
TEST(ChannelCalibration, CaptionsThePagesOfItsBank) {
    ControlBench bench;
    ChannelCalibration control(bench.host);
    EXPECT_EQ(bench.pages.tabText(7), "Chan 8 (Ch8)");
    EXPECT_EQ(bench.pages.tabText(8), "page");
    bench.host.optiongroup1 = 2;
    ChannelCalibration second(bench.host);
    EXPECT_EQ(bench.pages.tabText(14), "Chan 30 (Ch30)");
    EXPECT_EQ(second.channel(), 16);
    // A dBase field name holds ten characters, so the longer name for channel 10 is cut while the
    // one for channel 1 fits exactly. Changing either would miss the stored column.
    EXPECT_NE(dbf::Layout<OlderMaster>().structure().find("ch10sclgai"), nullptr);
    EXPECT_NE(dbf::Layout<OlderMaster>().structure().find("ch1calgain"), nullptr);
}

// The text goes into the record as well as the box, so merely loading such a channel changes its
// stored name.
TEST(ChannelCalibration, GivesNoEditorToAChannelWithoutProbes) {
    ControlBench bench;
    ChannelCalibration control(bench.host);
    control.reload(7);
    EXPECT_EQ(child<QLineEdit>(control, "Text1").text(), "Not Available");
    EXPECT_EQ(bench.record.channel(7).long_name, "Not Available");
    EXPECT_FALSE(child<QLineEdit>(control, "Text1").isEnabled());
    EXPECT_FALSE(child<Lbutt>(control, "Command9").isEnabled());
}

TEST(ChannelCalibration, LocksTheBatteryChannelOutsideDiagnosticMode) {
    ControlBench bench;
    ChannelCalibration control(bench.host);
    control.reload(8);
    for (const char* name : {"Text1", "Text5", "Text12", "Text16"})
        EXPECT_FALSE(child<QLineEdit>(control, name).isEnabled()) << name;
    EXPECT_FALSE(child<QComboBox>(control, "Combo1").isEnabled());
    EXPECT_TRUE(child<Lbutt>(control, "Command9").isEnabled());
    // The presence of the file is what counts. The temporary QFile closes at the end of the
    // statement and leaves an empty file, and the second reload picks it up.
    QFile(QDir(bench.folder.path()).filePath("diagnostic.on")).open(QIODevice::WriteOnly);
    control.reload(8);
    EXPECT_TRUE(child<QLineEdit>(control, "Text1").isEnabled());
}

TEST(ChannelCalibration, TakesTheDefaultsOfAChosenProbe) {
    ControlBench bench;
    ChannelCalibration control(bench.host);
    control.show();
    EXPECT_EQ(child<QComboBox>(control, "Combo1").currentText(), "Level");
    choose(child<QComboBox>(control, "Combo1"), "Pressure");
    EXPECT_EQ(child<NumberBox>(control, "Text10").value(), 0.5);
    EXPECT_EQ(child<NumberBox>(control, "Text11").value(), 2);
    EXPECT_EQ(child<QLineEdit>(control, "Text1").text(), "Press");
    EXPECT_EQ(control.allowedunits, (QStringList{"Bar", "PSI"}));
    EXPECT_TRUE(child<NumberBox>(control, "Text7").isVisible());
    EXPECT_TRUE(control.probemodified);

    // The host refers to the bench's lookups, so this change reaches the existing control. Channel
    // 2 is loaded because it still has the old probe.
    bench.lookups.probes[1].offset = OlderProbe::no_default;
    control.reload(2);
    type_into(child<NumberBox>(control, "Text10"), "7");
    choose(child<QComboBox>(control, "Combo1"), "Pressure");
    EXPECT_EQ(child<NumberBox>(control, "Text10").value(), 7) << "no default keeps what was shown";
}

// The address 2 and 3 is packed as 2 * 8 + (3 - 1) = 18. It is stored at index 0, since that table
// begins with channel 16. The record holds the new values even though the box reports a failed
// write.
TEST(ChannelCalibration, WritesTheChannelAndItsSummaries) {
    ControlBench bench;
    ChannelCalibration control(bench.host);
    control.show();
    bench.prompter.answers = {true};
    control.reload(16);
    type_into(child<NumberBox>(control, "Text15"), "2");
    type_into(child<NumberBox>(control, "Text16"), "3");
    click(control, "Write Unit, Scaling and Calibration values to the Logger");
    EXPECT_EQ(bench.record.channel(16).addr1, 0) << "only the address was typed";
    type_into(child<QLineEdit>(control, "Text2"), "Fr");
    click(control, "Write Unit, Scaling and Calibration values to the Logger");
    EXPECT_EQ(bench.prompter.last().title, "Configeration Write Failed");
    EXPECT_EQ(bench.record.channel(16).short_name, "Fr");
    EXPECT_EQ(static_cast<std::uint8_t>(bench.record.master.raddress.raw[0]), 18);
    EXPECT_EQ(bench.record.channel(16).modes & 0x80, 0x80);
}

TEST(ChannelCalibration, RenewsThePageCaptionOfAPlainWrite) {
    ControlBench bench;
    ChannelCalibration control(bench.host);
    control.show();
    type_into(child<QLineEdit>(control, "Text1"), "Inflow");
    click(control, "Write Unit, Scaling and Calibration values to the Logger");
    EXPECT_EQ(bench.pages.tabText(0), "Inflow (Ch1)");
    EXPECT_EQ(bench.record.master.lastprog, bench.clock.now());
    EXPECT_FALSE(control.changed);
}

// With yes the status goes from 3 to 0 and the name is stored; with no both stay as they were, so
// a refusal must come before any change to the record.
TEST(ChannelCalibration, AsksARunningOlderLoggerToStop) {
    for (bool stop : {true, false}) {
        ControlBench bench;
        bench.record.master.logtype = 20;
        bench.record.master.logstatus = 3;
        ChannelCalibration control(bench.host);
        control.show();
        type_into(child<QLineEdit>(control, "Text1"), "Inflow");
        bench.prompter.answers = {stop};
        click(control, "Write Unit, Scaling and Calibration values to the Logger");
        EXPECT_EQ(bench.prompter.last().title, "Can not write configeration Values while this logger is running");
        EXPECT_EQ(bench.record.channel(1).long_name, stop ? "Inflow" : "Chan 1");
        EXPECT_EQ(bench.record.master.logstatus, stop ? 0 : 3);
    }
}

TEST(ChannelCalibration, TakesUnitsFromTheMenuAndTheCalculator) {
    ControlBench bench;
    bench.record.channel(1).probe = 2;
    bench.host.RT_SI[1] = 3.14159;
    ChannelCalibration control(bench.host);
    control.show();
    {
        // The menu runs its own event loop and the click does not return until it closes, so the
        // reaction has to be prepared first. Entry 1 is PSI, which brings its factor 14.5 along.
        const WhenModal pick = WhenModal::opens<QMenu>([](QMenu& menu) {
            menu.setActiveAction(menu.actions()[1]);
            press_key(menu, Qt::Key_Return);
        });
        click(control, "Select");
    }
    EXPECT_EQ(child<QLineEdit>(control, "Text5").text(), "psi");
    EXPECT_EQ(child<NumberBox>(control, "Text4").value(), 14.5);
    // 0 and 1 become 4 and 17: the gain 13 and the offset 4, each in its own box. Cancel changes neither.
    for (const bool cancel : {false, true}) {
        // The cancelled round types numbers that would give a gain of 1 and an offset of 2, so a
        // Cancel that was taken as an answer would show in the boxes.
        const WhenModal calculate = WhenModal::opens<CalcUnits>([cancel](CalcUnits& calculator) {
            for (const auto& [box, value] : {std::pair{"value1", "1"},
                                             {"value2", "0"},
                                             {"value3", cancel ? "3" : "17"},
                                             {"value4", cancel ? "2" : "4"}})
                type_into(child<NumberBox>(calculator, box), value);
            click(calculator, cancel ? "Cancel" : "Calculate Scale Offset and Gain");
        });
        click(control, "Calculate");
        EXPECT_EQ(child<NumberBox>(control, "Text3").value(), 4) << cancel;
        EXPECT_EQ(child<NumberBox>(control, "Text4").value(), 13) << cancel;
    }
    bench.prompter.answers = {false};
    click(control, "Read");
    EXPECT_EQ(bench.prompter.last().title, "Reading...");
    EXPECT_EQ(child<QLineEdit>(control, "Text12").text(), "3.14 bar");
}

// No page frame is set here, so the control must also work in a plain window. The lookups and the
// host are declared before the window and are therefore destroyed after the control that uses
// them.
TEST(ChannelCalibration, OpensTheNotesOfTheProbeInAnyHost) {
    ControlBench bench;
    OlderLookups lookups = bench.lookups;
    lookups.probes[2].helpidnum = 10300;
    CalibrationControlHost host{bench.record, lookups, bench.prompter, bench.clock, QDir(bench.folder.path())};
    QWidget window;
    auto* control = new ChannelCalibration(host, &window);
    (new QVBoxLayout(&window))->addWidget(control);
    window.show();
    click(*control, "Calibration Notes");
    auto& notes = shown_window<HelpViewer>();
    EXPECT_TRUE(child<QTextBrowser>(notes, "page").source().toString().endsWith("/10300.html"));
    close_as_user(window);
    settle();
    EXPECT_EQ(find_window<HelpViewer>(), nullptr) << "the notes close with the window that holds the control";
}

// Module times 8 plus channel minus 1: (0, 5) gives 4. A channel of 0 does not follow that sum, as
// (3, 0) gives 32.
TEST(RemoteAddress, PacksModuleAndChannel) {
    EXPECT_EQ(remote_address_byte(2, 3), 18);
    EXPECT_EQ(remote_address_byte(0, 5), 4);
    EXPECT_EQ(remote_address_byte(3, 0), 32);
    EXPECT_EQ(remote_address_byte(0, 0), 0);
}

} // namespace
} // namespace varo::older
