/*
 * Puts the table files, the replacing of files, the folder helpers and the settings to work on
 * real files in a temporary folder. A layout turns lists of a small record type into tables and
 * back, and most table tests compare what comes back with what went in. The tests on crashes and
 * sharing fork children that write, compete or are killed, and the parent waits for each child
 * before it judges what is left on disk.
 */
#include "platform/dbf/layout.h"
#include "platform/dbf/shared_table.h"
#include "platform/files.h"
#include "platform/settings.h"
#include "support/fake_prompter.h"
#include "support/printers.h"

#include <QTemporaryDir>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace varo {
namespace {

using testing::ElementsAre;

// Tests may leave out the last members, as in {1, "one"}; these then keep the defaults given here.
struct Reading {
    int number = 0;
    QString name;
    double value = 0;
    LoggerTime taken;

    // Ties each column to a member by reference, so this one list serves both to fill a table and
    // to read one. The column names match in any letter case: a file with "TAKEN" fills taken.
    static void fields(dbf::Fields& row, Reading& reading) {
        row.number("number", reading.number, 8);
        row.text("name", reading.name, 100);
        row.real("value", reading.value);
        row.time("taken", reading.taken);
    }
};

// The folder has to be declared before the path, which is made from it.
struct Files : testing::Test {
    QTemporaryDir folder;
    const QString path = folder.filePath("readings.dbf");
    const dbf::Layout<Reading> layout;

    // Runs the work in a forked child and gives the parent its process id. The parent must wait
    // for that id, or the child stays behind as a zombie.
    static pid_t in_another_process(const std::function<void()>& work) {
        const pid_t child = fork();
        if (child == 0) {
            work();
            // Without this the child would return into the test, run the rest of it a second time
            // and at last delete the folder that the parent still uses.
            _exit(0);
        }
        return child;
    }
};

TEST_F(Files, ReadsTheTypesOfOtherProgramsByName) {
    dbf::Structure foreign;
    // The columns stand in another order than in the layout, have other types, and include one
    // that the layout does not know, so they can only be found by name.
    foreign.add("TAKEN", dbf::Type::date);
    foreign.add("extra", dbf::Type::text, 2);
    foreign.add("value", dbf::Type::floating, 6, 2);
    foreign.add("number", dbf::Type::integer);
    // Follows the columns: 20280229 is the date, "xx" the extra text, " -1.25" the six characters
    // of the value, and FE FF FF FF the number -2 as a 32-bit integer with its lowest byte first.
    const QByteArray row = "20280229xx -1.25\xFE\xFF\xFF\xFF";
    // The byte before each row tells whether it is deleted: '*' for deleted, a space for live. So
    // two rows are stored but one record comes back.
    const auto readings = layout.records(dbf::Table::parse(foreign.header(2) + '*' + row + ' ' + row, path));
    ASSERT_EQ(readings.size(), 1U);
    EXPECT_EQ(std::tuple(readings[0].number, readings[0].value, readings[0].taken),
              std::tuple(-2, -1.25, LoggerTime::of(2028, 2, 29)));
}

TEST_F(Files, ACutTableIsRefusedAndNoDamageCrashesTheReader) {
    const QByteArray image = layout.table({{1, "one"}, {2, "two"}}).image();
    // The longest piece tried lacks two bytes; nothing is claimed here of a table that lacks only
    // its last one.
    for (qsizetype size = 0; size < image.size() - 1; ++size)
        EXPECT_THROW(dbf::Table::parse(image.first(size), path), FileError) << size;
    // Nor is a cut table changed by a process that shares it.
    for (const qsizetype size : {qsizetype{0}, qsizetype{31}, image.size() - 20, image.size() - 2}) {
        replace_file(path, image.first(size));
        EXPECT_THROW(dbf::SharedTable(path).append(layout.table({{3, "three"}})), FileError) << size;
        EXPECT_EQ(read_file(path), image.first(size));
    }
    // Puts three different values at each place in turn, always into a fresh copy of the image.
    // The reader may take the result or throw a FileError that names the path; any other exception
    // fails the test.
    for (qsizetype at = 0; at < image.size(); ++at)
        for (const char byte : {'\0', '\xFF', 'T'})
            try {
                // Some damage cannot be noticed, such as another letter in a name, but it must
                // never yield more than the two rows stored.
                EXPECT_LE(layout.records(dbf::Table::parse(QByteArray(image).replace(at, 1, &byte, 1), path)).size(),
                          2U);
            } catch (const FileError& error) {
                EXPECT_THAT(error.message(), HasText(path + " is damaged"));
            }
}

TEST_F(Files, AKilledWriterLeavesTheOldContentOrTheNew) {
    const dbf::Table batch = layout.table(std::vector<Reading>(3000, {7, "whole"}));
    for (int round = 0; round < 30; ++round) {
        // Each round starts again from exactly 3000 rows. Odd rounds then overwrite the table over
        // and over, even rounds append to it.
        batch.store(path);
        const pid_t writer = in_another_process([&] {
            for (;;)
                round % 2 ? batch.store(path) : dbf::SharedTable(path).append(batch);
        });
        // The wait grows from 500 to 9200 microseconds over the rounds, so that the kill strikes
        // at different points of the writing.
        usleep(500 + round * 300);
        kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);
        const dbf::Table left = dbf::Table::load(path);
        // Only whole batches may be left: 6000 rows must equal the batch twice over. With 3500
        // rows the division gives 1 and the comparison fails; the max keeps an empty table from
        // passing as the batch repeated zero times.
        EXPECT_TRUE(left.rows() == batch.rows().repeated(std::max<qint64>(1, left.row_count() / 3000))) << round;
    }
}

