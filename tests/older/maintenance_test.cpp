/*
 * Runs the table installer and the Excel exports on files in temporary folders and checks what is
 * left on disk. InstallerBench lays out a working folder with an "update" folder inside it, from
 * which tables are installed. ExportBench extends the shared Workbench with a five-row dataset and
 * an export folder. Finished workbooks are read back with openpyxl, so cells, fonts and formats
 * are judged by a reader other than the code that wrote them.
 */
#include "older/maintenance/export_sheet.h"
#include "older/maintenance/jex_export.h"
#include "older/maintenance/location_export.h"
#include "older/maintenance/table_installer.h"
#include "platform/files.h"
#include "records/files_to_export.h"
#include "records/table_names.h"
#include "support/outside.h"
#include "support/printers.h"
#include "support/widgets.h"
#include "support/workbench.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>

namespace varo::older {
namespace {

struct InstallerBench {
    // The installer takes its tables from this subfolder, which must exist before put() writes
    // into it.
    InstallerBench() { working.mkdir("update"); }

    void put(const QString& relative, const QByteArray& content) { replace_file(working.filePath(relative), content); }
    // A file that cannot be opened reads as "(none)", so a comparison tells it from an empty one.
    QByteArray read(const QString& relative) const {
        QFile file(working.filePath(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    }
    bool has(const QString& relative) const { return QFile::exists(working.filePath(relative)); }

    // Must stay ahead of working, whose initializer asks it for its path.
    QTemporaryDir temporary;
    QDir working{temporary.path()};
    FakePrompter prompter;
};

// The dataset files are replaced even though they exist, master1 keeps the user's content, and
// location is added because it was absent. Installed or not, the tables are gone from the update
// folder afterwards, while a file that is no table stays there.
TEST(TableInstaller, ReplacesTheDatasetAndAddsOnlyMissingTables) {
    InstallerBench bench;
    bench.put("dataset.dbf", "old rows");
    bench.put("dataset.cdx", "old index");
    bench.put("master1.dbf", "mine");
    bench.put("update/dataset.dbf", "new rows");
    bench.put("update/dataset.cdx", "new index");
    bench.put("update/master1.dbf", "theirs");
    bench.put("update/location.dbf", "locations");
    bench.put("update/readme.txt", "stays");
    EXPECT_TRUE(varo2_data_update(bench.working, bench.prompter));
    EXPECT_EQ(bench.read("dataset.dbf"), "new rows");
    EXPECT_EQ(bench.read("dataset.cdx"), "new index");
    EXPECT_EQ(bench.read("master1.dbf"), "mine");
    EXPECT_EQ(bench.read("location.dbf"), "locations");
    EXPECT_FALSE(bench.has("update/master1.dbf"));
    EXPECT_FALSE(bench.has("update/dataset.cdx"));
    EXPECT_TRUE(bench.has("update/readme.txt"));
    EXPECT_TRUE(bench.prompter.shown.empty());

    // The first run used up the update's dataset. This change would be lost if the second run
    // still found a copy to install.
    bench.put("dataset.dbf", "changed since");
    EXPECT_TRUE(varo2_data_update(bench.working, bench.prompter)) << "a second run finds nothing to do";
    EXPECT_EQ(bench.read("dataset.dbf"), "changed since");
}

TEST(TableInstaller, KeepsTheUpdatesFileWhenItsCopyFails) {
    InstallerBench bench;
    // A file that cannot be read cannot be copied.
    bench.working.mkpath("update/project.dbf");
    EXPECT_FALSE(varo2_data_update(bench.working, bench.prompter));
    EXPECT_TRUE(bench.has("update/project.dbf"));
    EXPECT_FALSE(bench.prompter.shown.empty());
}

TEST(TableInstaller, MergesTheUsersRowsBehindTheUpdatesAndOffersTheDriver) {
    Workbench bench;
    bench.add_dataset(logger_trip(1), sample_rows(2));
    const QDir& working = bench.folder;
    working.mkdir("update");
    // The update brings the same record sets again, and one of its own.
    const QString master1 = table_path(working, "master1");
    dbf::Table update = dbf::Table::load(master1);
    const dbf::Table mine = update;
    // Doubles the user's own rows, so each key comes twice in the update and once more in the
    // user's table. After the merge there must be one row per key, as many as at the start.
    update.append_from(mine);
    update.store(working.filePath("update/master1.dbf"));
    dbf::Table::load(table_path(working, "options")).store(working.filePath("update/options.dbf"));
    QStringList ran;
    UpdateWindow window;
    window.show();
    // The window refuses the user's attempt to close it, yet the merge has to be able to take it
    // away when it is done.
    close_as_user(window);
    EXPECT_TRUE(window.isVisible()) << "the user cannot close it";
    // Answers the question about the USB driver with yes. The callback notes the program's name
    // instead of starting it.
    bench.prompter.answers = {true};
    EXPECT_TRUE(varo2_data_update_merge(working, bench.settings, bench.prompter, &window,
                                        [&](const QString& program) { ran << QFileInfo(program).fileName(); }));
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(dbf::Table::load(master1).row_count(), mine.row_count()) << "one row per key";
    EXPECT_TRUE(QFile::exists(working.filePath("master1.backup")));
    EXPECT_EQ(ran, QStringList{"CDM21216_Setup.exe"});
    EXPECT_EQ(bench.prompter.last().title, "Install/Update USB Driver");
    EXPECT_EQ(dbf::load_records<Options>(table_path(working, "options")).front().accesslev, 1);
}

TEST(ExportSheet, NamesAWorkbookThatIsNotThereYet) {
    QTemporaryDir temporary;
    const QDir folder(temporary.path());
    // Blanks around the description are dropped, and the number 1 goes unused while the plain name
    // is free. Once that workbook exists, the number is added as "Ver1" or "Ver2".
    EXPECT_EQ(export_file_name(folder, " Trip1 ", 1), "Varo2 Export to Excel Trip1");
    replace_file(folder.filePath("Varo2 Export to Excel Trip1.xlsx"), "x");
    EXPECT_EQ(export_file_name(folder, "Trip1", 1), "Varo2 Export to Excel Trip1 Ver1");
    EXPECT_EQ(export_file_name(folder, "Trip1", 2), "Varo2 Export to Excel Trip1 Ver2");
    // The limit is the number of samples plus 19, so 100 gives 119, but it never passes 65535 in
    // the second case. Seven decimals likewise come out as five.
    EXPECT_EQ(export_row_limit(100), 119);
    EXPECT_EQ(export_row_limit(200000), 65535);
    EXPECT_EQ(export_date_format(2, 1), "mm/dd/yyyy hh:mm:ss AM/PM");
    EXPECT_EQ(export_date_format(3, 1), "");
    EXPECT_EQ(decimals_format(7), "0.00000");
}

struct ExportBench : Workbench {
    ExportBench() {
        Dataset rows = sample_rows(3);
        // Samples 4 and 5 are the special rows: one periodic sample without any values and one
        // event. With the data starting in worksheet row 13, they land in rows 16 and 17.
        rows.append({.sam_num = 4,
                     .sam_type = SampleType::periodic,
                     .sam_dt = LoggerTime::of(2026, 3, 1, 0, 3),
                     .type_name = "Start of Block",
                     .ch = {no_value, no_value, no_value, no_value}});
        rows.append({.sam_num = 5, .sam_type = SampleType::start_event, .sam_dt = LoggerTime::of(2026, 3, 1, 0, 4)});
        set = add_dataset(logger_trip(), std::move(rows));
        tables->options.update([&](Options& options) { options.exportpath = folder.filePath("exports"); });
        folder.mkdir("exports");
    }

    RecordSet set;
    // Declared ahead of host, which is built with it. A test may still set it after the window
    // exists, and the export will notice.
    bool bailout = false;
    LocationExportHost host{
        tables->view, tables->lookups, tables->options, prompter, clock, bailout, tables->options.export_folder()};
};

TEST(ExportLocation, ListsOnlyWhatIsChosen) {
    ExportBench bench;
    ExportLocation window(bench.host);
    window.show();
    activate(window);
    auto& outputs = child<QListWidget>(child<QWidget>(window, "channel_mover"), "available");
    EXPECT_EQ(outputs.count(), 4);
    click(window, "Export");
    EXPECT_EQ(bench.prompter.last().text, "You selected:\n");
    // The list holds four outputs, and the second is "Pressure AVG". Selecting it is not enough:
    // it counts as chosen once the ">" button has moved it across.
    outputs.item(1)->setSelected(true);
    click(child<QWidget>(window, "channel_mover"), ">");
    click(window, "Export");
    EXPECT_EQ(bench.prompter.last().text, "You selected:\n\nPressure AVG");
}

TEST(ExportLocation, ShowsNoEarlierRangeForAnEmptyDataset) {
    ExportBench bench;
    ExportLocation window(bench.host);
    window.show();
    activate(window);
    EXPECT_EQ(child<QLineEdit>(window, "from").text(), "01/03/2026 00:00:00");
    bench.add_dataset(logger_trip(2), Dataset{});
    // Takes the activation away so that the window can be activated afresh. That is when it reads
    // the new dataset, whose lack of rows must empty both dates instead of leaving the old ones.
    QWidget other;
    other.show();
    activate(other);
    activate(window);
    for (const char* box : {"from", "to"})
        EXPECT_TRUE(shows_no_date(window, box)) << box;
}

TEST(ExportLocation, WritesTheWorksheetOfTheDataset) {
    ExportBench bench;
    ExportLocation window(bench.host);
    window.show();
    window.make_xls();
    ASSERT_FALSE(window.saved_path().isEmpty());
    EXPECT_FALSE(window.isVisible());
    EXPECT_THAT(window.saved_path(), HasText("Varo2 Export to Excel " + bench.set.descript + ".xlsx"));
    const QJsonObject sheet = workbook_by_openpyxl(window.saved_path())[0].toObject();
    EXPECT_EQ(sheet["name"].toString(), "Varo2 Export to Excel");
    const QJsonObject cells = sheet["cells"].toObject();
    const auto value = [&](const char* cell) { return cells[cell].toObject()["v"].toVariant().toString(); };
    EXPECT_EQ(value("A1"), "Created by Varo2 Version ");
    EXPECT_TRUE(cells["A1"].toObject()["italic"].toBool());
    EXPECT_EQ(value("A3"), "Serial Number   1000001");
    EXPECT_TRUE(cells["A3"].toObject()["bold"].toBool());
    // Rows 9 to 12 carry the headings, and sample 1 follows in row 13.
    EXPECT_EQ(value("C9"), "Pressure PNT");
    EXPECT_EQ(value("A10"), "Sample");
    EXPECT_EQ(value("B11"), "d/m/y");
    EXPECT_EQ(value("B12"), "24hr");
    EXPECT_EQ(value("B13"), "2026-03-01 00:00:00");
    EXPECT_EQ(cells["B13"].toObject()["fmt"].toString(), "dd/mm/yyyy hh:mm:ss");
    EXPECT_EQ(cells["C13"].toObject()["v"].toDouble(), 0.1);
    EXPECT_EQ(cells["C13"].toObject()["font"].toString(), "Ariel");
    EXPECT_EQ(value("D16"), "No Data");
    EXPECT_EQ(value("C17"), "Start Event");
    EXPECT_GE(sheet["widths"].toObject()["B"].toDouble(), 20);
}

TEST(ExportLocation, StopsAtARowOfFiftyWithoutSaving) {
    ExportBench bench;
    bench.add_dataset(logger_trip(2), sample_rows(120));
    ExportLocation window(bench.host);
    window.show();
    // Set before the export begins, yet 49 samples are still counted, so the flag is not consulted
    // at each row. The total of 139 is the row limit, 120 + 19, not the number of samples.
    bench.bailout = true;
    window.make_xls();
    EXPECT_TRUE(window.saved_path().isEmpty());
    EXPECT_EQ(window.progress(), "Writing 49 samples of 139");
    EXPECT_TRUE(bench.tables->options.export_folder().entryList(QDir::Files).isEmpty());
}

TEST(ExportJexFiles, WritesAWorkbookForEachListedDataset) {
    ExportBench bench;
    // This record set is listed but has no dataset table. It still gets a workbook, with headings
    // and no rows.
    RecordSet missing = logger_trip(5);
    missing.descript = "no table";
    bench.tables->record_sets.add(missing);
    // Serial number 9999999 has no record set and is skipped without a message, so four entries
    // give three workbooks. The last entry repeats the first and must get a name of its own.
    dbf::store_records<FileToExport>(table_path(bench.folder, "files_to_export"),
                                     {{"1000001", 1}, {"9999999", 1}, {"1000001", 5}, {"1000001", 1}});
    JexExportHost host{bench.folder,          bench.tables->record_sets, bench.tables->datasets,
                       bench.tables->lookups, bench.tables->options,     bench.prompter};
    const QStringList written = export_jex_files(host);
    ASSERT_EQ(written.size(), 3);
    EXPECT_THAT(written[2], HasText(bench.set.descript + " Ver2.xlsx"));
    const auto last_row = [](const QString& path) {
        int last = 0;
        // Cutting off one letter gives the row, which works for columns A to Z. The largest is
        // searched for because keys sort as text, with "A10" before "A9".
        for (const QString& cell : workbook_by_openpyxl(path)[0].toObject()["cells"].toObject().keys())
            last = std::max(last, cell.mid(1).toInt());
        return last;
    };
    EXPECT_EQ(last_row(written[1]), 12) << "headings and no rows";
    EXPECT_EQ(last_row(written[0]), 17);
    EXPECT_TRUE(bench.prompter.shown.empty());
}

} // namespace
} // namespace varo::older
