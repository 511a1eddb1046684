// The real tray program and the import as processes of their own, working on one folder at the same time, with a
// simulated modem on a pseudo-terminal and a real FTP server on loopback.
#include "handover/sample_table.h"
#include "handover/saved_variables.h"
#include "platform/files.h"
#include "platform/secrets.h"
#include "reports/exports.h"
#include "sim/modem.h"
#include "support/ftp_server.h"
#include "support/outside.h"
#include "support/printers.h"
#include "support/waits.h"
#include "support/workbench.h"
#include "tray/tables.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace varo {
namespace {

/// A process that this test started, and ends.
class Program {
public:
    Program(const QString& name, const QStringList& arguments, const QDir& folder,
            const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
        process_.setWorkingDirectory(folder.path());
        process_.setProcessEnvironment(environment);
        process_.start(built_program(name), arguments);
        EXPECT_TRUE(process_.waitForStarted(10000)) << name;
    }
    ~Program() { kill(); }

    QByteArray first_line() {
        while (!process_.canReadLine() && process_.waitForReadyRead(10000)) {
        }
        return process_.readLine().trimmed();
    }
    void write(const QByteArray& line) {
        process_.write(line + '\n');
        // Nothing else runs this process's events, which would pass the line on.
        EXPECT_TRUE(process_.waitForBytesWritten(10000));
    }
    void kill() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    bool is_running() const { return process_.state() == QProcess::Running; }

private:
    QProcess process_;
};

/// The samples of one logger trip, spread over FTP files and SMS messages.
struct Delivery {
    int files = 0;
    int records_per_file = 0;
    int messages = 0;

    static std::uint32_t ftp_number(int file, int record) { return 100 + file * 10 + record; }
    static std::uint32_t sms_number(int message) { return 500 + message; }

