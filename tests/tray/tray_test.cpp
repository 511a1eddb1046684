#include "codec/crc.h"
#include "handover/sample_table.h"
#include "platform/ftp/ftp_client.h"
#include "platform/secrets.h"
#include "sim/fake_usb_driver.h"
#include "sim/modem.h"
#include "sim/packing.h"
#include "support/fake_clock.h"
#include "support/fake_prompter.h"
#include "support/ftp_server.h"
#include "support/printers.h"
#include "support/tray_bench.h"
#include "tray/ftp_collection.h"
#include "tray/modem_cable.h"
#include "tray/modem_errors.h"
#include "tray/scanner.h"
#include "tray/sms_reception.h"
#include "tray/sms_requests.h"

#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace varo {
namespace {

const LoggerTime march = LoggerTime::of(2026, 3, 14, 9, 0, 0);

TEST(ModemErrors, GiveTheTextOfTheWholeNumber) {
    const std::pair<QByteArray, QString> cases[] = {
        {"\r\n+CMS ERROR: 304\r\n", "Invalid PDU mode parameter"},
        {"\r\n+CME ERROR: 10\r\n", "Call bared"},
        {"+CMS ERROR: 518", "Invalid parameter"},
        {"+CMS ERROR: 538", "Invalid parameter"},
        {"+CMS ERROR: 00000000038", "Network out of order"},
        {"\r\nERROR\r\n", "Unknown Error Number \r\nERROR\r\n"},
        {"AT+CMGS=\"0712\" +CMS ERROR: 38", "Unknown Error Number AT+CMGS=\"0712\" +CMS ERROR: 38"},
        {"+CMS ERROR: 99999999999999999999", "Unknown Error Number +CMS ERROR: 99999999999999999999"},
    };
    for (const auto& [reply, text] : cases)
        EXPECT_EQ(CMS_ERROR(reply), text) << reply.constData();
}

TEST(ModemSetUp, PutsTheModemIntoTextModeWithoutEcho) {
    TrayBench bench;
    EXPECT_EQ(bench.modem.commands, (std::vector<QByteArray>{"AT", "ATE0", "AT#SELINT=2", "AT#SMSMODE=1",
                                                             "AT#REGMODE=1", "AT+CMGF=1", "AT+CMEE=1", "AT+FLO=0"}));
    EXPECT_EQ(bench.usb.baud_rate(), 19200);
}

TEST(ModemSetUp, RefusesWithoutExactlyOneModem) {
    for (const int modems : {0, 2}) {
        TrayBench bench;
        bench.usb.unplug(TrayBench::modem_cable);
        for (int plugged = 0; plugged < modems; ++plugged)
            bench.usb.plug_in("VKSGSMPC", &bench.modem);
        ModemCable cable{bench.usb, bench.folder, bench.prompter};
        EXPECT_FALSE(cable.usb_startup());
        EXPECT_EQ(bench.prompter.last().title,
                  modems == 0 ? "NO USB Cell Modem found" : "More than one USB Cell Modem found");
    }
}

TEST(SmsReception, StoresDataAndDeletesEachHandledMessageByItsIndex) {
    TrayBench bench;
    const QByteArray good = sim::sample_record(41, 1, 827000000, {1.5, 2.25});
    QByteArray bad_crc = sim::sample_record(42, 1, 827000060, {1.0});
    bad_crc[bad_crc.size() - 1] = char(bad_crc.back() ^ 1);
    bench.modem.receive(sim::data_message("1000001", 26, good));
    bench.modem.receive("VARO,S,1000001,001A,1 day,2,1440,71");
    bench.modem.receive("OK");
    bench.modem.receive(sim::data_message("1000001", 26, bad_crc));
    bench.modem.receive("VARO,T,1000001,001A");
    bench.modem.receive("VARO,R,1000001,1,2,3");
    // A message that arrives while the others are handled is not taken with them.
    bench.prompter.while_showing = [&](const Prompt& prompt) {
        if (prompt.text.endsWith("SMS Processed"))
            bench.modem.receive("VARO,T,1000001,001A,late");
    };

    const qint64 scan = bench.scan_row();
    const SmsOutcome outcome = bench.reception.process_sms(scan);

    EXPECT_EQ(outcome.handled, 6);
    const std::vector<UpdateRow> rows = bench.samples();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].serial_no.text(), "1000001");
    EXPECT_EQ(rows[0].trip, 26u);
    EXPECT_EQ(rows[0].sam_num, 41u);
    EXPECT_EQ(rows[0].ud_type, "SMS");
    EXPECT_EQ(rows[0].ch[0], 1.5);
    EXPECT_EQ(rows[0].ch[1], 2.25);
    EXPECT_EQ(rows[0].ch[2], no_value);
    const std::vector<LogRow> log = bench.tables.log();
    EXPECT_EQ(log[0].comment, "Text Message to Sample Data decode Good");
    QStringList unrecognised;
    for (const LogRow& row : log)
        if (row.sms_files == LogRow::unrecognised_sms)
            unrecognised << row.comment;
    ASSERT_EQ(unrecognised.size(), 3);
    EXPECT_TRUE(unrecognised[0].endsWith("OK"));
    EXPECT_TRUE(unrecognised[2].endsWith("VARO,T,1000001,001A"));
    ASSERT_EQ(bench.modem.storage().size(), 1u);
    EXPECT_EQ(bench.modem.storage().begin()->second.text, "VARO,T,1000001,001A,late");
    EXPECT_TRUE(bench.prompter.texts().contains("Serial Number = 1000001\nTrips = 26\nLog Time = 1 day\nLog Status = "
                                                "2\nTotal Samples = 1440\nRSSI = -71"));
}

