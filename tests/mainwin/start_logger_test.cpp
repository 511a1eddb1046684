/*
 * Checks how a start time is worked out, how the start page turns its ticks and boxes into a
 * started logger, and when it refuses. StartBench brings the simulated logger to a connected,
 * downloaded and idle state; the tests then change the logger or its record, press a button and
 * compare the boxes shown, the commands heard and the record sets stored. Taking heard() empties
 * it, so it is called before an action to drop old commands and after it to see the new ones.
 */
#include "admin/configurations/clone_logger.h"
#include "mainwin/logger_setup_page.h"
#include "mainwin/start_logger_page.h"
#include "mainwin/start_times.h"
#include "records/events.h"
#include "support/printers.h"
#include "support/window_bench.h"
#include "widgets/input_boxes.h"
#include "widgets/windows.h"
#include "wizards/wizard_windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

namespace varo {
namespace {

TEST(StartTimes, FollowTheChosenStart) {
    const LoggerTime given = LoggerTime::of(2026, 3, 20, 8, 0, 0);
    const LoggerTime later = LoggerTime::of(2026, 3, 21, 8, 0, 0);
    // Each row holds the option, the time now, the period in seconds and the expected start and
    // stop. With a period of 600, 10:07:58 goes to the boundary at 10:10, but 10:09:57 is only
    // three seconds short of it and goes to 10:20. Midnight has no such margin: 23:59:59 starts
    // one second later. Only the last two rows use the times passed in, and only start_and_stop
    // yields a stop.
    const std::tuple<StartOption, LoggerTime, std::uint32_t, LoggerTime, LoggerTime> cases[]{
        {StartOption::next_boundary,
         LoggerTime::of(2026, 3, 14, 10, 7, 58),
         600,
         LoggerTime::of(2026, 3, 14, 10, 10),
         {}},
        {StartOption::next_boundary,
         LoggerTime::of(2026, 3, 14, 10, 9, 58),
         600,
         LoggerTime::of(2026, 3, 14, 10, 20),
         {}},
        {StartOption::next_boundary,
         LoggerTime::of(2026, 3, 14, 10, 9, 57),
         600,
         LoggerTime::of(2026, 3, 14, 10, 20),
         {}},
        {StartOption::immediate,
         LoggerTime::of(2026, 3, 14, 10, 7, 58),
         600,
         LoggerTime::of(2026, 3, 14, 10, 7, 58),
         {}},
        {StartOption::midnight, LoggerTime::of(2026, 3, 14, 23, 59, 59), 600, LoggerTime::of(2026, 3, 15), {}},
        {StartOption::at_time, LoggerTime::of(2026, 3, 14), 600, given, {}},
        {StartOption::start_and_stop, LoggerTime::of(2026, 3, 14), 600, given, later},
    };
    for (const auto& [option, now, period, start, stop] : cases) {
        const StartTimes times = calc_start_time(option, now, period, given, later);
        EXPECT_EQ(times.start, start) << static_cast<int>(option);
        EXPECT_EQ(times.stop, stop) << static_cast<int>(option);
    }
    const LoggerTime hour = LoggerTime::of(2026, 3, 14, 11, 0, 0);
    // Whole hours are offered, with a margin of their own: 1.2 seconds before 11:00 still gives
    // 11:00, one second before gives 12:00.
    EXPECT_EQ(default_start(Milliseconds{(hour - 2).seconds * 1000 + 800}), hour);
    EXPECT_EQ(default_start(Milliseconds{(hour - 1).seconds * 1000}), hour + 3600);
}

struct StartBench : WindowBench {
    StartBench() : WindowBench(AccessLevel::operator_, {3, "2000001"}) {
        connect_window();
        // The download leaves no samples unfetched, so that a plain start is not met by the
        // warning about data not downloaded.
        link.download.update();
        run_until_idle();
        show_page(MainWindow::start_logger);
        heard();
    }

    QCheckBox& tick(int channel, const QString& name) {
        // The boxes of different channels share their object names, so the channel is told from
        // the accessible name. The space after the number keeps channel 1 from matching channel
        // 10.
        for (QCheckBox* box : window->findChildren<QCheckBox*>(name))
            if (box->accessibleName().startsWith(QString("Channel %1 ").arg(channel)))
                return *box;
        abandon_test("no such box");
    }