    std::vector<std::uint32_t> numbers() const {
        std::vector<std::uint32_t> all{1, 2, 3};
        for (int file = 0; file < files; ++file)
            for (int record = 0; record < records_per_file; ++record)
                all.push_back(ftp_number(file, record));
        for (int message = 0; message < messages; ++message)
            all.push_back(sms_number(message));
        std::ranges::sort(all);
        return all;
    }
};

double value_of(std::uint32_t number) {
    return number / 4.0;
}

struct FolderOfBoth {
    explicit FolderOfBoth(const Delivery& delivery) : delivery(delivery) {
        Workbench bench;
        set = bench.add_dataset(logger_trip(1, "North", "1000001"), sample_rows(3));
        bench.close();
        folder = bench.temporary.path();
        bench.temporary.setAutoRemove(false);

        QStringList messages;
        for (int message = 0; message < delivery.messages; ++message) {
            const std::uint32_t number = Delivery::sms_number(message);
            messages << "--message"
                     << sim::data_message("1000001", 1,
                                          sim::sample_record(number, 1, 827000000 + number * 60, {value_of(number)}));
        }
        modem = std::make_unique<Program>("varo_sim_modem", messages, folder);
        const QByteArray terminal = modem->first_line();
        for (int file = 0; file < delivery.files; ++file) {
            QByteArray content = "upload\r\n";
            for (int record = 0; record < delivery.records_per_file; ++record) {
                const std::uint32_t number = Delivery::ftp_number(file, record);
                content += sim::sample_record(number, 1, 827000000 + number * 60, {value_of(number)});
            }
            server.put(QString("SN10000010001%1.qk2").arg(QChar('A' + file)), content);
        }
        QFile settings(folder.filePath("varo2.ini"));
        EXPECT_TRUE(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The site is written whole before the programs start, so its files need no rest before they are deleted.
        settings.write("[usb]\nVKSGSMPC=" + terminal + "\n[ftp]\nport=" + QByteArray::number(server.port()) +
                       "\nrest=0\n");
        settings.close();

        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("XDG_CONFIG_HOME", config.path());
        const SecretBox secrets(QDir(config.path()).filePath("varo2/secret.key"));
        TrayTables tables(folder);
        tables.set_options({1, true, true});
        tables.set_ftp_sites({{"127.0.0.1", FtpServer::user, secrets.seal(FtpServer::password)}});
    }
    ~FolderOfBoth() { QDir(folder.path()).removeRecursively(); }

    std::unique_ptr<Program> start_tray() {
        write_jex_status(folder, JexStatus::stopped);
        return std::make_unique<Program>("varo_jex", QStringList{}, folder, environment);
    }
    /// The tray program, built as varo_jex builds it, that scans as soon as its modem is set up, as "Scan Now" makes
    /// it do, rather than a minute later.
    std::unique_ptr<Program> start_tray_scanning() {
        write_jex_status(folder, JexStatus::stopped);
        auto tray = std::make_unique<Program>("varo_tray_driver", QStringList{}, folder, environment);
        EXPECT_EQ(tray->first_line(), "started");
        tray->write("scan");
        return tray;
    }
    std::unique_ptr<Program> start_import() {
        return std::make_unique<Program>("varo_import_driver", QStringList{folder.path()}, folder);
    }

    /// The sample numbers of the dataset, as an outside reader sees its file.
    std::map<std::uint32_t, int> stored() {
        std::map<std::uint32_t, int> counts;
        for (const auto& row : rows_by_dbfread(folder.filePath(set.descript + ".dbf"))) {
            const QJsonObject sample = row.toObject();
            const auto number = static_cast<std::uint32_t>(sample["sam_num"].toDouble());
            ++counts[number];
            if (number > 3) {
                EXPECT_EQ(sample["ch1"].toDouble(), value_of(number)) << number;
            }
        }
        return counts;
    }

    bool all_arrived() {
        std::vector<std::uint32_t> numbers;
        for (const auto& [number, count] : stored())
            numbers.push_back(number);
        return numbers == delivery.numbers() && server.files().isEmpty();
    }

    Delivery delivery;
    QTemporaryDir config;
    QDir folder;
    RecordSet set;
    FtpServer server;
    std::unique_ptr<Program> modem;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
};

bool wait_until(const std::function<bool()>& done, int seconds) {
    return comes_within(std::chrono::seconds(seconds), done, std::chrono::milliseconds(500));
}

void expect_every_sample_once(FolderOfBoth& both) {
    const std::map<std::uint32_t, int> stored = both.stored();
    std::vector<std::uint32_t> numbers;
    for (const auto& [number, count] : stored) {
        numbers.push_back(number);
        EXPECT_EQ(count, 1) << "sample " << number;
    }
    EXPECT_EQ(numbers, both.delivery.numbers());
    for (const auto& row : rows_by_dbfread(SampleTable::path(both.folder))) {
        const QString status = row.toObject()["status"].toString();
        EXPECT_TRUE(QStringList({"NEW", "UOK", "DUP"}).contains(status)) << status;
    }
}

TEST(TrayAndImport, FollowSamplesFromFtpAndSmsIntoTheDataset) {
    FolderOfBoth both({.files = 2, .records_per_file = 3, .messages = 3});
    const auto tray = both.start_tray();
    const auto import = both.start_import();
    // The first scan comes one minute after the start.
    ASSERT_TRUE(wait_until([&] { return both.all_arrived(); }, 150));
    expect_every_sample_once(both);
    // The unattended export has written them into the dataset's CSV file.
    ASSERT_TRUE(wait_until(
        [&] {
            const QString path = both.folder.filePath("Varo2Export/" + export_base_name(both.set.descript) + ".csv");
            if (!QFile::exists(path))
                return false;
            const QString csv = QString::fromLatin1(read_file(path));
            return std::ranges::all_of(both.delivery.numbers(), [&](std::uint32_t number) {
                return csv.contains('\n' + QString::number(number) + ',');
            });
        },
        30));
    // The messages are deleted from the modem only after their rows are on the disk.
    EXPECT_TRUE(wait_until(
        [&] {
            both.modem->write("state");
            return both.modem->first_line() == "stored 0 sent 0";
        },
        30));
    EXPECT_TRUE(tray->is_running());
}

TEST(TrayAndImport, LoseNoSampleAndDoubleNoneWhenEitherIsKilled) {
    FolderOfBoth both({.files = 4, .records_per_file = 5, .messages = 6});
    std::mt19937 random(20260314);
    std::unique_ptr<Program> import = both.start_import();
    // Restarts the import now and then until `done` holds; false if it does not within a minute.
    const auto restart_import_until = [&](const std::function<bool()>& done) {
        QElapsedTimer since;
        since.start();
        qint64 next = std::uniform_int_distribution(100, 900)(random);
        while (!done()) {
            if (since.elapsed() > 60000)
                return false;
            if (since.elapsed() >= next) {
                // One main program at a time: the old one is killed before the next starts.
                import.reset();
                import = both.start_import();
                next = since.elapsed() + std::uniform_int_distribution(100, 900)(random);
            }
            QThread::msleep(10);
        }
        return true;
    };
    const auto restart_import_now_and_then = [&](qint64 milliseconds) {
        QElapsedTimer waited;
        waited.start();
        restart_import_until([&] { return waited.elapsed() >= milliseconds; });
    };
    const auto handed_over = [&] { return QFileInfo(SampleTable::path(both.folder)).size(); };
    const auto messages_on_modem = [&] {
        both.modem->write("state");
        return both.modem->first_line().split(' ').value(1).toInt();
    };
    // The tray program is killed three times in a scan, each at a moment that the test sees: while it collects the
    // files, once it has stored the messages' rows, and while it deletes the messages.
    {
        auto tray = both.start_tray_scanning();
        ASSERT_TRUE(restart_import_until([&] { return both.server.files().size() < both.delivery.files; }));
        tray->kill();
    }
    {
        auto tray = both.start_tray_scanning();
        ASSERT_TRUE(restart_import_until([&] { return both.server.files().isEmpty(); }));
        const qint64 files_taken = handed_over();
        ASSERT_TRUE(restart_import_until([&] { return handed_over() > files_taken; }));
        tray->kill();
    }
    {
        auto tray = both.start_tray_scanning();
        ASSERT_TRUE(restart_import_until([&] { return messages_on_modem() < both.delivery.messages; }));
        tray->kill();
    }
    EXPECT_GT(messages_on_modem(), 0) << "the tray program was killed before it had deleted every message";
    const auto tray = both.start_tray_scanning();
    restart_import_now_and_then(20000);
    ASSERT_TRUE(wait_until([&] { return both.all_arrived(); }, 150));
    expect_every_sample_once(both);
}

} // namespace
} // namespace varo