TEST(SmsReception, ReadsEveryMessageOfALongListing) {
    TrayBench bench;
    // A storage that counts from 0 gets each message deleted all the same.
    bench.modem.first_index = 0;
    for (std::uint32_t number = 1; number <= 25; ++number)
        bench.modem.receive(sim::data_message("2000002", 3, sim::sample_record(number, 1, 827000000 + number, {1})));
    bench.reception.process_sms(bench.scan_row());
    EXPECT_EQ(bench.samples().size(), 25u);
    EXPECT_TRUE(bench.modem.storage().empty());
}

TEST(SmsReception, KeepsOnlyTheValuesThatArrivedWhole) {
    TrayBench bench;
    const QByteArray record = sim::sample_record(7, 1, 827000000, {3.5, 4.5, 5.5});
    // The message stops half-way through the second value.
    bench.modem.receive(sim::data_message("1000001", 1, record.first(13 + 6)));
    bench.modem.receive("VARO,T,1000001,1," + sim::sample_record(8, 6, 827000060).toHex().toLower());
    // One that stops inside the sample's time has no sample to keep.
    bench.modem.receive(sim::data_message("1000001", 1, sim::sample_record(9, 1, 827000120, {1}).first(11)));
    bench.reception.process_sms(bench.scan_row());
    const std::vector<UpdateRow> rows = bench.samples();
    EXPECT_EQ(bench.tables.log().back().sms_files, LogRow::unrecognised_sms);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].ch[0], 3.5);
    EXPECT_EQ(rows[0].ch[1], no_value);
    EXPECT_EQ(rows[1].sam_type, 6);
    EXPECT_EQ(rows[1].ch[0], no_value);
}

TEST(SmsReception, TheListingEndsOnlyAtTheModemsFinalResult) {
    const QByteArray header = "\r\n+CMGL: 1,\"REC UNREAD\",\"+447700900001\",,\"26/03/14,10:00:00+00\"\r\n";
    // A listing is read as it comes, so each of these may be all that has arrived so far.
    const std::pair<QByteArray, bool> listings[] = {
        {"\r\nOK\r\n", true},
        {"AT+CMGL=\"ALL\"\r\r\nOK\r\n", true},
        {"\r\n+CMS ERROR: 302\r\n", true},
        {"\r\nERROR\r\n", true},
        {header + "PUMP ERROR\r\n\r\nOK\r\n", true},
        {header + "OK\r\n", false},
        {header + "ERROR\r\n", false},
        {header + "PUMP ERROR\r\n", false},
        {header + "+CMS ERROR: 38\r\n", false},
        {header + "PUMP ERROR\r\n\r\nOK", false},
    };
    for (const auto& [listing, complete] : listings)
        EXPECT_EQ(listing_is_complete(listing), complete) << listing.constData();
}

