/*
 * Takes one small hand-made report table through both of its outputs, the spreadsheet and the
 * printed pages, and reads the results back with outside programs, openpyxl and pdftotext. The
 * workbook tests check cells, formulas and formats, then the saving, naming and opening of the
 * file, and what the user is told when that goes wrong. The page test replaces the table's lines
 * with enough to fill two pages, so that the summary falls on a third. three_lines() and headings
 * are shared, and a test that needs other data changes its own copy.
 */
#include "platform/files.h"
#include "printing/page_output.h"
#include "reports/report_pages.h"
#include "reports/report_workbook.h"
#include "support/fake_prompter.h"
#include "support/outside.h"
#include "support/printers.h"

#include <QJsonObject>
#include <QTemporaryDir>

namespace varo {
namespace {

constexpr DateStyle day_first{};

/// Three lines: a point pressure, a summable volume with 0 decimals, no output, and an accumulated volume.
ReportTable three_lines() {
    // The volume's texts are 12, blank and 3, and the accumulated column goes on through the End
    // of Block line. The blank cells matter for the averages, which must leave that line out.
    ReportTable table;
    table.rpthead3 = "Hourly Report";
    table.timeheading = "Hour Starting...";
    table.rptfromdt = LoggerTime::of(2028, 2, 29, 10);
    table.rpttodt = LoggerTime::of(2028, 2, 29, 13);
    table.columns[0] = {.output = 1, .heading = "Pressure", .mode = "Point:", .units = "bar", .type = "", .decpnt = 3};
    table.columns[1] = {.output = 3, .heading = "Volume", .mode = "Point:", .units = "m³", .sum = true, .decpnt = 0};
    table.columns[2] = {.showavg = false};
    table.columns[3] = {.output = 3,
                        .heading = "Volume",
                        .mode = "Point:",
                        .units = "m³",
                        .type = "Accumulated Vol",
                        .showavg = false,
                        .decpnt = 7};
    const auto line = [](int hour, QString name, QString pressure, QString volume, QString accumulated) {
        return ReportRow{LoggerTime::of(2028, 2, 29, hour), name, {pressure, volume, {}, accumulated}};
    };
    table.rows = {line(10, "29/02/2028 10:00:00", "     1.250", "        12", "  12.00000"),
                  line(11, "End of Block", "", "", "  12.00000"),
                  line(12, "29/02/2028 12:00:00", "     2.000", "         3", "  15.00000")};
    return table;
}

// The first heading looks like a formula, so cell A1 shows whether headings are stored as plain
// text.
const ReportHeadings headings{"=HYPERLINK(\"x\")", "North Main", "Flow_SN1000001_Trip1_North", "1"};

// A reference that is not in the sheet gives an empty object instead of an error, which is how the
// tests recognise a cell that was never written.
QJsonObject cell(const QJsonObject& sheet, const QString& reference) {
    return sheet["cells"].toObject()[reference].toObject();
}

TEST(ReportWorkbook, HoldsTheHeadsTheLinesAndFormulasWithTheirResults) {
    QTemporaryDir folder;
    const QString path = folder.filePath("report.xlsx");
    write_report_workbook(three_lines(), headings, day_first, path);
    const QJsonArray sheets = workbook_by_openpyxl(path);
    ASSERT_EQ(sheets.size(), 1);
    const QJsonObject sheet = sheets[0].toObject();
    EXPECT_EQ(sheet["name"].toString(), "Varo2 Report to Excel");

    // An invalid result marks a cell that must not be a formula. The lines take rows 15 to 17, row
    // 18 is blank, and the summary follows in 19 and 20. The pressure average is (1.25 + 2) / 2 =
    // 1.625: a 0 in place of the blank B16 would make it 1.083. Formula cells are also checked for
    // their stored result, which a reader that does not calculate depends on.
    const struct {
        const char* reference;
        QVariant value;
        QVariant result;
    } cells[]{
        {"A1", "=HYPERLINK(\"x\")", {}},
        {"A2", "North Main", {}},
        {"A3", "Hourly Report", {}},
        {"A5", "Logger: Flow_SN1000001_Trip1_North", {}},
        {"A6", "Trip:   1", {}},
        {"A7", "From: 29/02/2028 10:00:00", {}},
        {"A8", "To:   29/02/2028 13:00:00", {}},
        {"B10", "Pressure", {}},
        {"B11", "Point:", {}},
        {"E10", "Volume", {}},
        {"C11", "Point:", {}},
        {"B12", "bar", {}},
        {"C12", "m³", {}},
        {"A13", "Hour Starting...", {}},
        {"E13", "Accumulated Vol", {}},
        {"A15", "29/02/2028 10:00:00", {}},
        {"B15", 1.25, {}},
        {"C15", 12, {}},
        {"A16", "End of Block", {}},
        {"E16", 12, {}},
        {"B17", 2, {}},
        {"A19", "Average", {}},
        {"B19", "=Average(b15:b18)", 1.625},
        {"C19", "=Average(c15:c18)", 7.5},
        {"A20", "Total", {}},
        {"C20", "=sum(c15:c18)", 15},
    };
    for (const auto& [reference, value, result] : cells) {
        const QJsonObject found = cell(sheet, reference);
        EXPECT_EQ(found["v"].toVariant(), value) << reference;
        EXPECT_EQ(found["font"].toString(), "Ariel") << reference;
        if (result.isValid()) {
            EXPECT_EQ(found["r"].toVariant(), result) << reference;
        } else {
            EXPECT_NE(found["type"].toString(), "f") << reference;
        }
    }
    // No output, accumulated volume, and a point output's total have no formula; row 18 stays empty.
    for (const char* empty : {"D10", "D19", "D20", "E19", "E20", "B20", "A18", "B16", "A4", "A9", "A14"})
        EXPECT_TRUE(cell(sheet, empty).isEmpty()) << empty;
    for (const char* bold : {"A1", "A2", "A3", "A19", "A20"})
        EXPECT_TRUE(cell(sheet, bold)["bold"].toBool()) << bold;
    for (const char* italic : {"A7", "A8"})
        EXPECT_TRUE(cell(sheet, italic)["italic"].toBool()) << italic;
    // Column E has a decpnt of 7 but texts with five decimals, and its format has five as well.
    const struct {
        const char* reference;
        const char* format;
    } formats[]{{"B15", "0.000"}, {"C15", "0"}, {"E15", "0.00000"}, {"B19", "0.000"}};
    for (const auto& [reference, format] : formats) {
        EXPECT_EQ(cell(sheet, reference)["fmt"].toString(), format) << reference;
        EXPECT_EQ(cell(sheet, reference)["align"].toString(), "right") << reference;
    }
    EXPECT_EQ(cell(sheet, "A15")["align"].toString(), "left");
    const QJsonObject widths = sheet["widths"].toObject();
    // The whole part alone is compared, so a fraction added to the stored width does no harm.
    EXPECT_EQ(std::floor(widths["A"].toDouble()), 20);
    for (const char* column : {"B", "C", "D", "E", "F"})
        EXPECT_EQ(std::floor(widths[column].toDouble()), 10) << column;
}

// Without lines the blank row moves up to 15 and the summary to 16 and 17. The formulas then cover
// that one blank cell, for which a spreadsheet gives a division error as the average and 0 as the
// sum.
TEST(ReportWorkbook, AveragesNothingInAReportWithoutLines) {
    QTemporaryDir folder;
    ReportTable table = three_lines();
    table.rows.clear();
    const QString path = folder.filePath("empty.xlsx");
    write_report_workbook(table, headings, day_first, path);
    const QJsonObject sheet = workbook_by_openpyxl(path)[0].toObject();
    EXPECT_EQ(cell(sheet, "A16")["v"].toString(), "Average");
    EXPECT_EQ(cell(sheet, "B16")["v"].toString(), "=Average(b15:b15)");
    EXPECT_EQ(cell(sheet, "B16")["r"].toString(), "#DIV/0!");
    EXPECT_EQ(cell(sheet, "C17")["v"].toString(), "=sum(c15:c15)");
    EXPECT_EQ(cell(sheet, "C17")["r"].toInt(), 0);
}

TEST(ReportWorkbook, IsSavedInTheExportFolderUnderTheDatasetsNameAndOpenedFromThere) {
    const QTemporaryDir temporary;
    const QDir exports(temporary.filePath("exports"));
    QDir().mkpath(exports.path());
    // The cases have to run in this order in one folder, because each saved file is what pushes
    // the next one to a higher version in its name.
    const QString base = exports.filePath("Varo2 Report to Excel Flow_SN1000001_Trip1_North");
    struct Case {
        Opened answer;
        bool fails_later;
        QString saved;
        QString told;
    };
    // Each report after the first finds the name taken.
    for (const auto& [answer, fails_later, saved, told] : {
             Case{Opened::yes, false, base + ".xlsx", ""},
             Case{Opened::no_program, false, base + " Ver2.xlsx",
                  "There is no spreadsheet program to open the report."},
             Case{Opened::failed, false, base + " Ver3.xlsx", "The spreadsheet program did not open the report."},
             // The program was still running when the wait was over, and then ended with an error.
             Case{Opened::yes, true, base + " Ver4.xlsx", "The spreadsheet program did not open the report."},
         }) {
        FakeDesktop desktop;
        desktop.answer = answer;
        FakePrompter prompter;
        const std::optional<QString> path =
            report_to_spreadsheet(three_lines(), headings, day_first, exports, desktop, prompter);
        // At this point the call has already returned without a message. The failure reported
        // afterwards must still reach the prompter, with the same text as an immediate one.
        if (fails_later) {
            EXPECT_EQ(prompter.texts(), QStringList());
            desktop.fail_later();
        }
        // The path comes back even when opening fails, since the file has been saved by then and
        // stays in the folder.
        EXPECT_EQ(path, saved);
        ASSERT_EQ(desktop.opened, QStringList{saved});
        EXPECT_EQ(workbook_by_openpyxl(saved)[0].toObject()["name"].toString(), "Varo2 Report to Excel");
        if (told.isEmpty()) {
            EXPECT_EQ(prompter.texts(), QStringList());
        } else {
            ASSERT_EQ(prompter.shown.size(), 1U) << told;
            EXPECT_EQ(prompter.last().text, told + "\nIt has been saved as\n" + QDir::toNativeSeparators(saved));
            // Having no spreadsheet program is only information for the user, while a program that
            // fails is a warning.
            EXPECT_EQ(prompter.last().icon, answer == Opened::no_program ? Icon::information : Icon::warning);
        }
    }
    EXPECT_EQ(exports.entryList(QDir::Files).size(), 4);

    // Where the export folder cannot take it, nothing is opened, and the user is told which file and why.
    FakeDesktop desktop;
    FakePrompter prompter;
    // This folder is never created, so the save itself fails and there is no path to return.
    const QDir missing(temporary.filePath("missing"));
    EXPECT_EQ(report_to_spreadsheet(three_lines(), headings, day_first, missing, desktop, prompter), std::nullopt);
    EXPECT_TRUE(desktop.opened.isEmpty());
    ASSERT_EQ(prompter.shown.size(), 1U);
    EXPECT_THAT(prompter.last().text, HasText("Varo2 Report to Excel Flow_SN1000001_Trip1_North.xlsx"));
    EXPECT_THAT(prompter.last().text, HasText("does not exist"));
}

/// The text of each page, as a reader that is not ours finds it.
QStringList pages_of_pdf(const QString& path, int pages) {
    QStringList texts;
    for (int page = 1; page <= pages; ++page)
        texts << QString::fromUtf8(
            output_of("pdftotext", {"-layout", "-f", QString::number(page), "-l", QString::number(page), path, "-"}));
    return texts;
}

TEST(ReportPages, RepeatTheHeadsOnEveryPageAndEndWithTheSummary) {
    ReportTable table = three_lines();
    // The longest heads that a column gets: a long name of 16 characters and a type with its aggregate.
    table.columns[0].heading = "Reservoir Outlet";
    table.columns[3].type = "Accumulated Vol Avg";
    const int per_page = report_lines_per_page();
    // Exactly two pages of lines, so that the summary needs a third.
    table.rows.clear();
    // The pressure alternates between 0 and 1 over an even number of lines, so it averages exactly
    // 0.5. The volume of 2 in 2 * per_page lines totals 4 * per_page.
    for (int index = 0; index < 2 * per_page; ++index)
        table.rows.push_back(
            {LoggerTime::of(2028, 2, 29) + index * 3600,
             QString("line %1").arg(index + 1),
             {report_cell_text(index % 2, 3), report_cell_text(2, 0), {}, report_cell_text(index, 7)}});
    const Document document = report_document(table, headings, day_first);
    // The loop below indexes three pages, so a different count has to end the test here.
    ASSERT_EQ(document.page_count, 3);
    QTemporaryDir folder;
    const QString path = folder.filePath("report.pdf");
    ASSERT_EQ(write_pdf(document, path), PrintResult::printed);
    const QStringList pages = pages_of_pdf(path, 3);
    for (int page = 0; page < 3; ++page) {
        EXPECT_THAT(pages[page], HasText(QString("Page %1 of 3").arg(page + 1)));
        // Each head is searched for as one piece, so a long one that was cut or wrapped would not
        // be found.
        for (const char* head : {"Hourly Report", "North Main", "Hour Starting...", "Reservoir Outlet",
                                 "Accumulated Vol Avg", "From: 29/02/2028 10:00:00"})
            EXPECT_THAT(pages[page], HasText(head)) << page;
    }
    EXPECT_THAT(pages[0], HasText("line 1 "));
    EXPECT_THAT(pages[1], HasText(QString("line %1 ").arg(2 * per_page)));
    EXPECT_FALSE(pages[1].contains("Average"));
    // The pressure averages 0.5 and may not be summed; the volume is 2 in each line.
    EXPECT_THAT(pages[2].toStdString(), testing::ContainsRegex("Average +0\\.500 +2"));
    // Nothing but spaces may stand between the word and the volume's total, which shows that the
    // pressure column has none.
    EXPECT_THAT(pages[2].toStdString(), testing::ContainsRegex("Total +" + std::to_string(4 * per_page)));
}

} // namespace
} // namespace varo
