/*
 * Prepares a working folder, starts the program's tables in it with varomod_init() or restart(),
 * and checks what that start asked, restored, rebuilt or tidied away. One run hands its state to
 * the next through the .dbf tables and .backup files in the folder. The new_update flag in the
 * options makes a start ask about the USB driver and restore from the backups. A test that counts
 * on a backup therefore calls close() before it changes or damages the main tables.
 */
#include "platform/files.h"
#include "platform/passwords.h"
#include "platform/processes.h"
#include "records/table_names.h"
#include "support/outside.h"
#include "support/printers.h"
#include "support/workbench.h"

#include <QJsonObject>

namespace varo {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::IsEmpty;

struct Startup : testing::Test, Workbench {
    // close() makes the backups, and the start after it gets the first-run question and the
    // restore over with. Clearing the prompts lets a test then check for exactly the texts of its
    // own start.
    void pass_first_run() {
        close();
        restart();
        prompter.shown.clear();
    }
    int datasets() const { return static_cast<int>(tables->record_sets.all().size()); }
};

TEST(FirstStart, KeepsItsFlagUntilTheStartAfterTheFirstOrderlyCloseRestores) {
    const QTemporaryDir temporary;
    const QDir folder(temporary.path());
    const Settings settings{folder};
    FakeClock clock;
    FakePrompter prompter;
    StatusLine status;
    std::unique_ptr<Tables> tables;
    // The old tables are let go before the folder is opened again. The one queued answer says No
    // to the driver question, so no installer comes into play.
    const auto start = [&] {
        tables.reset();
        prompter.shown.clear();
        prompter.answers = {false};
        tables = varomod_init(folder, settings, clock, status, prompter);
        return tables != nullptr;
    };
    const QStringList backups{"master1",  "master2",      "master3",      "options",
                              "location", "master1reset", "master2reset", "master3reset"};
    // Walks the names in the order of the list above, so that comparing the result with that list
    // for equality proves that all eight files are there.
    const auto backups_there = [&] {
        QStringList there;
        for (const QString& name : backups)
            if (QFile::exists(backup_path(folder, name)))
                there << name;
        return there;
    };

    // The first start and one that follows a run killed before its close: the question, and nothing restored.
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(start());
        EXPECT_THAT(prompter.texts(), ElementsAre(HasText("Install/Update the USB Drivers"))) << run;
        EXPECT_TRUE(tables->options.get().new_update) << run;
        EXPECT_THAT(backups_there(), IsEmpty()) << run;
    }
    const Options delivered = tables->options.get();
    EXPECT_EQ(std::tuple(delivered.conn_type, delivered.commport, delivered.baud, delivered.accesslev),
              std::tuple(LinkType::rs232, 1, 4, 1));
    EXPECT_EQ(std::tuple(tables->options.dates().month_first, tables->options.dates().twelve_hour),
              std::tuple(false, false));
    // Both values differ from the delivered ones, so the next start shows where each field comes
    // from: port 3 returns from the backup, while access level 4 falls back to 1.
    tables->options.update([](Options& options) {
        options.accesslev = 4;
        options.commport = 3;
    });
    backup_on_close(*tables, settings, prompter);
    EXPECT_EQ(backups_there(), backups);

    // The second start asks again and restores; the access is the installation's again.
    ASSERT_TRUE(start());
    EXPECT_THAT(prompter.texts(), ElementsAre(HasText("Install/Update the USB Drivers")));
    const Options restored = tables->options.get();
    EXPECT_EQ(std::tuple(restored.commport, restored.accesslev, restored.new_update), std::tuple(3, 1, false));
    EXPECT_EQ(restored.login(AccessLevel::owner).name, "OWNER");

    // The start before this one stored new_update as false, so there is nothing left to ask.
    ASSERT_TRUE(start());
    EXPECT_THAT(prompter.texts(), IsEmpty());
}