TEST(SmsReception, LeavesEverythingWhenTheStorageCannotBeCounted) {
    TrayBench bench;
    bench.modem.receive("VARO,R,1,2,3,4,5");
    bench.modem.refuse_storage_query = 310;
    const qint64 scan = bench.scan_row();
    EXPECT_EQ(bench.reception.process_sms(scan).handled, 0);
    EXPECT_EQ(bench.tables.log()[0].comment, "SMS READ FAILED SIM not inserted");
    EXPECT_EQ(bench.modem.storage().size(), 1u);
}

TEST(SmsRequests, AskOnlyTheSitesThatAreDue) {
    TrayBench bench;
    const LoggerTime now = bench.clock.now();
    bench.tables.set_sms_sites({{"North", "0712345", 1, 5, now - 600},
                                {"South", " 0798765 ", 1, 6, now - 601},
                                {"Never", "0700000", 0, 7, {}},
                                {"Weekly", "0711111", 13, 8, now - 604801}});
    bench.requests.send_sms();
    ASSERT_EQ(bench.modem.sent.size(), 2u);
    EXPECT_EQ(bench.modem.sent[0].number, "0798765");
    EXPECT_EQ(bench.modem.sent[0].text, "?T6");
    EXPECT_EQ(bench.modem.sent[1].text, "?T8");
    EXPECT_EQ(bench.tables.sms_sites()[0].last_sms, now - 600);
    EXPECT_GE(*bench.tables.sms_sites()[1].last_sms, now);
    const std::vector<LogRow> log = bench.tables.log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].sms_files, LogRow::sms_request);
    EXPECT_EQ(log[0].n_new, 6);
    EXPECT_EQ(log[0].comment, "South  0798765");
    EXPECT_FALSE(log[0].n_dup);
    // Three sites with a period pause 30 s each, then 2 s; each request adds its box and the wait for the prompt.
    EXPECT_GE(bench.clock.steady_time(), 92s);
}

TEST(SmsRequests, LogARefusalAndKeepAnUnsafeNumberFromTheModem) {
    TrayBench bench;
    bench.tables.set_sms_sites({{"Hill", "0712345", 3, 5, {}}, {"Bad", "07\"\r\nAT+CMGD=1,4", 3, 5, {}}});
    bench.modem.refuse_next_send = 38;
    EXPECT_EQ(bench.requests.request(0), RequestOutcome::refused);
    EXPECT_EQ(bench.requests.request(1), RequestOutcome::refused);
    const std::vector<LogRow> log = bench.tables.log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].comment, "Hill FAILED 0712345 Network out of order");
    EXPECT_TRUE(log[1].comment.startsWith("Bad FAILED"));
    EXPECT_EQ(
        std::ranges::count_if(bench.modem.commands, [](const QByteArray& line) { return line.startsWith("AT+CMGS"); }),
        1);
    EXPECT_FALSE(bench.tables.sms_sites()[0].last_sms);
}

TEST(SmsRequests, EndTheRoundWhenTheModemIsSilent) {
    TrayBench bench;
    bench.tables.set_sms_sites({{"A", "01", 1, 5, {}}, {"B", "02", 1, 5, {}}});
    bench.modem.silent = true;
    bench.requests.send_sms();
    EXPECT_EQ(bench.prompter.last().text, "Command Timed Out after 3 seconds. Buffer size is 0");
    EXPECT_TRUE(bench.tables.log().empty());
    EXPECT_LT(bench.clock.steady_time(), 10s);
}

