/*
 * Writes a report table to a one-sheet workbook and opens it for the user. report_to_spreadsheet
 * first refuses a table that does not fit, then picks a free path, writes the file and asks the
 * desktop to open it, so a refused report leaves no file behind. write_report_workbook fills the
 * sheet from the top down: headings, column heads, report lines, and then the formulas, whose
 * ranges depend on the number of lines. The room check and the writing both count from
 * first_line_row, so a change to the rows below the lines has to reach both.
 */
#include "reports/report_workbook.h"

#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/prompter.h"
#include "platform/workbook_writer.h"
#include "reports/export_sheet.h"
#include "reports/exports.h"

#include <QDir>

namespace varo {
namespace {

// The column heads end in row 13, and row 14 stays blank.
constexpr int first_line_row = 15;

} // namespace

int report_sheet_lines() {
    // Below the lines come a blank row, the Average row and the Total row. With n lines Total
    // lands in row 15 + n + 2, so n can be sheet_rows - 17 at most.
    return WorkbookWriter::sheet_rows - first_line_row - 2;
}

void write_report_workbook(const ReportTable& table, const ReportHeadings& headings, DateStyle dates,
                           const QString& path) {
    WorkbookWriter book(path);
    book.add_sheet(report_sheet_name);
    // Gives each style the sheet's font, so that the styles below name only what sets them apart.
    const auto style = [&](CellStyle look) {
        look.font_name = sheet_font;
        look.font_size = sheet_font_size;
        return book.style(look);
    };
    const WorkbookWriter::Style plain = style({});
    const WorkbookWriter::Style bold = style({.bold = true});
    const WorkbookWriter::Style label = style({.align = CellAlign::left});
    const WorkbookWriter::Style bold_label = style({.bold = true, .align = CellAlign::left});
    const WorkbookWriter::Style italic_label = style({.italic = true, .align = CellAlign::left});
    std::array<WorkbookWriter::Style, shown_report_columns> figures{};
    for (int column = 0; column < shown_report_columns; ++column)
        figures[column] =
            style({.align = CellAlign::right, .number_format = decimals_format(table.columns[column].decpnt)});
    const WorkbookWriter::Style heads = style({.align = CellAlign::right});

    book.set_columns(1, 1, 20, label);
    for (int column = 0; column < shown_report_columns; ++column)
        book.set_columns(2 + column, 2 + column, 10, figures[column]);
    book.set_columns(6, 7, 10, plain);
    book.set_columns(8, 8, 8.43, plain);

    // Rows are written in order, and a row's format is given before its cells.
    const QString bold_lines[]{headings.line1.trimmed(), headings.line2.trimmed(), table.rpthead3};
    for (int row = 1; row <= 3; ++row) {
        book.set_row(row, bold);
        book.text(row, 1, bold_lines[row - 1], bold_label);
    }
    book.text(5, 1, QString("Logger: " + headings.logger.trimmed()), label);
    book.text(6, 1, QString("Trip:   " + headings.trip), label);
    book.text(7, 1, QString("From: " + dates.date_time_text(table.rptfromdt)), italic_label);
    book.text(8, 1, QString("To:   " + dates.date_time_text(table.rpttodt)), italic_label);
    for (int column = 0; column < shown_report_columns; ++column)
        book.text(10, 2 + column, table.columns[column].heading, heads);
    for (int column = 0; column < shown_report_columns; ++column)
        book.text(11, 2 + column, table.columns[column].mode, heads);
    for (int column = 0; column < shown_report_columns; ++column)
        book.text(12, 2 + column, table.columns[column].units, heads);
    book.text(13, 1, table.timeheading, label);
    for (int column = 0; column < shown_report_columns; ++column)
        book.text(13, 2 + column, table.columns[column].type, heads);

    int row = first_line_row;
    for (const ReportRow& line : table.rows) {
        book.text(row, 1, line.dt_name, label);
        for (int column = 0; column < shown_report_columns; ++column) {
            // A number goes in as a number, so that the formulas count it. Other text is kept as
            // text, and an empty cell is not written.
            if (const std::optional<double> value = report_cell_value(line.c[column]))
                book.number(row, 2 + column, *value, figures[column]);
            else if (!line.c[column].trimmed().isEmpty())
                book.text(row, 2 + column, line.c[column].trimmed(), figures[column]);
        }
        ++row;
    }

    // The blank row after the lines, not the last line itself: 3 lines fill rows 15 to 17, and
    // last is 18. The formulas include that row, which changes no result because a spreadsheet
    // skips blank cells, and with no lines the range is still a valid one, b15:b15.
    const int last = first_line_row + static_cast<int>(table.rows.size());
    book.text(last + 1, 1, u"Average", bold_label);
    for (int column = 0; column < shown_report_columns; ++column) {
        const ReportColumn& head = table.columns[column];
        if (!head.showavg)
            continue;
        // The first value column is b, since the labels are in a.
        const QChar letter(u'b' + column);
        const QString formula = QString("=Average(%1%2:%1%3)").arg(letter).arg(first_line_row).arg(last);
        // The result is stored along with the formula. A column without figures gets the error
        // that a spreadsheet gives for an average over no numbers.
        if (const std::optional<double> average = summarise_column(table, column).average)
            book.formula(last + 1, 2 + column, formula, *average, figures[column]);
        else
            book.formula(last + 1, 2 + column, formula, QString("#DIV/0!"), figures[column]);
    }
    book.text(last + 2, 1, u"Total", bold_label);
    for (int column = 0; column < shown_report_columns; ++column) {
        if (!table.columns[column].sum)
            continue;
        const QChar letter(u'b' + column);
        book.formula(last + 2, 2 + column, QString("=sum(%1%2:%1%3)").arg(letter).arg(first_line_row).arg(last),
                     summarise_column(table, column).total, figures[column]);
    }
    book.close();
}

std::optional<QString> report_to_spreadsheet(const ReportTable& table, const ReportHeadings& headings, DateStyle dates,
                                             const QDir& export_folder, Desktop& desktop, Prompter& prompter) {
    if (std::ssize(table.rows) > report_sheet_lines()) {
        prompter.tell({QString("The report has %1 lines, and a sheet holds %2.\nPlease choose a longer period or a "
                               "shorter range.")
                           .arg(table.rows.size())
                           .arg(report_sheet_lines()),
                       "Can't Report", Icon::stop});
        return {};
    }
    // The user keeps the workbook, or saves an edit of it, where the exports are kept: never among temporary files.
    const QString path = free_workbook_path(export_folder, headings.logger, report_sheet_name);
    // After a failed write there is no workbook to open, so the desktop is not asked.
    if (!attempt(prompter, [&] { write_report_workbook(table, headings, dates, path); }))
        return {};
    // Holds its own copy of the path, because the callback given to the desktop keeps a copy of
    // this function and must not depend on locals that end with the call. The prompter is held by
    // reference, so it has to live for as long as the callback can run.
    const auto tell = [&prompter, path](Opened opened) {
        const bool failed = opened == Opened::failed;
        prompter.tell({QString(failed ? "The spreadsheet program did not open the report."
                                      : "There is no spreadsheet program to open the report.") +
                           "\nIt has been saved as\n" + QDir::toNativeSeparators(path),
                       "Report to Excel", failed ? Icon::warning : Icon::information});
    };
    // A failure can arrive in two ways: as the result of the call, or through the callback. Both
    // end in the same message.
    if (const Opened opened = desktop.open_file(path, [tell] { tell(Opened::failed); }); opened != Opened::yes)
        tell(opened);
    // The file has been saved even when nothing opened it, so the path is returned then too.
    return path;
}

} // namespace varo