TEST_F(Startup, AnUpdateRestoresResetsTheAccessAndClearsTheFlag) {
    const Options delivered = tables->options.get();
    EXPECT_EQ(delivered.datapath, QDir::toNativeSeparators(folder.filePath("Varo2Data")));
    EXPECT_TRUE(is_folder_writeable(tables->options.data_folder().path()));
    EXPECT_TRUE(is_folder_writeable(folder.filePath("Varo2Export")));
    // Each value differs from what is delivered, to tell apart the settings that an update keeps
    // from the logins and access level that it resets. The export path has characters outside
    // ASCII, which must survive both the table and its backup.
    tables->options.update([](Options& options) {
        options.accesslev = 5;
        options.commport = 7;
        options.exportpath = "/tmp/数据";
        options.login(AccessLevel::owner) = {"ME", hash_password("mine")};
    });
    add_dataset(logger_trip(), sample_rows(3));
    close();
    // An update delivers its own tables, with the first-run flag set.
    TrioContent<RecordSet>{}.tables()[0].store(table_path(folder, "master1"));
    Options update = delivered;
    update.new_update = true;
    dbf::store_records<Options>(table_path(folder, "options"), {update});

    restart();
    EXPECT_EQ(prompter.last().title, "Install/Update USB Driver");
    const Options options = tables->options.get();
    EXPECT_EQ(datasets(), 1);
    EXPECT_EQ(std::tuple(options.commport, options.accesslev, options.new_update), std::tuple(7, 1, false));
    EXPECT_EQ(options.exportpath, "/tmp/数据");
    EXPECT_EQ(options.login(AccessLevel::owner).name, "OWNER");
    EXPECT_TRUE(password_matches(" qxw ", options.login(AccessLevel::manufacturer).password_hash));
    EXPECT_FALSE(password_matches("QX", options.login(AccessLevel::manufacturer).password_hash));
    EXPECT_FALSE(read_file(table_path(folder, "options")).contains("5906 "));

    prompter.shown.clear();
    restart();
    EXPECT_THAT(prompter.texts(), IsEmpty());
}

TEST_F(Startup, YesToTheDriverQuestionRunsTheInstallerOrSaysWhatTheCableNeeds) {
    const QString installer = folder.filePath("CDM21216_Setup.exe");
    // No answer is queued, so the fake prompter says Yes to the driver question. The result leaves
    // out that question, the first text shown, and keeps only the messages that follow from the
    // answer.
    const auto start_saying_yes = [&] {
        // As after an update.
        tables->options.update([](Options& options) { options.new_update = true; });
        tables.reset();
        prompter.shown.clear();
        tables = varomod_init(folder, settings, clock, status, prompter);
        return prompter.texts().mid(1);
    };
    EXPECT_THAT(start_saying_yes(), ElementsAre(HasText("needs no driver for the USB download cable")));
    // The script is written without the right to execute, so the first attempt to run it fails.
    // Once that permission is added below, the same file starts, and it writes its mark beside
    // itself.
    replace_file(installer, "#!/bin/sh\necho ran >\"$(dirname \"$0\")/installed\"\n");
    EXPECT_THAT(start_saying_yes(), ElementsAre(AllOf(HasText("could not be started"), HasText(installer))));
    QFile::setPermissions(installer, QFile::permissions(installer) | QFile::ExeOwner);
    EXPECT_THAT(start_saying_yes(), IsEmpty());
    EXPECT_EQ(read_file(folder.filePath("installed")), "ran\n");
}

TEST_F(Startup, ARestoreEmptiesEachTableBeforeAppendingItsBackup) {
    const auto add_template = [&](const char* name) {
        Template set{logger_trip()};
        set.free = name;
        tables->templates.add(set);
    };
    const RecordSet kept = add_dataset(logger_trip(1), sample_rows(3));
    add_template("Kept");
    // What is added after this close is in the main tables but not in the backups. A restore that
    // only appended would turn the two record sets into three; emptying first leaves the one that
    // was backed up.
    close();
    add_dataset(logger_trip(2), sample_rows(3));
    add_template("Not backed up");
    tables->options.update([](Options& options) { options.new_update = true; });
    restart();
    EXPECT_THAT(tables->record_sets.all(), ElementsAre(kept));
    // A row left behind in just one of the tables that make up a record set would show here.
    for (const dbf::Table& table : tables->record_sets.tables())
        EXPECT_EQ(table.row_count(), 1);
    ASSERT_EQ(tables->templates.all().size(), 1U);
    EXPECT_EQ(tables->templates.all().front().free, "Kept");
}