TEST(FtpFiles, NamesAndRecordsAreReadAsLoggersWriteThem) {
    const std::pair<QString, std::optional<std::pair<QByteArray, std::uint32_t>>> names[] = {
        {"snABCDEFG001.qk2", std::nullopt},
        {"SNABCDEFG001X.qk2", std::pair{"ABCDEFG", 1u}},
        {"sn100000112abX.qk2", std::pair{"1000001", 12u}},
        {"SN1000001abcdX.qk2", std::pair{"1000001", 0u}},
        {"SN1000001/0001X.qk2", std::nullopt},
        {"SN1000001\r0001X.qk2", std::nullopt},
    };
    for (const auto& [name, expected] : names) {
        const auto file = logger_file_name(name);
        ASSERT_EQ(file.has_value(), expected.has_value()) << name;
        if (file) {
            EXPECT_EQ(file->serial, expected->first) << name;
            EXPECT_EQ(file->trip, expected->second) << name;
        }
    }

    const QByteArray inner = sim::sample_record(1, 1, 100, {0});
    // A marker inside a taken record starts nothing; a failed one is searched past by one byte.
    const QByteArray first = sim::sample_record(2, 1, 100, {getfloat(str4toint("\xAA\x55\x10\x00"))});
    QByteArray broken = sim::sample_record(3, 1, 160, {1});
    broken[14] = char(broken[14] ^ 0xFF);
    const QByteArray file = "junk" + first + broken.first(4) + inner + QByteArray("\xAA", 1);
    const FileRecords found = records_in_file(file);
    ASSERT_EQ(found.records.size(), 2u);
    EXPECT_EQ(found.records[0], first);
    EXPECT_EQ(found.records[1], inner);
    // The cut record and the marker's first byte at the end.
    EXPECT_EQ(found.failed, 2);

    // A file that ends inside a record, where the bytes that remain happen to pass as a CRC, gives no record.
    QByteArray cut = sim::with_crc(sim::sample_record(4, 1, 220, {1, 2, 3}).first(21));
    ASSERT_TRUE(Check_CRC(cut));
    EXPECT_TRUE(records_in_file(cut).records.empty());
    EXPECT_EQ(records_in_file(cut).failed, 1);

    // Whether the file ends inside a record that the logger was still writing.
    const QByteArray whole = sim::sample_record(5, 1, 280, {4, 5});
    QByteArray ends_in_marker_byte = sim::sample_record(6, 1, 340, {6});
    for (int attempt = 7; ends_in_marker_byte.back() != '\xAA'; ++attempt)
        ends_in_marker_byte = sim::sample_record(6, 1, 340, {float(attempt)});
    const std::pair<QByteArray, bool> endings[] = {
        {whole + whole, false},
        {whole + "\r\n", false},
        {whole + ends_in_marker_byte, false},
        {whole + broken, false},
        {whole + whole.first(whole.size() - 1), true},
        {whole + whole.first(3), true},
        {whole + whole.first(2), true},
        {whole + whole.first(1), true},
        {whole + "\r\n" + whole.first(9), true},
    };
    for (const auto& [bytes, cut_short] : endings) {
        EXPECT_EQ(records_in_file(bytes).cut_short, cut_short) << bytes.toHex().toStdString();
        EXPECT_GE(records_in_file(bytes).records.size(), 1u);
    }
}

FtpSite site_of(const SecretBox& secrets) {
    return {" 127.0.0.1 ", FtpServer::user, secrets.seal(FtpServer::password)};
}

struct FtpBench : TrayBench {
    /// The delivered rest of a file before it is deleted.
    static constexpr Milliseconds rest = 10min;

    FtpCollection collection(FtpClients& clients, int port, Milliseconds rest_for = rest) {
        return {clients, secrets, port, rest_for, tables, clock, prompter, [this](const QString& tip) { tips << tip; }};
    }
    FtpSite site() const { return site_of(secrets); }

    QStringList tips;
};

