/*
 * Plays whole conversations between the link code and a simulated logger, over a serial line or a
 * USB cable: connecting, starting trips, writing set-ups, zeroing and changing the baud rate. A
 * test may plant a fault at a command; it then begins an action, lets the clock run, and compares
 * the commands the logger heard with the status text, the prompts and the stored record sets. The
 * bench's own connect_logger() leaves nothing in heard(), so the tests that check the commands of
 * a connection go through link.process instead.
 */
#include "codec/crc.h"
#include "link/protocol/pages.h"
#include "support/link_bench.h"
#include "support/printers.h"

namespace varo {
namespace {

using sim::Fault;
using testing::ElementsAre;

// The channel pages are written as one run of six whenever channels are set up; the text fills the
// %1 in the longer lists of expected commands.
constexpr const char* channel_pages = "PCHSU1 PCHSU2 PCHSU3 PCHSU4 PCHSU5 PCHSU6";

struct Connected : testing::Test, LinkBench {
    Connected() {
        // The 40 samples are downloaded too, so that a start has none to warn of, and heard() is
        // read out at the end so that a test sees just its own commands.
        logger.fill(40);
        connect_logger();
        download();
        heard();
    }

    void start() {
        link.trips.startlogger(link.logger.record());
        run_until_idle();
    }