TEST_F(Startup, DbfreadOpensEveryTableAndBackupAndFindsTheValues) {
    RecordSet set = logger_trip(7);
    // The bits 0x3DCCCCCD are the float nearest to 0.1, so the value read back is compared with
    // double{0.1F} and not with 0.1. The mode and the unit bring in characters beyond ASCII, to
    // check the encoding that an outside reader sees.
    set.channel(16) = {.probe = 12, .mode = 0x90, .gain = getfloat(0x3DCCCCCD), .powerup = 2.5, .units = "m³"};
    add_dataset(set, sample_rows(2));
    close();

    const QStringList files = folder.entryList({"*.dbf", "*.backup"});
    EXPECT_EQ(files.filter(".backup").size(), 8);
    QMap<QString, QJsonArray> rows;
    for (const QString& file : files)
        rows[file] = rows_by_dbfread(folder.filePath(file));
    // One row is taken from a backup and one from a main table, so that both kinds of file have
    // their values checked.
    const QJsonValue logger = rows["master1.backup"].first(), channels = rows["master3.dbf"].first();
    EXPECT_EQ(logger["descript"].toString(), "PV6_SN1000001_Trip7_North");
    EXPECT_EQ(logger["start"].toString(), "2026-03-01 00:00:00");
    EXPECT_EQ(logger["sync"].toString(), "2461114.36000");
    EXPECT_TRUE(logger["active"].toBool());
    EXPECT_EQ(channels["c16gain"].toDouble(), double{0.1F});
    EXPECT_EQ(channels["c16powerup"].toDouble(), 2.5);
    EXPECT_EQ(channels["c16mode"].toString(), QString(QChar(0x90)));
    EXPECT_EQ(channels["c16units"].toString(), "m³");
    EXPECT_EQ(rows["PV6_SN1000001_Trip7_North.dbf"].at(1)["ch4"].toDouble(), 1.4);
    EXPECT_EQ(rows["dataset.dbf"].size(), 2);
    EXPECT_EQ(rows["con_trigger.dbf"].size(), 31);
    EXPECT_EQ(rows["units.dbf"].at(21)["unit"].toString(), "m³");
    EXPECT_EQ(rows["options.backup"].first()["baud"].toInt(), 4);

    // The images inside a saved dataset file are whole tables too.
    const RecordSet stored = tables->record_sets.active().value();
    ASSERT_TRUE(tables->saved_datasets.save_dataset(stored, *tables->view.rows()));
    const QByteArray saved = read_file(tables->options.data_folder().filePath(stored.descript + ".Varo2DS"));
    QStringList images;
    // Six lengths stand five bytes apart from offset 30, the last at 55, and the images follow one
    // another from offset 100. The step adds the current length to the position and only then
    // moves on to the next length, so an image of length 0 takes up no room.
    for (qsizetype length = 0, at = 100; length < 6; at += str4toint(saved, 30 + 5 * length++))
        if (str4toint(saved, 30 + 5 * length) > 0) {
            // The file is numbered by its place among the six lengths, while the list closes up
            // over the empty ones.
            images << folder.filePath(QString("image%1.dbf").arg(length + 1));
            replace_file(images.back(), saved.mid(at, str4toint(saved, 30 + 5 * length)));
        }
    ASSERT_EQ(images.size(), 4);
    EXPECT_EQ(rows_by_dbfread(images[0]).first()["descript"].toString(), "PV6_SN1000001_Trip7_North");
    EXPECT_EQ(rows_by_dbfread(images[1]).first()["c01long"].toString(), "Pressure");
    EXPECT_EQ(rows_by_dbfread(images[2]).first()["c16gain"].toDouble(), double{0.1F});
    EXPECT_EQ(rows_by_dbfread(images[3]).at(1)["ch4"].toDouble(), 1.4);
}

TEST_F(Startup, AMainTableThatIsDamagedOrMissingComesBackFromItsBackup) {
    add_dataset(logger_trip(), sample_rows(3));
    pass_first_run();
    close();
    // For each table the damaged pass has to come before the missing one, because the missing pass
    // still looks for the .damaged file that the pass before it left.
    for (const QString name : {"master1", "master2", "options"})
        for (const bool missing : {false, true}) {
            const QString path = table_path(folder, name);
            const QByteArray cut = read_file(path).chopped(9);
            // The cast drops the bool from remove(), so that both branches have the type void.
            missing ? void(QFile::remove(path)) : replace_file(path, cut);
            prompter.shown.clear();
            ASSERT_TRUE(restart());
            EXPECT_THAT(prompter.texts(), ElementsAre(AllOf(HasText(path), HasText("restored"))));
            EXPECT_EQ(tables->record_sets.active().value().channel(1).probe, 15);
            // On the missing pass there is no file to set aside, and this is still the copy from
            // the pass before. It equals the new cut only if the restored table has the same bytes
            // as the table before the damage.
            EXPECT_EQ(read_file(path + ".damaged"), cut);
        }
}