TEST(FtpCollection, TakesGoodRecordsAndDeletesOnlyFilesThatGaveSome) {
    FtpBench bench;
    FtpServer server;
    const QByteArray one = sim::sample_record(10, 1, 827000000, {7.25});
    const QByteArray two = sim::sample_record(11, 7, 827000060);
    QByteArray bad = sim::sample_record(12, 1, 827000120, {1});
    bad[15] = char(bad[15] ^ 0x10);
    server.put("SN1000001000AX.qk2", one + "\r\n" + two);
    server.put("SN1000001000BX.QK1", bad);
    server.put("SN10000010.qk2", one);
    server.put("SN1000001000CX.txt", one);
    CurlFtpClients clients(bench.clock);
    FtpCollection collection = bench.collection(clients, server.port());

    EXPECT_EQ(collection.process_ftp(bench.site()), 2);
    bench.clock.advance(FtpBench::rest);
    EXPECT_EQ(collection.process_ftp(bench.site()), 0);

    const std::vector<UpdateRow> rows = bench.samples();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].sam_num, 10u);
    EXPECT_EQ(rows[0].ch[0], 7.25);
    EXPECT_EQ(rows[0].ud_type, "FTP");
    EXPECT_EQ(QByteArrayView(rows[0].type_name.bytes()).first(one.size()), one);
    EXPECT_EQ(rows[1].sam_type, 7);
    EXPECT_EQ(server.files(), (QStringList{"SN10000010.qk2", "SN1000001000BX.QK1", "SN1000001000CX.txt"}));
    EXPECT_EQ(bench.prompter.texts(), QStringList{"CRC Failed"});
    EXPECT_EQ(bench.tips.last(), "Varo Jexor");
    EXPECT_TRUE(bench.tips.contains("Processing 2 of 3 FTP files - Please Wait"));
}

std::vector<std::uint32_t> sample_numbers(const std::vector<UpdateRow>& rows) {
    std::vector<std::uint32_t> numbers;
    for (const UpdateRow& row : rows)
        numbers.push_back(row.sam_num);
    return numbers;
}

TEST(FtpCollection, DeletesAnUploadOnlyOnceItHasRestedAndStoresEachRecordOnce) {
    std::vector<QByteArray> record;
    for (std::uint32_t number = 1504; number <= 1508; ++number)
        record.push_back(sim::sample_record(number, 1, 827000000 + 60 * number, {1.5}));
    const QByteArray all = record[0] + record[1] + record[2] + record[3] + record[4];
    const QByteArray other = sim::sample_record(1600, 1, 827100000, {2.5});
    struct Upload {
        const char* what;
        /// What the site holds at each scan, a minute apart, as the server writes the upload while it arrives.
        std::vector<QByteArray> held;
        std::vector<std::uint32_t> stored;
    };
    const Upload uploads[] = {
        {"whole records with pauses between them",
         {record[0], record[0] + record[1], record[0] + record[1], all},
         {1504, 1505, 1506, 1507, 1508}},
        {"a stall inside a record",
         {record[0] + record[1].first(9), record[0] + record[1].first(9), record[0] + record[1].first(9), all},
         {1504, 1505, 1506, 1507, 1508}},
        {"a new upload of the same size", {record[0], record[0], record[0], other}, {1504, 1600}},
    };
    const QString name = "SN1000001000AX.qk2";
    const QDateTime start = QDateTime::fromSecsSinceEpoch(1770000000);
    for (const auto& [what, held, stored] : uploads) {
        FtpBench bench;
        FtpServer server;
        CurlFtpClients clients(bench.clock);
        FtpCollection collection = bench.collection(clients, server.port());
        int added = 0;
        for (int scan = 0; scan < std::ssize(held); ++scan) {
            if (scan == 0 || held[scan] != held[scan - 1])
                server.put(name, held[scan], start.addSecs(60 * scan));
            added += collection.process_ftp(bench.site());
            EXPECT_EQ(server.files(), QStringList{name}) << what << " at scan " << scan;
            bench.clock.advance(1min);
        }
        // The upload is over: the file goes at the first scan that finds it unchanged for the rest, and not sooner.
        Milliseconds unchanged = 1min;
        for (; !server.files().isEmpty() && unchanged < 2 * FtpBench::rest; unchanged += 1min) {
            added += collection.process_ftp(bench.site());
            bench.clock.advance(1min);
        }
        EXPECT_EQ(unchanged, FtpBench::rest + 1min) << what;
        EXPECT_EQ(sample_numbers(bench.samples()), stored) << what;
        EXPECT_EQ(added, std::ssize(stored)) << what;
        EXPECT_TRUE(bench.prompter.texts().isEmpty()) << what;
    }
}

