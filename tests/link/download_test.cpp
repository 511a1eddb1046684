/*
 * Runs downloads end to end between the link code and a simulated logger, then checks the record
 * decoder on byte images built by hand. A test fills the logger, sets faults that strike chosen or
 * random packets, starts a download and lets simulated time pass until the link is idle. What was
 * stored is then compared with what the logger holds, and the commands heard and status texts show
 * how it got there. The recurring rule is that a download either stores every sample or leaves the
 * earlier dataset as it was. One test uses a pseudo terminal and real time instead, so its waits
 * have a time limit.
 */
#include "codec/crc.h"
#include "link/download/decoder.h"
#include "platform/files.h"
#include "platform/serial_port.h"
#include "records/datasets/dataset_file.h"
#include "sim/pseudo_terminal.h"
#include "support/file_size_limit.h"
#include "support/link_bench.h"
#include "support/printers.h"

#include <QTest>

namespace varo {
namespace {

using sim::Fault;

// A bench whose logger already holds samples and is connected when a test body starts. Samples
// logged later have to go through log_more(), or the link still works from the count it read
// before.
struct Bench : LinkBench {
    explicit Bench(int samples, LinkType type = LinkType::rs232, int baud_code = 7) : LinkBench({}, type, baud_code) {
        logger.fill(samples, sim::all_types * 5);
        connect_logger();
    }

    // With 0 this logs nothing and is just a way to make the link read the logger's state again,
    // as after its memory has been zeroed or a failed download has been waited out.
    void log_more(int samples) {
        logger.log_more(samples);
        link.process.refresh_num_sams();
        run_until_idle();
    }

    // The comparison is of whole vectors, so a missing, extra, repeated or misplaced sample fails
    // it. Event values are taken out of the logger's side before comparing.
    bool has_every_sample() { return stored_samples() == without_event_values(logger.samples()); }