TEST_F(Files, WhatAKilledWriterLeftIsRemovedAndARunningWritersFileKept) {
    ASSERT_TRUE(QDir(folder.path()).mkdir("exports"));
    for (const QString& target : {path, folder.filePath("exports/values.csv")}) {
        const pid_t writer = in_another_process([&] {
            // The child kills itself in the middle of writing, so its half-written file stays
            // behind under a temporary name and no destructor can remove it.
            replace_file(target, [](QFileDevice& file) {
                write_all(file, "half");
                raise(SIGKILL);
            });
        });
        waitpid(writer, nullptr, 0);
    }
    // Gathers the bare names of unfinished files from the folder and from "exports", as each
    // target leaves its file in its own folder.
    const auto unfinished = [&] {
        QStringList names;
        for (const QString& sub_folder : {QString("."), QString("exports")})
            for (const QString& name : QDir(folder.filePath(sub_folder)).entryList(QDir::Files))
                if (is_unfinished_name(name))
                    names << name;
        return names;
    };
    ASSERT_EQ(unfinished().size(), 2);
    // The ending alone does not make a file one of the program's own, so this one must survive the
    // removal.
    replace_file(folder.filePath("notes.unfinished"), "the user's own");
    // Belongs to this process, which still runs, so the removal has to leave it alone, unlike the
    // files of the dead children.
    const UnfinishedFile running(folder.filePath("log.dbf"));

    remove_unfinished_files(QDir(folder.path()));
    EXPECT_EQ(unfinished(), QStringList{QFileInfo(running.name()).fileName()});
    EXPECT_EQ(read_file(folder.filePath("notes.unfinished")), "the user's own");
}

TEST_F(Files, TwoProcessesReplaceOneFileAtOnce) {
    // Each writes its own content again and again; neither may fail, and the file always holds one whole content.
    const auto replace_often = [&](char mark) {
        const QByteArray content(4000, mark);
        for (int time = 0; time < 300; ++time)
            try {
                replace_file(path, content);
            } catch (const FileError& error) {
                qWarning().noquote() << error.message();
                // The exit code is the only way the child tells the parent that it failed, as a
                // failed expectation in a child would not reach the parent's results.
                _exit(1);
            }
    };
    const pid_t first = in_another_process([&] { replace_often('a'); });
    const pid_t second = in_another_process([&] { replace_often('b'); });
    for (const pid_t writer : {first, second}) {
        int status = -1;
        waitpid(writer, &status, 0);
        // A child that was ended by a signal has no exit code, so WIFEXITED has to be asked first.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer failed";
    }
    const QByteArray left = read_file(path);
    EXPECT_TRUE(left == QByteArray(4000, 'a') || left == QByteArray(4000, 'b'));
    // No temporary file of either writer may be left beside the table.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"readings.dbf"});
}

TEST_F(Files, TwoProcessesAppendAndDeleteAtOnce) {
    layout.table({}).store(path);
    const auto append = [&](int first) {
        // Opened after the fork, so each process has a table object of its own and they share
        // nothing but the file.
        dbf::SharedTable table(path);
        for (int number = first; number < first + 50; ++number)
            table.append(layout.table({{number}}));
    };
    const pid_t other = in_another_process([&] { append(100); });
    append(200);
    // Rows 0 and 7 surely exist, as this process has already added 50. Marking a row leaves it in
    // its place, so the other process may go on appending meanwhile.
    dbf::SharedTable(path).update(std::array<qint64, 2>{0, 7}, [](dbf::Row row, qint64) { dbf::mark_deleted(row); });
    waitpid(other, nullptr, 0);
    std::set<int> numbers;
    for (const Reading& reading : dbf::load_records<Reading>(path))
        numbers.insert(reading.number);
    // 50 rows from each process, numbered 100 to 149 and 200 to 249, less the two deleted. An
    // append that overwrote another would make the count smaller.
    EXPECT_EQ(numbers.size(), 98U);
}