    void start() {
        click(*window, "Start Periodic and Event Logging (Reset memory)");
        run_until_idle();
    }
};

TEST(StartLoggerPage, StartsWithTheTicksOverTheOtherBitsOfEachModeByte) {
    StartBench bench;
    const RecordSet before = bench.link.logger.record();
    // Channel 1 has a probe and bits 0, 1 and 3 of its own (bit 2 follows the conditions); the logger type has no
    // channel 11 or above.
    bench.link.logger.update([](RecordSet& set) {
        set.channel(1).mode |= 0x09;
        set.channel(3).probe = 0;
        // This channel has no probe, so the start must clear the high bits and keep the low ones:
        // 0x93 becomes 0x03.
        set.channel(3).mode = 0x93;
        set.channel(12).probe = 15;
        set.channel(12).mode = mode_bit::point;
    });
    // The page takes up the changed record when it is shown again, hence the detour by another
    // page.
    bench.show_page(MainWindow::data);
    bench.show_page(MainWindow::start_logger);
    EXPECT_FALSE(bench.tick(3, "B4").isVisible());
    EXPECT_FALSE(bench.tick(12, "B4").isVisible());
    click(bench.tick(1, "B1"));
    click(child(*bench.window, "Mode21"));
    // The byte is put together from the reading bits the channel had, the 0x09 set above and the
    // minimum bit that B1 adds.
    EXPECT_EQ(bench.prompter.last().text,
              QString("Value is %1").arg((before.channel(1).mode & mode_bit::readings) | 0x09 | mode_bit::minimum));
    choose(child<QComboBox>(*bench.window, "Combo1"), "10 minutes");
    bench.start();

    const RecordSet started = bench.link.logger.record();
    EXPECT_EQ(started.trips, before.trips + 1);
    EXPECT_EQ(started.channel(1).mode, (before.channel(1).mode & mode_bit::readings) | 0x09 | mode_bit::minimum);
    EXPECT_EQ(started.channel(3).mode, 0x03);
    EXPECT_EQ(started.channel(12).mode, 0);
    EXPECT_EQ(started.period, 600U);
    EXPECT_EQ(started.channel(1).avsbint, 10);
    EXPECT_THAT(bench.heard(), HasText("START2"));
}

TEST(StartLoggerPage, KeepsThePeriodThatTheListHasNoNameFor) {
    StartBench bench;
    // A period of 45 seconds matches no entry, so the list shows blank; the start must then keep
    // the logger's own period and not take the blank for a choice.
    bench.link.logger.update([](RecordSet& set) { set.period = 45; });
    bench.show_page(MainWindow::data);
    bench.show_page(MainWindow::start_logger);
    EXPECT_EQ(child<QComboBox>(*bench.window, "Combo1").currentText(), "");
    bench.start();
    EXPECT_EQ(bench.link.logger.record().period, 45U);
}

TEST(StartLoggerPage, TakesBackTheTickThatWouldLogMoreThanThirtyReadings) {
    StartBench bench;
    bench.link.logger.update([](RecordSet& set) {
        for (int channel = 1; channel <= 10; ++channel)
            set.channel(channel).probe = 15;
    });
    bench.show_page(MainWindow::data);
    bench.show_page(MainWindow::start_logger);
    // Ten channels with four boxes each make 40, and 30 may be ticked. A box over the limit is
    // unticked again by the click and adds 0 to the sum, while one that was ticked beforehand
    // counts without a click.
    int ticked = 0;
    for (int channel = 1; channel <= 10; ++channel)
        for (const QString name : {"B4", "B3", "B2", "B1"}) {
            QCheckBox& box = bench.tick(channel, name);
            if (!box.isChecked())
                click(box);
            ticked += box.isChecked();
        }
    EXPECT_EQ(ticked, 30);
    EXPECT_EQ(bench.prompter.last().title, "Max number of Logging values per sample exceeded");
}

TEST(StartLoggerPage, RefusesAStartThatCannotBeAsChosen) {
    StartBench bench;
    // Sets the option and the times, presses start and expects the given reason, with nothing sent
    // to the logger beyond the greeting and the status read.
    const auto refused = [&](const QString& option, const QString& start, const QString& stop, const QString& why) {
        click(*bench.window, option);
        type_into(child<DateTimeBox>(*bench.window, "startdt"), start);
        if (!stop.isEmpty())
            type_into(child<DateTimeBox>(*bench.window, "stopdt"), stop);
        bench.prompter.shown.clear();
        bench.start();
        EXPECT_THAT(bench.prompter.last().text, HasText(why)) << option << " " << start << " " << stop;
        EXPECT_EQ(bench.prompter.last().title, "Logger NOT Started");
        // The sample count is read before the times are tried.
        EXPECT_EQ(bench.heard(), "HELLO GSTAT");
    };
    refused("Start at Time", "14/03/2026 09:00:00", "", "Start time is before the current time");
    refused("Start at Time", "31/02/2026 12:00:00", "", "can not be read");
    refused("Start and Stop at Time", "15/03/2026 12:00:00", "14/03/2026 09:00:00",
            "Stop time is before the current time");
    // Equal times are refused too: the stop must be later than the start.
    refused("Start and Stop at Time", "15/03/2026 12:00:00", "15/03/2026 12:00:00",
            "Stop time is before the Start time");

    // This option takes the typed times out of play, so the refusal left is the one about events,
    // and that one comes before any command is sent.
    click(*bench.window, "Start on Next Boundary");
    bench.prompter.shown.clear();
    click(*bench.window, "Start Event Logging Only (Reset memory)");
    EXPECT_EQ(bench.prompter.last().text, "There are NO Events setup for this logger\n\nLogger NOT Started");
    EXPECT_EQ(bench.heard(), "");
}

TEST(StartLoggerPage, ALoggerThatIsNotTheRecordSetsOrDoesNotAnswerIsNotStartedAndABoxSaysSo) {
    const std::vector<std::pair<std::function<void(StartBench&)>, const char*>> cases{
        {[](StartBench& bench) {
             bench.logger.configuration().set_identity({3, "2000002", 1});
         },
         "Logger has been changed without Disconnect/Reconnect\nThis Logger has not been Started"},
        // The status read is answered, but only once the user has been told.
        {[](StartBench& bench) {
             bench.logger.faults.at_command(sim::Fault::late_reply, "GSTAT", 0, 4);
             bench.logger.faults.lateness = 20s;
         },
         "The Logger's Status could not be read\nThis Logger has not been Started"},
    };
    for (const auto& [trouble, text] : cases) {
        StartBench bench;
        const RecordSet before = bench.link.logger.record();
        trouble(bench);
        // The second press shows that a refusal neither lifts the check nor leaves the page stuck:
        // it must end with the same single box.
        for (int press = 1; press <= 2; ++press) {
            bench.prompter.shown.clear();
            bench.start();
            ASSERT_EQ(bench.prompter.shown.size(), 1U) << text << " at press " << press;
            EXPECT_EQ(bench.prompter.last().title, "Logger NOT Started");
            EXPECT_EQ(bench.prompter.last().text, text);
        }
        // A minute outlasts the 20 seconds of lateness, so a reply that arrives after the refusal
        // has had its chance to set off a start.
        bench.clock.advance(1min);
        EXPECT_THAT(bench.heard(), testing::Not(HasText("START")));
        EXPECT_EQ(bench.link.logger.record().trips, before.trips);
    }
}

TEST(StartLoggerPage, WarnsOfSamplesNotDownloadedAndStopsOnCancel) {
    StartBench bench;
    bench.logger.log_more(10);
    // The count must include the ten new samples before the start, and the commands of this read
    // are dropped below so that only those of the start are compared.
    bench.link.process.refresh_num_sams();
    bench.run_until_idle();
    bench.heard();
    const std::size_t record_sets = bench.tables->record_sets.all().size();
    bench.prompter.answers = {false};
    bench.start();
    EXPECT_EQ(bench.prompter.last().title, "Some data not downloaded - Warning");
    EXPECT_THAT(bench.prompter.last().text, HasText("There are only 30 samples in the Dataset"));
    EXPECT_EQ(bench.heard(), "HELLO GSTAT");
    EXPECT_EQ(bench.tables->record_sets.all().size(), record_sets);
}

TEST(StartLoggerPage, EveryWipeAsksOfSamplesLoggedSinceTheCountWasLastRead) {
    // One way to empty the logger's memory: run works its window or page, and question is the text
    // that must appear in the same box as the warning about samples not downloaded.
    struct Wipe {
        const char* name;
        std::function<void(WindowBench&)> run;
        /// A changed channel set-up asks its own question first.
        std::deque<bool> answers_before;
        const char* question;
    };
    const auto send_pulse_channels = [](WindowBench& bench) {
        // The window is gone before the logger has answered.
        PulseChannelsWizard wizard{ChannelSender{bench.link.logger, bench.link.process, bench.link.trips}};
        click(wizard, "Send these settings to the Logger");
    };
    const auto write_channel = [](WindowBench& bench) {
        bench.show_page(MainWindow::logger_setup);
        bench.window->logger_setup_page().tabs().setCurrentIndex(LoggerSetupPage::channel_setup);
        bench.run_until_idle();
        // Whatever opening the tab has sent is dropped here, because a refused wipe is checked for
        // exactly HELLO GSTAT.
        bench.heard();
        click(*bench.window, "Write New Channel Information to the Logger");
    };
    const auto send_saved_configuration = [](WindowBench& bench) {
        // A failed assertion leaves only this lambda; the loop would still go on to its checks.
        ASSERT_TRUE(save_configuration(bench.tables->templates, bench.link.logger.record(), "Standard"));
        auto* window = open_window<CloneLogger>(nullptr, bench.link.logger, bench.tables->templates, bench.link.process,
                                                bench.link.trips);
        click(button(*window, "Send to  Logger"));
    };
    const Wipe wipes[]{
        {"start",
         [](WindowBench& bench) { click(*bench.window, "Start Periodic and Event Logging (Reset memory)"); },
         {},
         "Do you want to START the Logger ?"},
        {"channel write", write_channel, {true}, "Do you want to Stop the Logger and Setup its Channels ?"},
        {"wizard send", send_pulse_channels, {true}, "Do you want to Stop the Logger and Setup its Channels ?"},
        {"clone window", send_saved_configuration, {}, "Do you want to Setup the Connected Logger ?"},
    };
    enum class Logger { refuses, agrees, silent };
    for (const Wipe& wipe : wipes)
        for (const Logger answer : {Logger::refuses, Logger::agrees, Logger::silent}) {
            StartBench bench;
            const std::size_t sets = bench.tables->record_sets.all().size();
            // The page was shown on a count of 30, the dataset's rows, and the logger goes on logging.
            bench.logger.log_more(600);
            if (answer == Logger::silent)
                bench.logger.faults.at_command(sim::Fault::silence, "GSTAT");
            // The answer to the set-up question goes ahead of the one to the warning: a refused
            // channel write gets true, then false. With a silent logger the warning does not come
            // up.
            bench.prompter.answers = wipe.answers_before;
            bench.prompter.answers.push_back(answer == Logger::agrees);
            wipe.run(bench);
            bench.run_until_idle();
            const auto where = QString("%1, answer %2").arg(wipe.name).arg(static_cast<int>(answer));
            if (answer == Logger::silent) {
                EXPECT_THAT(bench.status_text(), HasText("No Reply to  $GSTAT")) << where;
                EXPECT_NE(bench.prompter.last().title, "Some data not downloaded - Warning") << where;
            } else {
                // 630 is the 30 samples first counted plus the 600 logged since, so the count was
                // read afresh and not taken from the page.
                EXPECT_EQ(bench.prompter.last().title, "Some data not downloaded - Warning") << where;
                EXPECT_THAT(bench.prompter.last().text,
                            HasText("There are 630 samples in the Logger \nThere are only 30 samples in the Dataset "))
                    << where;
                EXPECT_THAT(bench.prompter.last().text, HasText(wipe.question)) << where;
            }
            const bool wiped = answer == Logger::agrees;
            // Only an agreed wipe empties the logger, and it adds one record set; a refusal or
            // silence leaves all 630 samples.
            EXPECT_EQ(bench.logger.samples().size(), wiped ? 0U : 630U) << where;
            EXPECT_EQ(bench.tables->record_sets.all().size(), sets + (wiped ? 1 : 0)) << where;
            if (answer == Logger::refuses) {
                EXPECT_EQ(bench.heard(), "HELLO GSTAT") << where;
            }
        }
}

TEST(StartLoggerPage, ShowsTheBatteryInItsColour) {
    // Exactly 6.00 volts is no longer green, which is why 6.01 and 6.0 stand side by side.
    for (const auto& [volts, text, colour] : {std::tuple{6.01, "Battery Voltage = 6.01", "rgb(0, 255, 0)"},
                                              {6.0, "Battery Voltage = 6.00", "rgb(128, 128, 0)"},
                                              {5.0, "Battery Voltage = 5.00", "rgb(255, 0, 0)"},
                                              {0.0, "", ""}}) {
        StartBench bench;
        bench.link.logger.realtime.batt_volt = volts;
        bench.show_page(MainWindow::data);
        bench.show_page(MainWindow::start_logger);
        const auto& label = child<QLabel>(*bench.window, "Label2");
        EXPECT_EQ(label.text(), text);
        EXPECT_THAT(label.styleSheet(), HasText(colour));
    }
}

} // namespace
} // namespace varo
