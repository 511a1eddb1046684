/*
 * Turns a logger's dataset into worksheet cells and writes them as a workbook. The headings and
 * the sample rows share one column plan: sample number in A, date-time in B and one output per
 * column from C, in the order of the output map. The format functions supply number formats for
 * those columns. The writer takes the finished cells and formats and only chooses a style for each
 * cell, so the cell builders need no workbook.
 */
#include "older/maintenance/export_sheet.h"

#include "platform/files.h"
#include "platform/workbook_writer.h"
#include "records/texts.h"

#include <QFile>

namespace varo::older {
namespace {

SheetCell text(const QString& value) {
    return {.kind = SheetCell::Kind::text, .text = value};
}

SheetCell number(double value) {
    return {.kind = SheetCell::Kind::number, .number = value};
}

/// A date-time as a spreadsheet counts it: days since 30/12/1899, with the time of day as the fraction.
double serial_of(LoggerTime time) {
    // The whole days and the fraction are added: noon on 1 January 2000 is 36526 days plus
    // 43200000 / 86400000, which gives 36526.5.
    const qint64 days = QDate(1899, 12, 30).daysTo(time.date());
    return static_cast<double>(days) + time.time().msecsSinceStartOfDay() / 86400000.0;
}

} // namespace

QString decimals_format(int decimals) {
    // Zero and negative counts give whole numbers, and counts above five are cut to five: 2 gives
    // "0.00" and 8 gives "0.00000".
    if (decimals <= 0)
        return "0";
    return "0." + QString(std::min(decimals, 5), '0');
}

QString export_date_format(int dateformat, int timeformat) {
    // Both settings must be 1 or 2, or there is no format at all. Settings 1 and 1 give
    // "dd/mm/yyyy hh:mm:ss AM/PM"; 2 and 2 give "mm/dd/yyyy hh:mm:ss".
    if ((dateformat != 1 && dateformat != 2) || (timeformat != 1 && timeformat != 2))
        return {};
    return QString(dateformat == 1 ? "dd/mm/yyyy" : "mm/dd/yyyy") + " hh:mm:ss" + (timeformat == 1 ? " AM/PM" : "");
}

std::vector<std::vector<SheetCell>> export_headings(const RecordSet& set, const OutChMap& outputs,
                                                    const QString& logtype_long_name, int dateformat, int timeformat) {
    std::vector<std::vector<SheetCell>> rows(12);
    rows[0] = {text("Created by Varo2 Version ")};
    rows[1] = {text("Logger Type   " + logtype_long_name)};
    rows[2] = {text("Serial Number   " + set.serialnum.text())};
    rows[3] = {text("Logging Period   " + period_to_text(set))};
    rows[4] = {text("Logger Status   " + logstatus_to_text(set))};
    rows[5] = {text("Total Samples   " + QString::number(set.totsamples))};
    rows[6] = {text("Number of Trips   " + trips_to_text(set))};
    rows[7] = {text("Logger ID   " + set.user.text())};
    // Two empty cells hold columns A and B, so that the output names pushed below start in column
    // C, above their units.
    rows[8] = {{}, {}};
    rows[9] = {text("Sample"), text("Date Time")};
    // One invalid setting blanks both labels, in step with the date format, which is then empty
    // too.
    const bool formatted = !export_date_format(dateformat, timeformat).isEmpty();
    rows[10] = {text("Number"), formatted ? text(dateformat == 1 ? "d/m/y" : "m/d/y") : SheetCell{}};
    rows[11] = {{}, formatted ? text(timeformat == 1 ? "12hr" : "24hr") : SheetCell{}};
    for (const Output& output : outputs) {
        rows[8].push_back(text(output.name));
        rows[9].push_back(text(output.units));
    }
    return rows;
}

std::vector<SheetCell> export_row(const SampleRow& row, const OutChMap& outputs) {
    std::vector<SheetCell> cells{number(row.sam_num), {.kind = SheetCell::Kind::time, .time = row.sam_dt}};
    switch (row.sam_type) {
    case SampleType::periodic:
        // Runs over the outputs rather than the stored channels, so each periodic row has the same
        // width. With three outputs and two channels, the third cell reads "No Data", as does a
        // channel holding no_value.
        for (std::size_t output = 0; output < outputs.size(); ++output) {
            const double value = output < row.ch.size() ? row.ch[output] : no_value;
            cells.push_back(value == no_value ? text("No Data") : number(value));
        }
        break;
    // Leaves the row with its number and time alone.
    case SampleType::event_profile:
        break;
    case SampleType::time_sync:
        cells.push_back(text("Time Sync Update"));
        break;
    case SampleType::start_event:
        cells.push_back(text("Start Event"));
        break;
    case SampleType::stop_event:
        cells.push_back(text("Stop Event"));
        break;
    case SampleType::untitled_event:
        cells.push_back(text("Diagnostic Log"));
        break;
    case SampleType::hibernate_event:
        cells.push_back(text("Hibernate"));
        break;
    // Any other type shows the name stored with the row, in column C like the fixed texts above.
    default:
        cells.push_back(text(row.type_name.trimmed()));
        break;
    }
    return cells;
}

int export_row_limit(std::size_t rows) {
    // The empty case is split off because 0 - 1 would lower the limit to 19. No rows and one row
    // both give 20, and 100 rows give 99 + 20 = 119.
    const qint64 span = rows == 0 ? 0 : static_cast<qint64>(rows) - 1;
    return static_cast<int>(std::min<qint64>(span + 20, 65535));
}

void write_export_workbook(const ExportSheet& sheet, const QString& path) {
    WorkbookWriter book(path);
    book.add_sheet("Varo2 Export to Excel");
    const CellStyle font{.font_name = "Ariel", .font_size = 10};
    CellStyle italic = font;
    italic.italic = true;
    CellStyle bold = font;
    bold.bold = true;
    CellStyle dates = font;
    dates.align = CellAlign::right;
    dates.number_format = sheet.date_format;
    const WorkbookWriter::Style plain_style = book.style(font);
    const WorkbookWriter::Style italic_style = book.style(italic);
    const WorkbookWriter::Style bold_style = book.style(bold);
    const WorkbookWriter::Style date_style = book.style(dates);
    std::vector<WorkbookWriter::Style> outputs;
    for (const QString& number_format : sheet.output_formats) {
        CellStyle output = font;
        output.align = CellAlign::right;
        output.number_format = number_format;
        outputs.push_back(book.style(output));
    }
    book.set_columns(1, 1, 8, plain_style);
    book.set_columns(2, 2, 20, date_style);
    // Output 0 goes to column 3, which is C; the writer counts rows and columns from 1, the
    // vectors here from 0.
    for (int column = 0; column < std::ssize(outputs); ++column)
        book.set_columns(3 + column, 3 + column, 16, outputs[column]);
    for (int row = 0; row < std::ssize(sheet.rows); ++row) {
        // These indexes are sheet rows 1, 3, 10 and 12. Here 0 means that the row has no style of
        // its own, so the italic and bold styles must have numbers other than 0.
        const int row_style = row == 0 ? italic_style : (row == 2 || row == 9 || row == 11) ? bold_style : 0;
        for (int column = 0; column < std::ssize(sheet.rows[row]); ++column) {
            const SheetCell& cell = sheet.rows[row][column];
            WorkbookWriter::Style style = plain_style;
            // A row style wins over the column's, so "Date Time" in row 10 is bold and not in the
            // date style. A column past the given output formats keeps the plain style.
            if (row_style)
                style = row_style;
            else if (column == 1)
                style = date_style;
            else if (column >= 2 && column - 2 < std::ssize(outputs))
                style = outputs[column - 2];
            switch (cell.kind) {
            // Nothing is written, but the cell has held its place, so those after it keep their
            // columns.
            case SheetCell::Kind::empty:
                break;
            case SheetCell::Kind::number:
                book.number(row + 1, column + 1, cell.number, style);
                break;
            case SheetCell::Kind::time:
                book.number(row + 1, column + 1, serial_of(cell.time), style);
                break;
            case SheetCell::Kind::text:
                book.text(row + 1, column + 1, cell.text, style);
                break;
            }
        }
    }
    book.close();
}

QString export_file_name(const QDir& folder, const QString& descript, int first_version) {
    const QString base = "Varo2 Export to Excel " + descript.trimmed();
    QString name = base;
    // The plain name is tried first, then numbered ones, each built from the base so that suffixes
    // do not pile up. From version 2, if the plain name and " Ver2" exist, the result ends in "
    // Ver3". The name comes back without folder or extension.
    for (int version = first_version; QFile::exists(folder.filePath(name + ".xlsx")); ++version)
        name = base + " Ver" + QString::number(version);
    return name;
}

} // namespace varo::older
