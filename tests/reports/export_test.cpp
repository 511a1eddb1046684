/*
 * Exports one dataset of samples and events as a workbook and as a CSV file and compares the
 * result cell by cell. The bench adds the dataset and makes the export folder, and each test takes
 * a snapshot, the headings and an order of rows from it. Workbooks are read back through openpyxl,
 * so the writer is judged by a reader that shares no code with it. Further tests cover full
 * sheets, a stopped export, names already in use, a missing folder and the filter of the view.
 */
#include "platform/files.h"
#include "records/options.h"
#include "records/texts.h"
#include "reports/exports.h"
#include "support/outside.h"
#include "support/printers.h"
#include "support/workbench.h"

#include <QJsonObject>

namespace varo {
namespace {

SampleRow event(std::uint32_t number, LoggerTime time, SampleType type, const QString& name = {}) {
    SampleRow row{number, type, time, name};
    // A row made without values would hold zeros, which would be exported as measurements. Filling
    // it marks every column as having none.
    row.ch.fill(no_value);
    return row;
}

/// Two sample rows, the second without its Pressure AVG, then a profile, a time sync and an alarm whose name a
/// spreadsheet would take for a formula.
Dataset mixed_rows() {
    // The rows start at 13:05 and are 60 seconds apart, so the second is at 13:06 and the events
    // follow from 13:07. The day is a leap day and the hour is past noon, which puts the date and
    // the 12-hour clock to the test.
    std::vector<SampleRow> rows = rows_of(sample_rows(2, 4, LoggerTime::of(2028, 2, 29, 13, 5), 60));
    rows[1].ch[1] = no_value;
    const LoggerTime later = LoggerTime::of(2028, 2, 29, 13, 7);
    rows.push_back(event(3, later, SampleType::event_profile));
    rows.push_back(event(4, later + 1, SampleType::time_sync));
    // The name holds an equals sign at its start, quotes and a comma, so it needs every kind of
    // protection that a CSV field can need.
    rows.push_back(event(5, later + 2, SampleType::alarm_set, "=HYPERLINK(\"x\",1), high"));
    return dataset_of(rows);
}

struct ExportBench : Workbench {
    ExportBench() {
        RecordSet set = logger_trip();
        // This user text is exported behind "Logger ID   ", so the cell does not begin with the
        // equals sign and needs no protection.
        set.user = "=1+2";
        set.totsamples = 5;
        add_dataset(set, mixed_rows());
        // The folder must exist before an export, because a missing one is refused and not
        // created. The option holds a path relative to the data of the bench.
        tables->folder.mkdir("exports");
        tables->options.update([](Options& options) { options.exportpath = "exports"; });
    }

