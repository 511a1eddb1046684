#include "older/maintenance/export_sheet.h"

#include "platform/files.h"
#include "records/texts.h"

#include <QFile>

#include <xlsxwriter.h>

namespace varo::older {
namespace {

SheetCell text(const QString& value) {
    return {.kind = SheetCell::Kind::text, .text = value};
}

SheetCell number(double value) {
    return {.kind = SheetCell::Kind::number, .number = value};
}

lxw_datetime datetime_of(LoggerTime time) {
    const QDate date = time.date();
    const QTime clock = time.time();
    return {date.year(), date.month(), date.day(), clock.hour(), clock.minute(), double(clock.second())};
}

/// A text that a spreadsheet would read as a formula is written with a leading apostrophe's meaning: as a string.
void write_text(lxw_worksheet* sheet, int row, int column, const QString& value, lxw_format* format) {
    const QByteArray utf8 = value.toUtf8();
    worksheet_write_string(sheet, row, column, utf8.constData(), format);
}

} // namespace

QString decimals_format(int decimals) {
    if (decimals <= 0)
        return "0";
    return "0." + QString(std::min(decimals, 5), '0');
}

QString export_date_format(int dateformat, int timeformat) {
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
    rows[8] = {{}, {}};
    rows[9] = {text("Sample"), text("Date Time")};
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
        for (std::size_t output = 0; output < outputs.size(); ++output) {
            const double value = output < row.ch.size() ? row.ch[output] : no_value;
            cells.push_back(value == no_value ? text("No Data") : number(value));
        }
        break;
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
    default:
        cells.push_back(text(row.type_name.trimmed()));
        break;
    }
    return cells;
}

int export_row_limit(std::size_t rows) {
    const qint64 span = rows == 0 ? 0 : static_cast<qint64>(rows) - 1;
    return static_cast<int>(std::min<qint64>(span + 20, 65535));
}

void write_export_workbook(const ExportSheet& sheet, const QString& path) {
    const QString unfinished = unfinished_name(path);
    QFile::remove(unfinished);
    lxw_workbook* book = workbook_new(QFile::encodeName(unfinished).constData());
    if (!book)
        throw FileError(FileError::Kind::unwritable, path, "the workbook could not be made");
    lxw_worksheet* page = workbook_add_worksheet(book, "Varo2 Export to Excel");
    const auto font = [&](lxw_format* format) {
        format_set_font_name(format, "Ariel");
        format_set_font_size(format, 10);
        return format;
    };
    lxw_format* plain = font(workbook_add_format(book));
    lxw_format* italic = font(workbook_add_format(book));
    format_set_italic(italic);
    lxw_format* bold = font(workbook_add_format(book));
    format_set_bold(bold);
    lxw_format* dates = font(workbook_add_format(book));
    format_set_align(dates, LXW_ALIGN_RIGHT);
    if (!sheet.date_format.isEmpty())
        format_set_num_format(dates, sheet.date_format.toLatin1().constData());
    std::vector<lxw_format*> outputs;
    for (const QString& number_format : sheet.output_formats) {
        lxw_format* format = font(workbook_add_format(book));
        format_set_align(format, LXW_ALIGN_RIGHT);
        format_set_num_format(format, number_format.toLatin1().constData());
        outputs.push_back(format);
    }
    worksheet_set_column(page, 0, 0, 8, plain);
    worksheet_set_column(page, 1, 1, 20, dates);
    for (int column = 0; column < std::ssize(outputs); ++column)
        worksheet_set_column(page, 2 + column, 2 + column, 16, outputs[column]);
    for (int row = 0; row < std::ssize(sheet.rows); ++row) {
        lxw_format* row_format = row == 0 ? italic : (row == 2 || row == 9 || row == 11) ? bold : nullptr;
        for (int column = 0; column < std::ssize(sheet.rows[row]); ++column) {
            const SheetCell& cell = sheet.rows[row][column];
            lxw_format* format = row_format                                        ? row_format
                                 : column == 1                                     ? dates
                                 : column >= 2 && column - 2 < std::ssize(outputs) ? outputs[column - 2]
                                                                                   : plain;
            switch (cell.kind) {
            case SheetCell::Kind::empty:
                break;
            case SheetCell::Kind::number:
                worksheet_write_number(page, row, column, cell.number, format);
                break;
            case SheetCell::Kind::time: {
                lxw_datetime when = datetime_of(cell.time);
                worksheet_write_datetime(page, row, column, &when, format);
                break;
            }
            case SheetCell::Kind::text:
                write_text(page, row, column, cell.text, format);
                break;
            }
        }
    }
    if (workbook_close(book) != LXW_NO_ERROR) {
        QFile::remove(unfinished);
        throw FileError(FileError::Kind::unwritable, path, "the workbook could not be written");
    }
    put_in_place(path);
}

QString export_file_name(const QDir& folder, const QString& descript, int first_version) {
    const QString base = "Varo2 Export to Excel " + descript.trimmed();
    QString name = base;
    for (int version = first_version; QFile::exists(folder.filePath(name + ".xlsx")); ++version)
        name = base + " Ver" + QString::number(version);
    return name;
}

} // namespace varo::older