TEST(FtpCollection, WithoutARestDeletesAFileAtTheFirstScanThatFindsItWhole) {
    FtpBench bench;
    FtpServer server;
    CurlFtpClients clients(bench.clock);
    FtpCollection collection = bench.collection(clients, server.port(), 0ms);
    const QByteArray upload = sim::sample_record(20, 1, 827000000, {1.5}) + sim::sample_record(21, 1, 827000060, {2.5});
    server.put("SN1000001000AX.qk2", upload.first(upload.size() - 7));
    EXPECT_EQ(collection.process_ftp(bench.site()), 1);
    EXPECT_EQ(server.files(), QStringList{"SN1000001000AX.qk2"});
    server.put("SN1000001000AX.qk2", upload);
    EXPECT_EQ(collection.process_ftp(bench.site()), 1);
    EXPECT_TRUE(server.files().isEmpty());
    EXPECT_EQ(sample_numbers(bench.samples()), (std::vector<std::uint32_t>{20, 21}));
}

TEST(FtpCollection, TakesAFileAtRestAsFinalWhateverItsEnd) {
    const QByteArray first = sim::sample_record(30, 1, 827000000, {1.5});
    const QByteArray cut_record = sim::sample_record(32, 1, 827000120, {3.5}).first(9);
    for (const QByteArray& tail : {QByteArray("\xAA", 1), cut_record}) {
        FtpBench bench;
        FtpServer server;
        CurlFtpClients clients(bench.clock);
        FtpCollection collection = bench.collection(clients, server.port());
        server.put("SN1000001000AX.qk2", first + tail);
        EXPECT_EQ(collection.process_ftp(bench.site()), 1);
        EXPECT_TRUE(bench.prompter.texts().isEmpty());
        bench.clock.advance(FtpBench::rest);
        EXPECT_EQ(collection.process_ftp(bench.site()), 0);
        EXPECT_TRUE(server.files().isEmpty());
        EXPECT_EQ(bench.prompter.texts(), QStringList{"CRC Failed"});
        EXPECT_EQ(sample_numbers(bench.samples()), std::vector<std::uint32_t>{30}) << tail.toHex().toStdString();
    }

    // A cut file at rest without a good record stays, as any file without one does, but is told of only once.
    FtpBench bench;
    FtpServer server;
    CurlFtpClients clients(bench.clock);
    FtpCollection collection = bench.collection(clients, server.port());
    server.put("SN1000001000AX.qk2", cut_record);
    for (int scan = 0; scan < 4; ++scan) {
        EXPECT_EQ(collection.process_ftp(bench.site()), 0);
        bench.clock.advance(FtpBench::rest);
    }
    EXPECT_EQ(server.files(), QStringList{"SN1000001000AX.qk2"});
    EXPECT_EQ(bench.prompter.texts(), QStringList{"CRC Failed"});
}

TEST(FtpCollection, ReportsASiteThatRefusesTheLogin) {
    FtpBench bench;
    FtpServer server;
    server.put("SN1000001000AX.qk2", sim::sample_record(10, 1, 827000000, {7.25}));
    CurlFtpClients clients(bench.clock);
    FtpSite site = bench.site();
    site.pass = bench.secrets.seal("wrong");
    EXPECT_EQ(bench.collection(clients, server.port()).process_ftp(site), 0);
    EXPECT_EQ(bench.prompter.last().text, "Could not open Halvern FTP site");
    EXPECT_EQ(server.files().size(), 1);
}

TEST(FtpCollection, GivesUpOnASilentSiteWhileEventsRun) {
    FtpBench bench;
    SilentSite silent;
    CurlFtpClients clients(bench.clock, {2s, 2s});
    bool menu_answered = false;
    QTimer::singleShot(300, [&] { menu_answered = true; });
    EXPECT_EQ(bench.collection(clients, silent.port()).process_ftp(bench.site()), 0);
    EXPECT_TRUE(menu_answered);
    EXPECT_EQ(bench.prompter.last().text, "Could not open Halvern FTP site");
}

TEST(SecretBox, SealsPasswordsSoThatOnlyItsKeyOpensThem) {
    QTemporaryDir temporary;
    const SecretBox box(QDir(temporary.path()).filePath("own/secret.key"));
    const QString sealed = box.seal("pa ss:word");
    EXPECT_FALSE(sealed.contains("pa ss"));
    EXPECT_NE(sealed, box.seal("pa ss:word"));
    EXPECT_EQ(box.open(sealed), "pa ss:word");
    EXPECT_EQ(QFile::permissions(QDir(temporary.path()).filePath("own/secret.key")) & 0x0FFF,
              QFile::ReadUser | QFile::WriteUser);
    const SecretBox other(QDir(temporary.path()).filePath("other.key"));
    other.seal("x");
    EXPECT_FALSE(other.open(sealed));
    EXPECT_FALSE(box.open("pa ss:word"));
}