    // Empty unless a case sets it in the middle of a download. As a member of the derived struct
    // it is destroyed before the LinkBench base, so the limit does not outlive the bench.
    std::optional<FileSizeLimit> full_disk;
};

TEST(Download, StoresSavesAndJoinsThenFetchesOnlyWhatIsNew) {
    Bench bench{330};
    ASSERT_TRUE(bench.download());
    // The 330 samples fill five packets: GDATA brings the first and four NEXTP the others. That is
    // why the raw log is compared with 5 * 2048 = 10240 bytes of memory.
    EXPECT_EQ(bench.heard(), "PAKSZ GDATA NEXTP NEXTP NEXTP NEXTP");
    EXPECT_TRUE(bench.has_every_sample());
    EXPECT_EQ(read_file(bench.folder.filePath("raw.log")), bench.logger.memory().read(0, 5 * 2048));
    EXPECT_TRUE(bench.status_history.contains("Sample 1 to 330      0 Missing      0 Duplicates"));
    EXPECT_EQ(bench.status_text(), "Location Dataset North Updated");
    EXPECT_EQ(bench.tables->options.data_folder().entryList(QDir::Files).size(), 2);
    EXPECT_EQ(bench.tables->view.key(), bench.link.logger.key());
    EXPECT_EQ(bench.tables->record_sets.active()->sync, bench.link.logger.key());

    bench.log_more(10);
    bench.tables->locations.varo2_loc_join("North");
    // The commands heard so far, among them those of the count refresh, are dropped here, so that
    // the next check sees the download alone. It needs one GDATA for the ten new samples and does
    // not ask for the packet size again.
    bench.heard();
    ASSERT_TRUE(bench.download());
    EXPECT_EQ(bench.heard(), "GDATA");
    EXPECT_TRUE(bench.has_every_sample());
    bench.download();
    EXPECT_EQ(bench.status_text(), "No new samples found");
}

TEST(Download, KeepsEverySampleWhateverStrikesAPacket) {
    for (const LinkType type : {LinkType::rs232, LinkType::usb}) {
        Bench bench{type == LinkType::usb ? 80 : 330, type};
        for (const Fault fault : {Fault::bad_crc, Fault::bad_header, Fault::cut_reply, Fault::lost_reply,
                                  Fault::lost_command, Fault::late_reply})
            for (const int packet : {0, 2, 4})
                for (const int times : {1, 2}) {
                    // Without its stored file the logger counts as not yet downloaded. Otherwise
                    // an update would find nothing new after the first round and the fault would
                    // have no packet to strike.
                    QFile::remove(bench.tables->datasets.path_of(bench.link.logger.record()));
                    bench.logger.faults.at_packet(fault, packet, times);
                    EXPECT_TRUE(bench.download() && bench.has_every_sample())
                        << fault << " at " << packet << " x" << times;
                    // Gives a reply that was held back time to arrive before the next fault is set
                    // up.
                    bench.clock.advance(10s);
                }
    }
}

// Each of the 300 downloads, 100 on each of three links, may succeed or fail, but not end in
// between: success means every sample, failure means the stored samples are those from before and
// the status says why.
TEST(Download, OnARandomlyBadLineEndsWithEverySampleOrAReportedFailure) {
    int failures = 0;
    for (const LinkType type : {LinkType::rs232, LinkType::usb, LinkType::gsm_modem}) {
        Bench bench{50, type};
        bench.link.process.write_new_location("");
        bench.run_until_idle();
        bench.download();
        const std::vector<sim::Sample> before = bench.stored_samples();
        const QString path = bench.tables->datasets.path_of(bench.link.logger.record());
        // The file is kept as bytes and put back before every seed, so each seed has the same 50
        // stored samples and the same 600 or 150 new ones to fetch, whatever the seed before it
        // did.
        const QByteArray table = read_file(path);
        bench.log_more(type == LinkType::rs232 ? 600 : 150);
        for (unsigned seed = 0; seed < 100; ++seed) {
            replace_file(path, table);
            // No seed may start with the packet size that an earlier one left behind.
            bench.link.logger.local_packet_size = 0;
            // The factor is 1.1, 2.0, 2.9 or 3.8 reply times for seeds 0 to 3 and then repeats.
            // Odd seeds have the lower fault rate, so 0.2 goes with 2.0 and 3.8, and 0.5 with 1.1
            // and 2.9.
            bench.logger.faults.lateness = bench.link.exchange.reply_time() * (11 + seed % 4 * 9) / 10;
            bench.logger.faults.at_random(seed, seed % 2 ? 0.2 : 0.5);
            const bool stored = bench.download();
            failures += !stored;
            EXPECT_TRUE(stored ? bench.has_every_sample() : bench.stored_samples() == before) << "seed " << seed;
            if (!stored) {
                EXPECT_THAT(bench.status_text(), testing::AnyOf(HasText("No Reply to  $"), HasText("Terminated")))
                    << "seed " << seed;
            }
            EXPECT_EQ(bench.wait, WaitText::none);
            // What is still on the line meets the next download, unless the cable has been given up on.
            bench.logger.faults.clear();
            if (!stored) {
                bench.clock.advance(200s);
                bench.log_more(0);
            }
        }
    }
    // Some downloads have to fail, or the failure branch was not tested at all, and fewer than
    // half of the 300 may, or the retries are achieving too little.
    EXPECT_TRUE(failures > 0 && failures < 150) << failures;
}

TEST(Download, ASlowLineAndALostPacketSizeAreNoFaults) {
    Bench bench{100, LinkType::rs232, 1};
    bench.logger.faults.at_command(Fault::lost_command, "PAKSZ");
    EXPECT_TRUE(bench.download() && bench.has_every_sample());
    // Starting the logger comes before the history is searched, so its commands are held to the
    // same rule: no retry may be reported.
    EXPECT_TRUE(bench.link.trips.startlogger(bench.link.logger.record()));
    bench.run_until_idle();
    EXPECT_THAT(bench.status_history.filter("Retry"), testing::IsEmpty());
}

// Every case starts with 300 stored samples and 320 in the logger. The trouble comes after
// all_data() has begun, and both the file and the rows on view must still have 300 afterwards.
TEST(Download, WhenItCannotFinishTheStoredDatasetStays) {
    const std::vector<std::pair<std::function<void(Bench&)>, const char*>> cases{
        {[](Bench& bench) { bench.link.download.stop(); }, "Download Terminated"},
        {[](Bench& bench) {
             bench.serial.unplug();
             bench.clock.advance(10s);
             bench.link.download.stop();
         },
         "Download Terminated"},
        {[](Bench& bench) { bench.logger.faults.at_packet(Fault::error_reply, 1); }, "Logger refused $NEXTP"},
        {[](Bench& bench) { bench.serial.deliver("$OK\r"); }, "$OK received when not expected"},
        {[](Bench& bench) { bench.logger.memory().write(0, QByteArray("\xAA\x55").repeated(6000)); },
         "No good samples"},
        {[](Bench& bench) {
             // The limit is the size of the present file with its 300 rows, so the download itself
             // succeeds and only the writing of the larger table fails.
             bench.full_disk.emplace(QFileInfo(bench.tables->datasets.path_of(bench.link.logger.record())).size());
         },
         "NOT been stored"},
    };
    for (const auto& [trouble, text] : cases) {
        Bench bench{300};
        bench.download();
        bench.log_more(20);
        bench.link.download.all_data();
        trouble(bench);
        bench.run_until_idle();
        EXPECT_THAT(bench.status_text(), HasText(text));
        EXPECT_EQ(bench.stored_samples().size(), 300U) << text;
        EXPECT_EQ(bench.tables->view.rows()->size(), 300U);
        EXPECT_EQ(bench.wait, WaitText::none);
    }
}

TEST(Download, ADamagedPacketIsAskedForAgainUntilItComesIntactOrTheUserStops) {
    // The first packet is asked for again with GDATA, a later one with PREVP. Packets are numbered
    // from 0 in the fault and from 1 in the status, so packet 2 shows as 3 / 6.
    for (const auto& [packet, again, progress] : {std::tuple{0, "GDATA", "1 / 6"}, {2, "PREVP", "3 / 6"}}) {
        Bench bench{300};
        bench.download();
        bench.log_more(20);
        bench.heard();
        // Far more bad replies in a row than the resends of a command that is not answered.
        bench.logger.faults.at_packet(Fault::bad_crc, packet, 12);
        EXPECT_TRUE(bench.link.download.all_data());
        bench.run_until_idle();
        EXPECT_TRUE(bench.has_every_sample()) << again;
        // Twelve bad replies cause twelve repeats. For packet 0 the first request is a GDATA as
        // well, which makes 13; for packet 2 each PREVP is a repeat, which makes 12.
        EXPECT_EQ(bench.heard().count(again), packet == 0 ? 13 : 12);
        EXPECT_THAT(bench.status_history.filter(progress).join('|'),
                    testing::AllOf(HasText("Asked again after 1 Bad CRC"), HasText("Asked again after 12 Bad CRC")));
        EXPECT_THAT(bench.status_history.filter("Asked again after 13"), testing::IsEmpty());

        // A packet that never comes good holds the download until the user stops it, and nothing changes.
        bench.logger.faults.at_packet(Fault::bad_crc, packet, 1000000);
        bool ended = false;
        // Starts as true so that only the signal can make it false; a download that ended without
        // reporting its outcome would fail the check below.
        bool stored = true;
        // The connection lasts as long as this object. It is declared after the variables that the
        // lambda refers to, so it is destroyed before them and the lambda cannot run on dead
        // variables.
        const QObject watcher;
        QObject::connect(&bench.link.download, &Download::ended, &watcher, [&](bool outcome) {
            ended = true;
            stored = outcome;
        });
        EXPECT_TRUE(bench.link.download.all_data());
        // The ten hours are simulated time. Reaching 200 repeats shows that bad replies do not use
        // up a limit the way missing replies do.
        EXPECT_TRUE(bench.clock.advance_until([&] { return bench.link.packet_reader.repeats() == 200; }, 10h));
        EXPECT_THAT(bench.status_text(), HasText(QString(progress) + "  PktSz =2048"));
        EXPECT_THAT(bench.status_text(), HasText("Asked again after 200 Bad CRC"));
        bench.link.download.stop();
        bench.run_until_idle();
        EXPECT_TRUE(ended && !stored);
        EXPECT_EQ(bench.status_text(), "Download Terminated");
        EXPECT_EQ(bench.stored_samples().size(), 320U);
        EXPECT_EQ(bench.wait, WaitText::none);
    }
}

TEST(Download, AMemoryThatRepeatsItselfIsReadWholeOnceTheLineHasSettled) {
    Bench bench{300};
    // The pattern is the mark that starts a record, with no record behind it. It covers 12000
    // bytes, so the first five packets of 2048 bytes are identical and their content cannot tell a
    // packet sent again from the next one.
    bench.logger.memory().write(0, QByteArray("\xAA\x55").repeated(6000));
    // A packet that never comes leaves it open whether a late one is still on its way.
    bench.logger.faults.at_packet(Fault::lost_reply, 1);
    bench.link.download.all_data();
    bench.finish_download();
    EXPECT_THAT(bench.status_history.filter("No Reply to  $GDATA"), testing::Not(testing::IsEmpty()));
    // After this pause no late packet can be expected any more, so identical packets are accepted
    // as successive ones. The whole memory is read, and the result is about its content instead of
    // a missing reply.
    bench.clock.advance(2min);
    bench.link.download.all_data();
    bench.run_until_idle();
    EXPECT_EQ(bench.status_text(), "No good samples found - The Dataset has not been changed");
}

TEST(Download, APacketAnsweredOnlyAfterTheLastResendHasGoneUnansweredContinuesIt) {
    Bench bench{330};
    // Packet 3 is asked for four times in vain, and the answer to the last time comes after the give-up.
    bench.logger.faults.at_packet(Fault::lost_reply, 2, 3);
    bench.logger.faults.at_packet(Fault::late_reply, 5);
    bench.logger.faults.lateness = bench.link.exchange.reply_time() + 400ms;
    bool stored = false;
    const QObject watcher;
    QObject::connect(&bench.link.download, &Download::ended, &watcher, [&](bool outcome) { stored = outcome; });
    ASSERT_TRUE(bench.link.download.update());
    ASSERT_TRUE(bench.clock.advance_until([&] { return bench.has_given_up(); }));
    EXPECT_EQ(bench.status_text(), "No Reply to  $GDATA  After 1 Try and 3 Retries with timeout of 1.00 Secs");
    // Giving up on the resends does not yet end the download: it stays open for an answer under
    // way. When that comes, two more NEXTP fetch the remaining packets.
    EXPECT_EQ(bench.wait, WaitText::downloading);
    bench.run_until_idle();
    EXPECT_TRUE(stored && bench.has_every_sample());
    EXPECT_EQ(bench.heard(), "PAKSZ GDATA NEXTP NEXTP GDATA GDATA GDATA NEXTP NEXTP");

    // With no answer on its way, Stop ends it at once.
    bench.log_more(10);
    bench.heard();
    bench.logger.faults.at_reply(Fault::silence);
    ASSERT_TRUE(bench.link.download.update());
    ASSERT_TRUE(bench.clock.advance_until([&] { return bench.has_given_up(); }));
    bench.link.download.stop();
    // Checked without letting any time pass, since stop() has to finish within the call. The ten
    // new samples are not stored, so 330 remain.
    EXPECT_FALSE(bench.link.process.is_busy());
    EXPECT_EQ(bench.status_text(), "Download Terminated");
    EXPECT_EQ(bench.wait, WaitText::none);
    EXPECT_EQ(bench.stored_samples().size(), 330U);
}

TEST(Download, ADownloadBegunAgainTakesNoLateAnswerToTheOneGivenUp) {
    const std::vector<std::pair<const char*, std::function<void(Bench&)>>> ways{
        {"Stop", [](Bench& bench) { bench.link.download.stop(); }},
        {"DisConnect and Connect",
         [](Bench& bench) {
             // A failed ASSERT inside these lambdas returns from the lambda only, and the test
             // goes on after it.
             bench.link.process.disconnect_logger();
             bench.link.process.connect_logger();
             // A logger that answers in turn answers HELLO only after the packets.
             ASSERT_TRUE(bench.clock.advance_until([&] {
                 return bench.link.logger.connection_status() == ConnectionStatus::connected &&
                        !bench.link.process.is_busy();
             }));
         }},
        {"DisConnect, and Connect as the late answers come",
         [](Bench& bench) {
             bench.link.process.disconnect_logger();
             bool arriving = false;
             const QObject watcher;
             // Marks the moment when bytes of the late answers begin to come in, so that the
             // connect command goes out in the midst of them.
             QObject::connect(&bench.link.line, &Line::received, &watcher, [&] { arriving = true; });
             ASSERT_TRUE(bench.clock.advance_until([&] { return arriving; }));
             bench.link.process.connect_logger();
             ASSERT_TRUE(bench.clock.advance_until([&] {
                 return bench.link.logger.connection_status() == ConnectionStatus::connected &&
                        !bench.link.process.is_busy();
             }));
             // The answers that were cut into are no noise to tell of.
             EXPECT_THAT(bench.prompter.texts(), testing::IsEmpty());
         }},
    };
    for (const LinkType type : {LinkType::rs232, LinkType::gsm_modem})
        for (const auto& [way, give_up] : ways) {
            // At 19200 baud a packet takes longer on the wire than the wait for it, so that the answers to the
            // resends come back to back. They come byte by byte, as on a real line.
            Bench bench{type == LinkType::rs232 ? 330 : 60, type, 4};
            bench.logger.set_paced(true);
            // Every request for the third packet is answered, but only long after the last resend.
            bench.logger.faults.at_packet(Fault::late_reply, 2, 4);
            // The four late answers are those to the first request and its three resends. At
            // twenty reply times all of them are still outstanding when the download is given up.
            bench.logger.faults.lateness = bench.link.exchange.reply_time() * 20;
            ASSERT_TRUE(bench.link.download.update());
            ASSERT_TRUE(bench.clock.advance_until([&] { return bench.has_given_up(); }));
            give_up(bench);
            bool stored = false;
            const QObject watcher;
            QObject::connect(&bench.link.download, &Download::ended, &watcher, [&](bool outcome) { stored = outcome; });
            // The new download waits for as long as the logger takes to answer what was asked before.
            ASSERT_TRUE(bench.link.download.update()) << way;
            bench.run_until_idle();
            EXPECT_TRUE(stored) << way;
            EXPECT_TRUE(bench.has_every_sample()) << way << " on link " << static_cast<int>(type);
            EXPECT_EQ(bench.status_text(), "Location Dataset North Updated") << way;
        }
}

TEST(Download, AnUpdateFetchesWhatAPartialDownloadLeftOut) {
    Bench bench{400};
    for (const int first : {0, 2}) {
        // One packet is fetched, from the start or from the third on. It replaces the stored table
        // and is not joined to it: in the second round all 400 samples were stored before, and
        // fewer than 80 are left. The update must then also fetch what lies before that packet.
        bench.link.download.packets(first, 1);
        bench.run_until_idle();
        EXPECT_LT(bench.stored_samples().size(), 80U);
        EXPECT_TRUE(bench.download() && bench.has_every_sample()) << first;
    }
}

TEST(Download, TheLastRowCarriesThePointerAlsoWhenItIsACopy) {
    Bench bench{30};
    bench.download();
    // As if the last download had not noted where it ended: the next reads everything again.
    const QString path = bench.tables->datasets.path_of(bench.link.logger.record());
    Dataset rows = read_dataset(path);
    // The last row's timediff holds the memory pointer at which the download ended. With 0 there,
    // every record read next is a copy of a stored row, and the row that is kept must still
    // receive the pointer.
    rows.set_timediff(rows.size() - 1, 0);
    write_dataset(path, rows);
    ASSERT_TRUE(bench.download() && bench.has_every_sample());
    EXPECT_EQ(read_dataset(path).timediff().back(), bench.logger.memory().pointer());
}

TEST(Download, RecordsOfAnEarlierTripBeyondThePointerAreLeftOut) {
    Bench bench{30};
    // This is a well-formed record of 15 bytes with a valid CRC, and its number 5 lies within the
    // trip's 30 samples. Its place beyond the pointer is the one thing that rules it out.
    bench.logger.memory().write(bench.logger.memory().pointer(),
                                Add_CRC(QByteArray::fromHex("aa550f00050000000600000000")));
    EXPECT_TRUE(bench.download() && bench.has_every_sample());
}

TEST(Download, TheEndOfDataSearchRescuesAZeroedLogger) {
    for (const int samples : {70, 1000, 1026}) {
        Bench bench{samples};
        // Taken before the zeroing, so that the check does not depend on what the logger reports
        // about itself afterwards.
        const std::vector<sim::Sample> logged = without_event_values(bench.logger.samples());
        bench.logger.memory().zero();
        bench.log_more(0);
        bench.link.download.find_end_of_data();
        bench.run_until_idle();
        // The search takes eleven GDATA at all three sizes, and one more starts the download of
        // what it found.
        EXPECT_EQ(bench.heard().count("GDATA"), 11 + 1);
        EXPECT_TRUE(bench.stored_samples() == logged) << samples;
    }
}

TEST(Download, TheEndOfDataSearchTakesNoRecordFromBeyondTheEnd) {
    // An earlier trip's records lie beyond the end of the last trip, which was written over them. Its ends fall
    // where the search reads one packet more than it found, and where the records end within that packet.
    for (const int samples : {60, 204, 330, 680}) {
        // The 1400 older samples are the leftovers. After the first zero() the shorter trip is
        // logged from the start over them, so intact older records follow directly behind its end;
        // the second zero() then hides where that end is.
        Bench bench{1400};
        bench.logger.memory().zero();
        bench.logger.log_more(samples, sim::all_types * 5);
        const std::vector<sim::Sample> logged = without_event_values(bench.logger.samples());
        bench.logger.memory().zero();
        bench.log_more(0);
        bench.link.download.find_end_of_data();
        bench.run_until_idle();
        EXPECT_TRUE(bench.stored_samples() == logged) << samples << ": " << bench.stored_samples().size();
    }
}

TEST(Download, WorksThroughARealTerminal) {
    Workbench bench;
    SystemClock clock;
    sim::Logger logger(clock);
    logger.set_status(sim::Status::stopped);
    logger.set_paced(false);
    logger.fill(500, sim::all_types);
    const sim::PseudoTerminal terminal(logger);
    // The port's path is known only once the terminal exists, and the file has to be in place
    // before the settings are made from the folder.
    replace_file(bench.folder.filePath("varo2.ini"), "[serial]\nport1=" + terminal.path().toUtf8());
    const Settings settings(bench.folder);
    SerialPort port;
    sim::FakeUsbDriver usb;
    Link link(port, usb, *bench.tables, settings, clock, bench.status, bench.prompter);
    // Time is real here, so the Qt event loop has to run while waiting. Each wait gives up after
    // 60 seconds and then returns false, which fails the assertion.
    const auto idle = [&] { return QTest::qWaitFor([&] { return !link.process.is_busy(); }, 60000); };
    link.process.connect_logger();
    ASSERT_TRUE(idle() && link.download.update() && idle());
    EXPECT_TRUE(as_samples(*bench.tables->view.rows()) == without_event_values(logger.samples()));
}

// Builds a record as it lies in memory. The length counts the whole record: mark 2, length 2,
// number 4, type 1, the fixed 99 in 4 and CRC 2 make 15, so a payload of 4 bytes gives 19. Spaces
// in the hex text are skipped by fromHex and just group the values.
QByteArray record(int number, int type, const char* payload_hex = "") {
    const QByteArray payload = QByteArray::fromHex(payload_hex);
    return Add_CRC("\xAA\x55" + IntToStr2(15 + payload.size()) + IntToStr4(number) + one_byte(type) + IntToStr4(99) +
                   payload);
}

TEST(Decoder, NamesEachTypeAndPutsValuesInTheirColumns) {
    RecordSet set = logger_trip();
    set.channel(2).event = set.channel(5).event = set.channel(6).event = 1;
    // Two traps lie in the image: the payload of record 1 contains the bytes AA 55, and a false
    // start mark stands before record 2. At the end, record 14 is whole but above the highest
    // number 13, while record 13 is within it but lacks its last byte. So twelve rows are
    // expected.
    const QByteArray image = record(1, 1, "0000c03f f9021550 aa55803f") + "\xAA\x55\x04" +
                             record(2, 2, "22 0000c03f 000000c0 0102") + record(3, 3, "03010000") +
                             record(4, 4, "67010000") + record(5, 5, "0000c03f") + record(6, 6) + record(7, 7) +
                             record(8, 8, "0c0000") + record(9, 9, "700000") + record(10, 10) + record(11, 11) +
                             record(12, 12, "0400") + record(14, 6) + record(13, 6).chopped(1);
    Dataset rows;
    StatusLine status;
    get_raw_sample(image, set, {.highest_number = 13}, rows, status);
    EXPECT_EQ(QStringList(rows.type_name().begin(), rows.type_name().end()).join(u'|'),
              "|Event Profile A|Alarm 3 Set|Alarm 3 ReSet|Time Sync|Start Event|Stop Event|Output 2 On|Output 2 "
              "Off||Hibernate Event|Tamper C4 OFF");
    const auto values = [&](int row) {
        return std::tuple(rows.ch(1)[row], rows.ch(2)[row], rows.ch(5)[row], rows.ch(6)[row]);
    };
    EXPECT_EQ(values(0), std::tuple(1.5, no_value, 0, 0));
    // The payload holds the floats 1.5 and -2, which go to channels 2 and 5. Channel 6 is an event
    // channel too but got no value in this record, so it must read as no_value.
    EXPECT_EQ(values(1), std::tuple(no_value, 1.5, -2, no_value));
    // The last two payload bytes of record 2 are kept raw, and the float of the Time Sync record
    // in row 4 goes to timediff.
    EXPECT_EQ(std::tuple(rows.eventmap()[1].raw, rows.timediff()[4]), std::tuple(std::array<char, 2>{1, 2}, 1.5));
}

TEST(Decoder, TakesNoRecordOfALengthThatNoLoggerWrites) {
    const QByteArray values = QByteArray(SampleRecord::longest - SampleRecord::shortest, '\0');
    const auto with_length = [](int length, const QByteArray& rest) {
        return Add_CRC("\xAA\x55" + IntToStr2(length) + rest);
    };
    const QByteArray longest = with_length(SampleRecord::longest, IntToStr4(2) + one_byte(1) + IntToStr4(99) + values);
    // Each of the three records really has the length it states and carries a matching CRC, so
    // nothing but the length can rule out the first, one byte too short, and the last, one byte
    // too long.
    const QByteArray image =
        with_length(14, QByteArray(8, '\1')) + longest +
        with_length(SampleRecord::longest + 1, IntToStr4(3) + one_byte(1) + IntToStr4(99) + values + '\0');
    Dataset rows;
    StatusLine status;
    get_raw_sample(image, logger_trip(), {}, rows, status);
    EXPECT_THAT(rows.sam_num(), testing::ElementsAre(2));
}

TEST(Decoder, RemovesCopiesAndCountsGaps) {
    const SampleRow event{4, SampleType::stop_event};
    // Rows are copies only if number and type both agree, so the stop event and the plain sample 4
    // both stay. 4000000000 does not fit a signed 32-bit number and would sort first if it were
    // treated as one.
    const Dataset rows = remove_dups(dataset_of({{4000000000}, event, {4}, {3}, event, {3}}));
    StatusLine status;
    check_dataset(rows, status);
    EXPECT_EQ(rows_of(rows), (std::vector<SampleRow>{{3}, event, {4}, {4000000000}}));
    // Between 4 and 4000000000 lie 4000000000 - 4 - 1 = 3999999995 numbers. The one duplicate is
    // the number 4, which two rows of different type still share.
    EXPECT_EQ(status.caption(), "     Sample 3 to 4000000000      3999999995 Missing      1 Duplicates");
}

} // namespace
} // namespace varo