TEST_F(Files, TheFolderTestLeavesTheFolderAsItWas) {
    replace_file(folder.filePath("myfile.txt"), "mine");
    EXPECT_TRUE(is_folder_writeable(folder.path()));
    EXPECT_FALSE(is_folder_writeable(folder.filePath("missing")));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"myfile.txt"});
    EXPECT_EQ(read_file(folder.filePath("myfile.txt")), "mine");
}

TEST_F(Files, AFolderIsMadeOrTheBoxSaysWhyNot) {
    replace_file(folder.filePath("file"), "");
    FakePrompter prompter;
    // The second call finds the folder already there, which counts as success too.
    EXPECT_TRUE(make_folder(folder.filePath("a/b"), prompter) && make_folder(folder.filePath("a/b"), prompter));
    EXPECT_TRUE(QFileInfo(folder.filePath("a/b")).isDir());
    // Three ways to fail: a blank name, a name of 300 characters where Linux file systems commonly
    // allow 255 bytes, and a path that leads through a plain file.
    for (const QString& path : {QString(" "), folder.filePath(QString(300, u'x')), folder.filePath("file/sub")})
        EXPECT_FALSE(make_folder(path, prompter)) << path;
    // Exactly three texts, so the two calls that succeeded showed no box.
    EXPECT_THAT(prompter.texts(),
                ElementsAre("The Path Name is invalid\nThe New Folder has NOT been Created",
                            HasText("The Path Name is invalid"),
                            HasText("file/sub could not be made: a file stands where a folder must be\n")));
    EXPECT_EQ(prompter.last().title, "Folder NOT Created");
}

TEST_F(Files, AMissingSettingTakesTheDeliveredValue) {
    using namespace std::chrono_literals;
    replace_file(folder.filePath("varo2.ini"), "[serial]\nport2=/dev/pts/9\n");
    const Settings settings{QDir(folder.path())};
    // Only port2 is in the file, so the middle path comes from there and the two around it are
    // delivered values.
    EXPECT_EQ(settings.serial_device(1) + settings.serial_device(2) + settings.serial_device(3),
              "/dev/ttyUSB0/dev/pts/9/dev/ttyS2");
    EXPECT_EQ(settings.ftp_port(), 21);
    EXPECT_EQ(settings.ftp_rest(), 600s);
    EXPECT_EQ(settings.ftp_notice(), "");
    // Qt keeps what it read of a file that has the size and time it had: each file here gets a time of its own.
    int minute = 0;
    const auto settings_of = [&](const QByteArray& ftp) {
        const QString path = folder.filePath("varo2.ini");
        replace_file(path, "[ftp]\n" + ftp);
        QFile file(path);
        EXPECT_TRUE(
            file.open(QIODevice::ReadWrite) &&
            file.setFileTime(QDateTime::currentDateTime().addSecs(60 * ++minute), QFileDevice::FileModificationTime));
        file.close();
        return Settings{QDir(folder.path())};
    };
    // What is no count of seconds takes the delivered rest, and the user is told so.
    for (const auto& [typed, rest] : {std::pair{"0", 0s}, {"90", 90s}, {"-5", 600s}, {"ten", 600s}, {"10m", 600s}}) {
        const Settings typed_settings = settings_of(QByteArray("port=21\nrest=") + typed + '\n');
        EXPECT_EQ(typed_settings.ftp_rest(), rest) << typed;
        // Works because no valid entry in the list is 600: that rest can only mean that the typed
        // text was refused. "0" is valid and gives no notice.
        EXPECT_EQ(typed_settings.ftp_notice().isEmpty(), rest != 600s) << typed;
        if (rest == 600s) {
            EXPECT_EQ(typed_settings.ftp_notice(),
                      QString("varo2.ini: rest=%1 under [ftp] is no whole number of seconds.\nAn FTP file is "
                              "deleted once it has rested for 600 seconds.")
                          .arg(typed));
        }
    }
    // Likewise a port that is no port number takes the delivered one, rather than port 0.
    for (const auto& [typed, port] : {std::pair{"2121", 2121}, {"0", 21}, {"65536", 21}, {"ftp", 21}, {"", 21}}) {
        // A valid rest stands beside the port, so the notice can only speak of the port. An empty
        // entry is refused just like "0" or "65536".
        const Settings typed_settings = settings_of(QByteArray("rest=600\nport=") + typed + '\n');
        EXPECT_EQ(typed_settings.ftp_port(), port) << typed;
        EXPECT_EQ(typed_settings.ftp_notice(),
                  port == 21 ? QString("varo2.ini: port=%1 under [ftp] is no port number from 1 to 65535.\nThe FTP "
                                       "sites are reached on port 21.")
                                   .arg(typed)
                             : QString())
            << typed;
    }
}

} // namespace
} // namespace varo