TEST_F(Startup, RepairsTheWorkingLocationAndLookUpTables) {
    add_dataset(logger_trip(), sample_rows(3));
    pass_first_run();
    // The first-run flag is already clear, so the repairs seen here owe nothing to the restore
    // that follows an update.
    for (const char* name : {"location", "probes", "dataset"})
        replace_file(table_path(folder, name), "rubbish");
    ASSERT_TRUE(restart());
    EXPECT_THAT(prompter.texts(), ElementsAre("Location file corrupt. Fixing Location dataset", HasText("probes.dbf"),
                                              "Dataset file corrupt. Fixing dataset"));
    EXPECT_TRUE(tables->lookups.find_allow_sum(26));
    // With a backup at hand the list is taken from it as it stands, which here is empty, and the
    // stored dataset is not counted.
    EXPECT_THAT(dbf::load_records<Location>(table_path(folder, "location")), IsEmpty());

    // Without its backup the list of locations is counted again.
    QFile::remove(backup_path(folder, "location"));
    replace_file(table_path(folder, "location"), "rubbish");
    ASSERT_TRUE(restart());
    const auto locations = dbf::load_records<Location>(table_path(folder, "location"));
    ASSERT_EQ(locations.size(), 1U);
    // The one stored dataset gives its location a count of 1, under the name in capitals.
    EXPECT_EQ(std::tuple(locations[0].lname, locations[0].lnumber), std::tuple("NORTH", 1));
}

TEST_F(Startup, AnEmptyTableNeverOverwritesAGoodBackup) {
    const RecordSet set = add_dataset(logger_trip(), sample_rows(3));
    close();
    // The first close backed up one row. The second finds master1 empty and has to leave that
    // backup alone, or the last good copy would be gone.
    tables->record_sets.remove(set.sync);
    close();
    EXPECT_EQ(dbf::Table::load(backup_path(folder, "master1")).row_count(), 1);
}

TEST_F(Startup, TidiesAwayWhatHasNoDatasetAndSparesWhatHas) {
    add_dataset(logger_trip(1, "Temple St"), sample_rows(3));
    tables->locations.varo2_loc_join("Temple St");
    // Takes away only the table file; the record set added with it stays in the tables until the
    // restart.
    QFile::remove(tables->datasets.path_of(add_dataset(logger_trip(2), sample_rows(3))));
    tables->record_sets.add(logger_trip(3));
    replace_file(folder.filePath("temp123.dbf"), "x");
    restart();
    EXPECT_EQ(datasets(), 2);
    EXPECT_EQ(tables->record_sets.tables()[1].row_count(), 2);
    // Name filters ignore case by default, so temp* matches the location's own table as well as
    // the stray temp123.dbf. Only the stray file may go.
    EXPECT_THAT(folder.entryList({"temp*"}), ElementsAre("TEMPLE ST.dbf"));
}

TEST_F(Startup, OnlyOneProgramWorksInAFolder) {
    auto first = claim_working_folder(folder, prompter);
    // The first claim is still held while the second is tried, and a second claim is refused even
    // within the same process.
    EXPECT_TRUE(first && !claim_working_folder(folder, prompter));
    EXPECT_THAT(prompter.texts(), ElementsAre(HasText("already running")));
    // A claim lasts as long as the object returned for it, so letting go of that object frees the
    // folder.
    first.reset();
    EXPECT_TRUE(claim_working_folder(folder, prompter));
}

TEST_F(Startup, SaysWhyWhenItCannotWorkInTheFolder) {
    // The folder is never created, so the start gives back no tables, and its message names the
    // table it failed on and the system's reason.
    EXPECT_FALSE(varomod_init(folder.filePath("nowhere"), settings, clock, status, prompter));
    EXPECT_THAT(prompter.last().text, AllOf(HasText("master1.dbf"), HasText("No such file")));
}

} // namespace
} // namespace varo