struct ScanBench : TrayBench {
    FtpServer server;
    CurlFtpClients clients{clock};
    FtpCollection ftp{clients, secrets, server.port(), 10min, tables, clock, prompter, [](const QString&) {}};
    Scanner scanner{tables, ftp, reception, requests, cable, clock, prompter};
};

TEST(Scan, CountsAndReapsTheHandOverTableWithBothSwitchesOff) {
    ScanBench bench;
    std::vector<UpdateRow> rows(5);
    rows[1].status = update_status::stored;
    rows[2].status = update_status::duplicate;
    rows[3].status = "XYZ";
    rows[4].status = update_status::master_not_found;
    bench.tables.samples().append(rows);
    bench.server.put("SN1000001000AX.qk2", sim::sample_record(10, 1, 827000000, {7.25}));

    bench.scanner.varo_jex_scan();
    bench.scanner.varo_jex_scan();

    const std::vector<LogRow> log = bench.tables.log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].sms_files, 0);
    EXPECT_EQ(log[0].ftp_files, 0);
    EXPECT_EQ(log[0].n_new, 1);
    EXPECT_EQ(log[0].n_uok, 1);
    EXPECT_EQ(log[0].n_dup, 1);
    EXPECT_EQ(log[0].n_mnf, 1);
    EXPECT_EQ(log[0].n_fnf, 0);
    EXPECT_EQ(log[0].n_unknown, 1);
    EXPECT_EQ(log[1].n_uok, 0);
    EXPECT_EQ(log[1].n_unknown, 1);
    EXPECT_EQ(bench.samples().size(), 2u);
    EXPECT_EQ(bench.server.files().size(), 1);
}

TEST(Scan, CollectsBothSourcesAndRefusesASecondScanMeanwhile) {
    ScanBench bench;
    bench.tables.set_options({10, true, true});
    bench.tables.set_ftp_sites({site_of(bench.secrets)});
    bench.server.put("SN1000001000AX.qk2", sim::sample_record(10, 1, 827000000, {7.25}));
    bench.modem.receive(sim::data_message("1000001", 0, sim::sample_record(11, 1, 827000060, {8.5})));
    int refused = 0;
    bench.prompter.while_showing = [&](const Prompt& prompt) {
        if (prompt.text == "Processing SMS's")
            bench.scanner.varo_jex_scan();
        refused += prompt.text.endsWith("a scan or a modem exchange is under way.");
    };
    bench.scanner.set_interval(10);
    bench.scanner.varo_jex_scan();

    EXPECT_EQ(refused, 1);
    EXPECT_EQ(bench.samples().size(), 2u);
    const std::vector<LogRow> log = bench.tables.log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].ftp_files, 1);
    EXPECT_EQ(log[0].sms_files, 1);
    EXPECT_EQ(log[0].n_new, 2);
    EXPECT_TRUE(bench.scanner.is_timer_on());
}

TEST(Scan, StopsWhereTheModemIsLostAndKeepsTheTimerOn) {
    ScanBench bench;
    bench.tables.set_options({10, false, true});
    bench.scanner.set_interval(10);
    bench.scanner.start_timer();
    bench.usb.unplug(TrayBench::modem_cable);
    bench.scanner.varo_jex_scan();
    EXPECT_TRUE(bench.prompter.texts().contains("Lost USB Connection\nPlease check cable"));
    const std::vector<LogRow> log = bench.tables.log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_FALSE(log[0].scan_fin);
    // The next timed scan still comes, and gathers once the cable is back.
    EXPECT_TRUE(bench.scanner.is_timer_on());
    bench.usb.plug_in(TrayBench::modem_cable, &bench.modem);
    bench.clock.advance(10min);
    EXPECT_EQ(bench.tables.log().size(), 2u);
}

} // namespace
} // namespace varo