    DatasetSnapshot dataset() const { return tables->view.snapshot(); }
    ExportHeadings headings() const { return export_headings(dataset().set, tables->lookups, tables->options.get()); }
    QDir exports() const { return tables->options.export_folder(); }
};

// A reference that the sheet lacks gives an empty object, so tests can ask for absent cells
// without a check of their own.
QJsonObject cell(const QJsonObject& sheet, const QString& reference) {
    return sheet["cells"].toObject()[reference].toObject();
}

TEST(ExportWorkbook, HoldsTheCellsFormatsAndFontOfTheSheet) {
    ExportBench bench;
    const QString path = bench.exports().filePath("export.xlsx");
    // Rows::all puts the events in as well. The time order gives the rows to write, and the first
    // of them lands in row 13, below twelve rows of headings.
    ASSERT_TRUE(export_workbook(bench.dataset(), bench.headings(), bench.dataset().in_time_order(Rows::all), path));
    const QJsonArray sheets = workbook_by_openpyxl(path);
    ASSERT_EQ(sheets.size(), 1);
    const QJsonObject sheet = sheets[0].toObject();
    EXPECT_EQ(sheet["name"].toString(), "Varo2 Export to Excel");

    const struct {
        const char* reference;
        QVariant value;
    } texts[]{
        {"A1", "Created by Varo2 Version "},
        {"A2", "Logger Type   " + logtype_to_longwords(bench.dataset().set, bench.tables->lookups)},
        {"A3", "Serial Number   1000001"},
        {"A4", "Logging Period   One minute"},
        {"A6", "Total Samples   5"},
        {"A7", "Number of Trips   1"},
        {"A8", "Logger ID   =1+2"},
        {"C9", "Pressure PNT"},
        {"F9", "Temperature PNT"},
        {"A10", "Sample"},
        {"B10", "Date Time"},
        {"E10", "m³"},
        {"A11", "Number"},
        {"B11", "d/m/y"},
        {"B12", "24hr"},
        {"A13", 1},
        {"B13", "2028-02-29 13:05:00"},
        {"C13", 0.1},
        {"F13", 0.4},
        {"D14", "No Data"},
        {"E14", 1.3},
        {"A15", 3},
        {"C16", "Time Sync Update"},
        {"C17", "=HYPERLINK(\"x\",1), high"},
    };
    for (const auto& [reference, value] : texts) {
        const QJsonObject found = cell(sheet, reference);
        EXPECT_EQ(found["v"].toVariant(), value) << reference;
        // openpyxl marks a formula cell with the type "f". The alarm name in C17 starts with an
        // equals sign and must still arrive as plain text.
        EXPECT_NE(found["type"].toString(), "f") << reference;
        EXPECT_EQ(found["font"].toString(), "Ariel") << reference;
        EXPECT_EQ(found["size"].toDouble(), 10) << reference;
    }
    // The profile in row 15 has no values, so C15 stays empty, whereas a sample without a value
    // says "No Data" in D14. An event's text stands in the first value column only, and nothing
    // follows the last row, 17.
    for (const char* empty : {"A9", "B9", "A12", "C15", "D16", "A18"})
        EXPECT_TRUE(cell(sheet, empty).isEmpty()) << empty;

    EXPECT_TRUE(cell(sheet, "A1")["italic"].toBool());
    for (const char* bold : {"A3", "A10", "F10", "B12"})
        EXPECT_TRUE(cell(sheet, bold)["bold"].toBool()) << bold;
    EXPECT_FALSE(cell(sheet, "C9")["bold"].toBool());
    const struct {
        const char* reference;
        const char* format;
    } formats[]{{"B13", "dd/mm/yyyy hh:mm:ss"}, {"C13", "0.00"}, {"E13", "0.000"}, {"F13", "0.0"}};
    // The number of decimals follows the channel: two for the pressure, three for the volume and
    // one for the temperature.
    for (const auto& [reference, format] : formats) {
        EXPECT_EQ(cell(sheet, reference)["fmt"].toString(), format) << reference;
        EXPECT_EQ(cell(sheet, reference)["align"].toString(), "right") << reference;
    }
    const QJsonObject widths = sheet["widths"].toObject();
    // Only the whole part is compared, as the width stored in a workbook can carry a fraction for
    // the cell padding.
    EXPECT_EQ(std::floor(widths["A"].toDouble()), 8);
    EXPECT_EQ(std::floor(widths["B"].toDouble()), 20);
    EXPECT_EQ(std::floor(widths["F"].toDouble()), 16);
}

TEST(ExportWorkbook, FollowsTheDateOrderAndClock) {
    ExportBench bench;
    const struct {
        int dateformat;
        int timeformat;
        const char* format;
        const char* order;
        const char* clock;
    } cases[]{
        {2, 1, "mm/dd/yyyy hh:mm:ss AM/PM", "m/d/y", "12hr"},
        {1, 1, "dd/mm/yyyy hh:mm:ss AM/PM", "d/m/y", "12hr"},
        {3, 2, "General", nullptr, nullptr},
    };
    for (const auto& [dateformat, timeformat, format, order, clock] : cases) {
        // Works on a copy of the headings, so each case sets the formats without touching the
        // options of the bench.
        ExportHeadings headings = bench.headings();
        headings.dateformat = dateformat;
        headings.timeformat = timeformat;
        const QString path = bench.exports().filePath(QString("dates %1%2.xlsx").arg(dateformat).arg(timeformat));
        export_workbook(bench.dataset(), headings, bench.dataset().in_time_order(Rows::all), path);
        const QJsonObject sheet = workbook_by_openpyxl(path)[0].toObject();
        EXPECT_EQ(cell(sheet, "B13")["fmt"].toString(), format);
        // With date format 3 the cell has the format "General" and both heading cells are without
        // text, which reads back as an empty string.
        EXPECT_EQ(cell(sheet, "B11")["v"].toString(), order ? order : "");
        EXPECT_EQ(cell(sheet, "B12")["v"].toString(), clock ? clock : "");
    }
}

TEST(ExportWorkbook, GoesOnToAnotherSheetWhenOneIsFull) {
    ExportBench bench;
    bench.add_dataset(logger_trip(2), sample_rows(30));
    const QString path = bench.exports().filePath("long.xlsx");
    // The last argument limits a sheet to 25 rows. Twelve are headings, which leaves 13 samples a
    // sheet: 1 to 13, 14 to 26 and 27 to 30, so the third sheet ends in row 16.
    export_workbook(bench.dataset(), bench.headings(), bench.dataset().in_time_order(Rows::all), path, {}, 25);
    const QJsonArray sheets = workbook_by_openpyxl(path);
    ASSERT_EQ(sheets.size(), 3);
    EXPECT_EQ(sheets[1].toObject()["name"].toString(), "Varo2 Export to Excel (2)");
    const struct {
        int sheet;
        const char* reference;
        int sample;
    } cases[]{{0, "A25", 13}, {1, "A13", 14}, {1, "A25", 26}, {2, "A13", 27}, {2, "A16", 30}};
    for (const auto& [sheet, reference, sample] : cases)
        EXPECT_EQ(cell(sheets[sheet].toObject(), reference)["v"].toInt(), sample) << sheet << reference;
    // The headings are repeated on each further sheet, so the units are found in row 10 again.
    EXPECT_EQ(cell(sheets[2].toObject(), "C10")["v"].toString(), "bar");
    EXPECT_TRUE(cell(sheets[2].toObject(), "A17").isEmpty());
}

TEST(ExportWorkbook, LeavesNoFileWhenStoppedOrRefused) {
    ExportBench bench;
    bench.add_dataset(logger_trip(2), sample_rows(240));
    const QString path = bench.exports().filePath("stopped.xlsx");
    std::vector<std::pair<int, int>> checks;
    EXPECT_FALSE(export_workbook(bench.dataset(), bench.headings(), bench.dataset().in_time_order(Rows::all), path,
                                 [&](int done, int budget) {
                                     checks.emplace_back(done, budget);
                                     // The callback answers whether to go on. The third check is
                                     // already in the list when its size is compared, so that one
                                     // stops the export.
                                     return checks.size() < 3;
                                 }));
    // Record numbers 50, 100 and 150 are checked, and the budget is the last less the first, and 20.
    EXPECT_EQ(checks, (std::vector<std::pair<int, int>>{{49, 259}, {99, 259}, {149, 259}}));
    // A stopped export must leave neither the workbook nor any partly written file in the folder.
    EXPECT_EQ(bench.exports().entryList(QDir::Files), QStringList());

    try {
        // An empty list of rows is enough here, since the missing folder alone must raise the
        // error.
        export_workbook(bench.dataset(), bench.headings(), {}, bench.folder.filePath("missing/x.xlsx"));
        // Reached only if nothing was thrown; without it the test would pass when the error fails
        // to come.
        ADD_FAILURE() << "a workbook in a missing folder";
    } catch (const FileError& error) {
        EXPECT_THAT(error.message(), HasText(QDir::toNativeSeparators(bench.folder.filePath("missing/x.xlsx"))));
        EXPECT_THAT(error.message(), HasText("does not exist"));
    }
}

TEST(ExportWorkbook, TakesTheFirstFreeName) {
    ExportBench bench;
    const QString base = "Varo2 Export to Excel " + bench.dataset().set.descript;
    QStringList names;
    for (int run = 0; run < 3; ++run) {
        const QString path = free_workbook_path(bench.exports(), bench.dataset().set.descript);
        // The file has to be written before the next name is asked for, because a name counts as
        // taken once its file exists. The numbering starts at Ver2, as the plain name is the
        // first.
        export_workbook(bench.dataset(), bench.headings(), {}, path);
        names << QFileInfo(path).fileName();
    }
    EXPECT_EQ(names, (QStringList{base + ".xlsx", base + " Ver2.xlsx", base + " Ver3.xlsx"}));
    // The slashes are escaped, so a description cannot lead out of the export folder. The dots
    // between them may stay, because without a slash they are no path.
    EXPECT_EQ(export_base_name("a/../b"), "Varo2 Export to Excel a%2F..%2Fb");
}

TEST(AutoExport, WritesEachCellAsTheSheetShowsIt) {
    ExportBench bench;
    bench.tables->options.update([](Options& options) {
        options.dateformat = 2;
        options.timeformat = 1;
    });
    const QString path = bench.exports().filePath("Varo2 Export to Excel " + bench.dataset().set.descript + ".csv");
    // Unlike the workbook, the automatic export uses one fixed name and replaces the file of an
    // earlier run.
    replace_file(path, QByteArray("an older export"));
    ASSERT_TRUE(auto_export(bench.dataset(), bench.tables->lookups, bench.tables->options, bench.status, bench.clock));
    EXPECT_EQ(bench.status_text(), "Exporting...");
    // The sheet has six columns, so even a line with a single text ends in five commas. Numbers
    // appear with the decimals of the cell format, 0.10 and not 0.1. The alarm name gets an
    // apostrophe before its equals sign, and then quotes around it with the inner ones doubled.
    const QStringList expected{
        "Created by Varo2 Version ,,,,,",
        "Logger Type   " + logtype_to_longwords(bench.dataset().set, bench.tables->lookups) + ",,,,,",
        "Serial Number   1000001,,,,,",
        "Logging Period   One minute,,,,,",
        "Logger Status   Logger Hibernating,,,,,",
        "Total Samples   5,,,,,",
        "Number of Trips   1,,,,,",
        "Logger ID   =1+2,,,,,",
        ",,Pressure PNT,Pressure AVG,Volume PNT,Temperature PNT",
        "Sample,Date Time,bar,bar,m³,°C",
        "Number,m/d/y,,,,",
        ",12hr,,,,",
        "1,02/29/2028 01:05:00 PM,0.10,0.20,0.300,0.4",
        "2,02/29/2028 01:06:00 PM,1.10,No Data,1.300,1.4",
        "3,02/29/2028 01:07:00 PM,,,,",
        "4,02/29/2028 01:07:01 PM,Time Sync Update,,,",
        "5,02/29/2028 01:07:02 PM,\"'=HYPERLINK(\"\"x\"\",1), high\",,,",
    };
    EXPECT_EQ(from_logger_bytes(read_file(path)), expected.join("\r\n") + "\r\n");
    // The folder holds this one file, so the older export was replaced and no temporary file
    // stayed behind.
    EXPECT_EQ(bench.exports().entryList(QDir::Files), QStringList{QFileInfo(path).fileName()});
}

TEST(AutoExport, TellsAMissingFolderOnTheStatusLine) {
    ExportBench bench;
    bench.tables->options.update([](Options& options) { options.exportpath = "gone"; });
    EXPECT_FALSE(auto_export(bench.dataset(), bench.tables->lookups, bench.tables->options, bench.status, bench.clock));
    EXPECT_THAT(bench.status_text(), HasText("does not exist"));
    EXPECT_THAT(bench.status_text(), HasText(QDir::toNativeSeparators(bench.folder.filePath("gone"))));
    // The failure is told on the status line alone. A message from the prompter would be wrong
    // here.
    EXPECT_TRUE(bench.prompter.shown.empty());
}

TEST(AutoExport, ExportsTheWholeDatasetWhateverTheFilter) {
    ExportBench bench;
    bench.add_dataset(logger_trip(2), sample_rows(120));
    // Six of the 120 samples at most can pass this filter if they are a minute apart, so an export
    // that obeyed it would fall far short of the 132 lines expected: 12 of headings and 120 of
    // samples.
    bench.tables->view.set_filter(TimeRange{LoggerTime::of(2026, 3, 1), LoggerTime::of(2026, 3, 1, 0, 5)});
    int events = 0;
    // Due at once, but it runs only when the clock handles its events. The count of 1 at the end
    // shows that the export lets waiting events run while it works.
    bench.clock.schedule(0ms, [&] { ++events; });
    ASSERT_TRUE(auto_export(*bench.tables, bench.status, bench.clock));
    const QString path = bench.exports().filePath("Varo2 Export to Excel " + bench.dataset().set.descript + ".csv");
    EXPECT_EQ(read_file(path).count("\r\n"), 12 + 120);
    EXPECT_EQ(events, 1);
}

} // namespace
} // namespace varo