    // The trip number as the logger holds it; link.logger.record().trips is the program's copy,
    // and the tests compare the two.
    int logger_trips() { return logger.configuration().identity().trip; }
};

/// A saved set-up of the connected logger's type, as the template tables hold it.
Template saved_template(LinkBench& bench) {
    // Trip, location and serial number all differ from the connected logger's, so a test can tell
    // which side a value came from. The template is read back from the tables, so it carries
    // whatever they stored.
    const Template source{logger_trip(9, "South", "9999999")};
    return *bench.tables->templates.find(*bench.tables->templates.add(source));
}

TEST(Connect, ReadsANewLoggerWholeAndAKnownOneByItsStatus) {
    // Trip 258 does not fit in one byte and is 1 * 256 + 2, so a lost or swapped byte would show
    // in the status text.
    LinkBench bench{{2, "7654321", 258}};
    bench.logger.faults.at_command(Fault::bad_crc, "GCHSU", 3);
    bench.connect_logger();
    EXPECT_EQ(bench.status_text(), "Bad CRC from $GC (get channel)");
    EXPECT_EQ(bench.link.logger.connection_status(), ConnectionStatus::connecting);

    // The broken attempt must leave nothing behind that makes the logger count as known: the
    // second one still reports a new logger and reads it whole.
    bench.connect_logger();
    EXPECT_TRUE(bench.status_history.contains("GP30  Serial Number 7654321 New Logger Connected"));
    const RecordSet set = bench.link.logger.record();
    for (int page = 2; page <= page_count; ++page)
        EXPECT_EQ(page_size(page), bench.logger.configuration().page(page).size());
    for (const int channel : {1, 30})
        EXPECT_EQ(write_channel_page(channel, set.channel(channel)).first(53),
                  bench.logger.configuration().channel_page(channel).first(53));
    EXPECT_GT(bench.link.logger.realtime.batt_volt, 5);

    // This time the logger is in the tables, so its pages are not read again and no second record
    // set is added.
    bench.link.process.connect_logger();
    bench.run_until_idle();
    EXPECT_EQ(bench.heard(), "HELLO GSTAT GREAL");
    EXPECT_TRUE(bench.status_history.contains("GP30  Serial Number 7654321 Trip 258...Known Logger Connected"));
    EXPECT_EQ(bench.tables->record_sets.all().size(), 1U);
}

TEST(Connect, SilenceIsRetriedThenReportedAndOnUsbTheCableIsReopenedAtItsRate) {
    // One try and three retries make 4 sends. On USB the cable is reopened and the round repeated,
    // 2 * 4 = 8, yet the status still counts a single round. The modem waits ten times as long for
    // each reply.
    for (const auto& [type, sends, seconds] :
         {std::tuple{LinkType::rs232, 4, "1.00"}, {LinkType::usb, 8, "1.00"}, {LinkType::gsm_modem, 4, "10.00"}}) {
        // The last argument is a baud code: 6 stands for the 57600 that the reopened cable must
        // have again.
        LinkBench bench{{}, type, 6};
        bench.logger.faults.at_reply(Fault::silence);
        bench.link.process.connect_logger();
        bench.run_until_idle();
        EXPECT_EQ(bench.heard().count("HELLO"), sends);
        EXPECT_EQ(bench.status_text(),
                  QString("No Reply to  $HELLO  After 1 Try and 3 Retries with timeout of %1 Secs").arg(seconds));
        if (type == LinkType::usb) {
            EXPECT_EQ(bench.usb_driver.baud_rate(), 57600);
        }
    }
}

TEST(Connect, AReplyThatIsNotUnderstoodIsToldOnceAndNothingIsResent) {
    // A connection and a write are over; a download waits on with its window, and the user stops it.
    const std::vector<std::tuple<const char*, std::function<void(LinkBench&)>, const char*, const char*>> cases{
        {"HELLO", [](LinkBench& bench) { bench.link.process.connect_logger(); }, "HELLO",
         "Reply XY from the Logger not understood - No Connection has been made"},
        {"PINF2", [](LinkBench& bench) { bench.link.process.write_new_user("Someone"); }, "PINF2",
         "Reply XY from the Logger not understood"},
        {"NEXTP", [](LinkBench& bench) { bench.link.download.all_data(); }, "PAKSZ GDATA NEXTP",
         "Reply XY from the Logger not understood - The Download waits for its packet - Stop Download ends it"},
    };
    for (const auto& [command, begin, heard, status] : cases) {
        LinkBench bench;
        bench.logger.fill(600);
        // In the first case connecting is itself the action under test.
        if (command != QString("HELLO"))
            bench.connect_logger();
        bench.logger.faults.at_command(Fault::unknown_reply, command);
        begin(bench);
        // A fixed time, because the download stays busy until it is stopped. A resend within these
        // 20 s would show up in heard().
        bench.clock.advance(20s);
        EXPECT_EQ(bench.heard(), heard);
        EXPECT_THAT(bench.prompter.texts(), ElementsAre("Reply XY not understood")) << command;
        EXPECT_EQ(bench.status_text(), status);
        // The download alone is still running at this point, so it has to be stopped before the
        // checks for an idle link that all three cases share.
        if (command == QString("NEXTP")) {
            EXPECT_EQ(bench.wait, WaitText::downloading);
            bench.link.download.stop();
        }
        EXPECT_FALSE(bench.link.process.is_busy()) << command;
        EXPECT_EQ(bench.wait, WaitText::none);
    }
}

TEST(Connect, TheRestOfAReplyToAProgramThatHasEndedIsNoAnswer) {
    // The user connects at once, or once the rest of the reply has come.
    for (const auto& [type, baud_code, wait] : {std::tuple{LinkType::rs232, 1, 0s},
                                                {LinkType::rs232, 4, 0s},
                                                {LinkType::rs232, 4, 2s},
                                                {LinkType::rs232, 7, 0s},
                                                {LinkType::usb, 7, 0s},
                                                {LinkType::usb, 4, 2s}}) {
        LinkBench bench{{}, type, baud_code};
        // A packet that is noise at first, and whose every other byte then could begin a header.
        bench.logger.memory().write(0, (QByteArray(61, 1) + "$\1\2").repeated(16) + QByteArray("\1$").repeated(512));
        // The program that asked for a packet ended as its first bytes came, and this one opens the line.
        type == LinkType::usb ? bench.link.usb.usb_close() : (bench.serial.close(), true);
        // Handed straight to the logger, as this program did not send it; four zero bytes ask for
        // the data from address 0, where the noise was written.
        bench.logger.hear("$GDATA\r" + Add_CRC(QByteArray(4, 0)), bench.logger.baud_rate());
        // Time for ten bytes and a little more, so the reply has begun when the line is opened;
        // how much is still to come depends on the baud rate and on the wait.
        bench.clock.advance(time_on_wire(10, bench.logger.baud_rate()) + 16ms);
        ASSERT_TRUE(bench.link.line.set_connection_type(type));
        bench.clock.advance(wait);

        bench.link.process.connect_logger();
        bench.run_until_idle();
        EXPECT_EQ(bench.link.logger.connection_status(), ConnectionStatus::connected) << baud_code;
        // GDATA is the earlier program's request. A single HELLO shows that the leftover bytes
        // were neither taken for its answer nor made it be sent again.
        EXPECT_EQ(bench.heard(), "GDATA HELLO GINF1 GINF2 GINF3 GINF4 GINF5 GINF6 GINF7 GINF8 GINF9 GINFA GSTAT "
                                 "GCHSU1 GCHSU2 GCHSU3 GCHSU4 GCHSU5 GCHSU6 GREAL");
        EXPECT_THAT(bench.status_history.filter("Unexpected"), testing::IsEmpty());
        EXPECT_THAT(bench.prompter.texts(), testing::IsEmpty());
    }
}

TEST(Connect, TheUsbCableIsFollowedAsItComesAndGoes) {
    LinkBench bench{{}, LinkType::usb};
    bench.link.process.connect_logger();
    // The connection is already being tried when a foreign device appears; it must neither disturb
    // the attempt nor be opened, as the last check of the open cables confirms.
    bench.usb_driver.plug_in("Some other device");
    bench.run_until_idle();
    EXPECT_EQ(bench.link.logger.connection_status(), ConnectionStatus::connected);
    bench.usb_driver.fail_next("queue_status", UsbStatus::eeprom_write_failed);
    bench.clock.advance(200ms);
    EXPECT_THAT(bench.prompter.texts(), ElementsAre("EEPROM_WRITE_FAILED  Buffer"));
    bench.usb_driver.unplug("QPN3USB");
    EXPECT_EQ(bench.status_text(), "USB Cable Unplugged - USB Disconnect");
    // A cable of another description is accepted as well, and takes the place of the one pulled
    // out.
    bench.usb_driver.plug_in("QPN-VKS-USB 2");
    EXPECT_EQ(bench.status_text(), "USB Cable Found - USB Initialisation OK");
    EXPECT_EQ(bench.usb_driver.open_cables(), QStringList{"QPN-VKS-USB 2"});
}

TEST_F(Connected, FramingPassesOverWhatIsNoReply) {
    // Put together the pieces read x$PS\n$ET\r: the x and the unfinished $PS are dropped, and $ET
    // is recognised although it came in three deliveries.
    for (const char* bytes : {"x$PS\n$E", "T", "\r"})
        serial.deliver(bytes);
    EXPECT_EQ(status_text(), "Event Executed OK");
    // Bare line ends, an unknown reply, and an $AK followed by three bytes where ten are awaited.
    // The 6 s after each let a timeout run out before the next bytes come, which would otherwise
    // be counted into the same reply.
    for (const char* bytes : {"\r\n\r\n", "$XY\r", "$AK\rabc"}) {
        serial.deliver(bytes);
        clock.advance(6s);
    }
    EXPECT_THAT(prompter.texts(), ElementsAre("Received String = 13...10...13...10...", "Reply XY not understood",
                                              "Timeout waiting for 10\n3 in buffer", "Too few bytes"));
    EXPECT_EQ(status_text(), "Bad CRC from $AK");
}

TEST_F(Connected, ABoxThatComesWhileAnotherIsOpenIsShownAfterIt) {
    const std::vector<std::pair<const char*, QStringList>> cases{
        {"$XY\r", {"Reply XY not understood", "Received String = 13...10...13...10..."}},
        {"$AK\rabc",
         {"Timeout waiting for 10\n3 in buffer", "Too few bytes", "Received String = 13...10...13...10..."}},
    };
    for (const auto& [bytes, boxes] : cases) {
        // Emptied for each case, because the hook below goes by the number of boxes shown.
        prompter.shown.clear();
        // Noise arrives while the first box is open, with a second box still to come in the timeout case.
        prompter.while_showing = [&](const Prompt&) {
            // The open box is already counted, so the noise comes with the first box alone.
            // Without the condition the box for the noise would bring more noise, and so on
            // without end.
            if (prompter.shown.size() == 1)
                serial.deliver("\r\n\r\n");
        };
        serial.deliver(bytes);
        clock.advance(6s);
        prompter.while_showing = {};
        EXPECT_EQ(prompter.texts(), boxes) << bytes;
    }
}

TEST_F(Connected, CommandsAndPagesHaveTheirWorkedBytes) {
    serial.written.clear();
    link.commands.Hibernate_logger();
    link.commands.Packet_size(2048);
    link.commands.Cal_point(1, 1, 0);
    link.commands.Change_Baud(4800);
    // Four calls give three writes: Change_Baud(4800) sends nothing. The numbers go low byte first
    // and a two-byte CRC ends each payload: 2048 is 0x0800, sent as 00 08 and followed by 00 76.
    EXPECT_THAT(serial.written,
                ElementsAre(QByteArray::fromHex("2453544152540D00BF40"), "$PAKSZ\r" + QByteArray::fromHex("00080076"),
                            QByteArray::fromHex("2443414C50540D0101000000003C0A")));
    run_until_idle();

    link.process.write_pages([](RecordSet& set) { set.white = {"0123", "+44 7", "+123456789012345678"}; }, {9});
    run_until_idle();
    // Each number has 19 bytes. 0123, without a plus, leaves its field at zero; the space in +44 7
    // becomes a zero byte, and 5 + 14 bytes fill the field; the third number fits exactly. With
    // the 133 zeros that makes 190 bytes, or ten fields. The literal is split before the 7, which
    // would otherwise be read as part of the octal escape.
    EXPECT_EQ(logger.configuration().page(9), QByteArray(19, 0) +
                                                  QByteArray("+44\0"
                                                             "7",
                                                             5) +
                                                  QByteArray(14, 0) + "+123456789012345678" + QByteArray(133, 0) +
                                                  QByteArray("\1\0", 2));
    // 0.29 is stored in hundredths, as 29 or 0x1d, low byte first. In floating point 0.29 * 100
    // falls just below 29, so cutting off instead of rounding would give 1c.
    EXPECT_EQ(write_channel_page(16, {.powerup = 0.29}).sliced(44, 18).toHex(), "1d00"
                                                                                "2020202020"
                                                                                "000000"
                                                                                "5a5a5a5a5a5a5a5a");
    RecordSet set;
    // The bytes 7, 5 and 9 at offset 100 must not come through as they stand: the three fields
    // read 1, 1 and 3.
    read_page(2, QByteArray(100, ' ') + "\7\5\x09", set);
    EXPECT_EQ(std::tuple(set.lcd_p_u, set.lcd_f_u, set.lcd_v_c), std::tuple(1, 1, 3));
}

TEST_F(Connected, AStartBeginsANewTripAndKeepsTheOldOne) {
    const RecordSet old_trip = link.logger.record();
    // Far from the present, so that the closeness checked below can come only from the start
    // setting the logger's time.
    logger.set_time(LoggerTime{5});
    start();
    EXPECT_EQ(heard(), QString("HELLO START1 START4 DATET PINF1 PINF2 PINF3 %1 START2").arg(channel_pages));
    EXPECT_EQ(status_text(), "Logger type 1  Serial Number 1000001 Started OK");
    EXPECT_NEAR(logger.time() - clock.now(), 0, 1);
    link.process.disconnect_logger();
    EXPECT_EQ(tables->record_sets.find_trip({1, "1000001", 2}).value().descript, "PV6_SN1000001_Trip2_North");
    // The old trip is found by the sync kept from before the start, and still has its 40 samples.
    tables->datasets.choose(old_trip.sync);
    EXPECT_EQ(tables->view.rows()->size(), 40U);

    connect_logger();
    link.trips.start_event_only(link.logger.record());
    run_until_idle();
    // A start for events alone uses up a trip number too, but leaves the logger stopped.
    EXPECT_EQ(std::tuple(logger_trips(), logger.status()), std::tuple(3, sim::Status::stopped));
    EXPECT_EQ(status_text(), "Logger type 1  Serial Number 1000001 Started (Event Only) OK");
}

TEST_F(Connected, AStartThatBreaksOffSaysSoAndCanBeTriedAgain) {
    for (const auto& [fault, command] : {std::pair{Fault::silence, "PINF1"}, {Fault::error_reply, "PCHSU"}}) {
        const int trips = logger_trips();
        logger.faults.at_command(fault, command);
        start();
        // Taking the prompts out puts the next round's first one at index 0 again; at() throws if
        // the failure brought no prompt.
        EXPECT_EQ(std::exchange(prompter.shown, {}).at(0).title, "Logger NOT Started");
        EXPECT_EQ(wait, WaitText::none);
        logger.faults.clear();
        start();
        // Two starts, but one new trip: the attempt that broke off must not use up a number, in
        // the logger or in the program's record.
        EXPECT_EQ(std::tuple(logger_trips(), link.logger.record().trips), std::tuple(trips + 1, trips + 1));
    }
}

// PINF2 is answered too late and sent again, so one answer too many is on its way when PINF3 goes
// out and is lost. Were that answer taken for PINF3's, the start would go on with a page that the
// logger never got; the second PINF3 shows that it was not.
TEST_F(Connected, ALateAnswerCannotStandInForALostCommand) {
    logger.faults.at_command(Fault::late_reply, "PINF2");
    logger.faults.at_command(Fault::lost_command, "PINF3");
    start();
    EXPECT_THAT(heard(), HasText("PINF2 PINF2 PINF3 PINF3 PCHSU1"));
}

TEST_F(Connected, ATripNumberThatHasSamplesIsNotUsedAgain) {
    // The logger is at trip 1, so 2 would be next; samples stored under 2 make the start go on to
    // 3.
    add_dataset(logger_trip(2), sample_rows(5));
    start();
    EXPECT_EQ(logger_trips(), 3);
}

TEST_F(Connected, AnotherLoggerIsNeitherReadNorWritten) {
    const std::vector<std::function<void()>> actions{[&] { link.process.refresh_num_sams(); }, [&] { start(); },
                                                     [&] { link.trips.new_location("South", ""); }};
    for (const auto& action : actions) {
        logger.configuration().set_identity({});
        connect_logger();
        const std::vector<RecordSet> before = tables->record_sets.all();
        // The logger is exchanged behind the program's back, after a good connection and after the
        // copy of the record sets was taken.
        logger.configuration().set_identity({1, "2000002", 1});
        action();
        run_until_idle();
        // Once the exchange is noticed, further actions are refused before anything is sent, so
        // the single HELLO that found it is all the new logger hears.
        EXPECT_FALSE(link.download.update() || link.process.write_new_user("x"));
        EXPECT_EQ(heard(), "HELLO");
        EXPECT_EQ(status_text(), "Logger has been changed without Disconnect/Reconnect");
        EXPECT_TRUE(tables->record_sets.all() == before);
    }
}

TEST_F(Connected, AChangedChannelSetUpAndItsStartMakeOneTrip) {
    // The callback runs when the logger has been stopped and prepared. The first write in it
    // occupies the link, which is why the second is turned down.
    ASSERT_TRUE(link.trips.ok_to_start() && link.trips.Ready_To_Start([&] {
        EXPECT_TRUE(link.process.refresh_channels());
        EXPECT_FALSE(link.process.write_new_user("busy"));
    }));
    run_until_idle();
    EXPECT_EQ(heard(), QString("HELLO GSTAT START0 START4 %1 PINF3").arg(channel_pages));
    link.trips.ok_to_start();
    // The logger is prepared already, so the second ok_to_start() asks nothing: the one prompt is
    // still the first call's.
    EXPECT_EQ(prompter.shown.size(), 1U);
    start();
    EXPECT_THAT(heard(), HasText("HELLO START4 START4 DATET"));
    // The set-up and the start share trip 2; a number taken by each would give 3.
    EXPECT_EQ(logger_trips(), 2);
}

TEST(Trips, WhatWipesTheLoggerWarnsFirstOfSamplesThatWereNeverDownloaded) {
    struct Wipe {
        std::function<bool(LinkBench&)> run;
        /// A changed channel set-up asks its own question first.
        std::deque<bool> answers_before;
        const char* question;
        const char* first_commands;
    };
    const std::vector<Wipe> wipes{
        {[](LinkBench& bench) {
             // The question waits for the logger's count.
             bool prepared = false;
             // The callback sets prepared from within the conversation, so the link has to be idle
             // again before the value is returned; the callback also holds a reference to this
             // local.
             if (bench.link.trips.ok_to_start() && bench.link.trips.Ready_To_Start([&] { prepared = true; }))
                 bench.run_until_idle();
             return prepared;
         },
         {true},
         "Do you want to Stop the Logger and Setup its Channels ?\n\nClick OK to Stop the Logger and Setup the "
         "Channels",
         "HELLO GSTAT START0 START4"},
        {[](LinkBench& bench) { return bench.link.trips.clone_logger(saved_template(bench)); },
         {},
         "Setup the Connected Logger",
         "HELLO START0"},
        {[](LinkBench& bench) { return bench.link.trips.copy_logger(saved_template(bench)); },
         {},
         "Setup the Connected Logger",
         "HELLO START0"},
    };
    for (const Wipe& wipe : wipes)
        for (const bool agreed : {false, true}) {
            // A fresh bench for each of the six runs, since agreeing wipes the samples and changes
            // the tables.
            LinkBench bench;
            bench.logger.fill(200);
            bench.connect_logger();
            const std::vector<RecordSet> before = bench.tables->record_sets.all();
            // Answers are used from the front, so those to an earlier question go in before the
            // answer to the warning.
            bench.prompter.answers = wipe.answers_before;
            bench.prompter.answers.push_back(agreed);
            EXPECT_EQ(wipe.run(bench), agreed) << wipe.question;
            bench.clock.advance(2s);
            bench.run_until_idle();
            EXPECT_EQ(bench.prompter.last().title, "Some data not downloaded - Warning");
            EXPECT_THAT(bench.prompter.last().text,
                        HasText("There are 200 samples in the Logger \nThere are only 0 samples in the Dataset "));
            EXPECT_THAT(bench.prompter.last().text, HasText(wipe.question));
            // None of them starts the logger, and none may say that OK does.
            EXPECT_THAT(bench.prompter.last().text, testing::Not(HasText("START")));
            // A refusal must change nothing: the wiping commands are not sent, the 200 samples
            // stay in the logger and the record sets are as before.
            EXPECT_EQ(bench.heard().startsWith(wipe.first_commands), agreed) << wipe.question;
            EXPECT_EQ(bench.logger.samples().size(), agreed ? 0U : 200U) << wipe.question;
            EXPECT_EQ(bench.tables->record_sets.all() == before, !agreed) << wipe.question;
        }
}

TEST_F(Connected, ATemplateKeepsTheLoggersIdentityAndCalibration) {
    Template source{logger_trip(9, "South", "9999999")};
    // Two values that the logger does not share, to tell what a template may overwrite: the gain
    // of 3 must be ignored, the scale gain of 0.5 taken over.
    source.channel(2).gain = 3;
    source.channel(2).sgain = 0.5;
    source = *tables->templates.find(*tables->templates.add(source));
    const double gain = link.logger.record().channel(2).gain;
    ASSERT_TRUE(link.trips.clone_logger(source));
    run_until_idle();
    EXPECT_EQ(heard(),
              QString("HELLO START0 DATET START4 PINF1 PINF2 PINF3 PINF4 PINF5 PINF6 PINF7 PINF8 %1 HELLO GSTAT GREAL")
                  .arg(channel_pages));
    EXPECT_EQ(logger.configuration().identity(), (sim::Identity{1, "1000001", 2}));
    EXPECT_EQ(std::tuple(logger.configuration().channel(2).gain, logger.configuration().channel(2).scale_gain),
              std::tuple(gain, 0.5));
    // Cloning has moved the logger to trip 2 already, and the start keeps that number while using
    // the template's location.
    start();
    EXPECT_EQ(link.logger.record().descript, "PV6_SN1000001_Trip2_South");

    // The connected logger is of type 1, and a template of another type is refused.
    source.logtype = 3;
    EXPECT_FALSE(link.trips.copy_logger(source));
    EXPECT_EQ(prompter.last().title, "Operation could not be performed");
}

TEST_F(Connected, ANewLocationIsSavedAsATemplateAndWrittenIntoTheLogger) {
    ASSERT_TRUE(link.trips.new_location("South", "By the pump house"));
    run_until_idle();
    const std::vector<Template>& templates = tables->templates.all();
    ASSERT_EQ(templates.size(), 1U);
    EXPECT_EQ(std::tuple(templates[0].is_loc, templates[0].location.text(), templates[0].user.text()),
              std::tuple(true, "South", "By the pump house"));
    EXPECT_EQ(logger.configuration().page(2).mid(80, 5), "South");
    // The new location is a new trip on both sides before any start.
    EXPECT_EQ(std::tuple(logger_trips(), link.logger.record().trips, link.logger.record().location.text()),
              std::tuple(2, 2, "South"));
    EXPECT_TRUE(link.logger.logger_ready_to_start);
    // The prepared record set is the one that the start takes, without another trip.
    start();
    EXPECT_EQ(std::tuple(logger_trips(), link.logger.record().descript), std::tuple(2, "PV6_SN1000001_Trip2_South"));
}

TEST_F(Connected, ZeroingReadsTheNewOffsetBackAndTheFtpPagesFollowEachOther) {
    // With the input held at 40, zeroing must give an offset of -40. The record learns it from the
    // GCHSU1 read that follows the calibration.
    logger.hold_input(1, 40);
    link.process.zero_pressure();
    run_until_idle();
    EXPECT_EQ(link.logger.record().channel(1).offset, -40);
    link.process.update_page_6_7();
    run_until_idle();
    EXPECT_EQ(heard(), "CALPT CALWR GCHSU1 PINF6 PINF7");
}

TEST_F(Connected, ABaudChangeWhoseCheckFailsGoesBack) {
    link.process.change_baud(7);
    run_until_idle();
    EXPECT_EQ(std::tuple(logger.baud_rate(), serial.settings.text()), std::tuple(115200, "115200,n,8,2"));
    // Planted after the first change has succeeded, so it hits the HELLO that checks the second
    // one.
    logger.faults.at_command(Fault::silence, "HELLO");
    link.process.change_baud(3);
    run_until_idle();
    EXPECT_EQ(status_text(), "Change Baud Rate Failed, Local baud has not been changed");
    // Both the stored option and the open line stay at code 7, 115200, the last rate that worked.
    EXPECT_EQ(std::tuple(tables->options.get().baud, serial.settings.baud), std::tuple(7, 115200));
}

} // namespace
} // namespace varo
