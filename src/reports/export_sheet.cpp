/*
 * Writes chosen rows of a dataset as a sheet with headings, through a SheetOutput that makes
 * either a workbook or a CSV file. write_export_sheet() describes the columns, begins a sheet,
 * writes the headings and then puts one dataset row on each sheet row, starting a further sheet
 * when one is full. WorkbookSheets prepares a style for each column and emphasis when a sheet
 * begins, and its cells look theirs up. CsvSheet collects the cells of one row and writes them
 * when a later row begins, so rows must come in ascending order and finish() must follow the last
 * one.
 */
#include "reports/export_sheet.h"

#include "codec/number_text.h"
#include "platform/files.h"
#include "records/datasets/csv_export.h"
#include "records/options.h"
#include "records/texts.h"

namespace varo {
namespace {

/// Where the stop check, the progress and the events come.
constexpr std::uint32_t check_every = 50;
// The headings fill rows 1 to 12, so a heading row added in write_headings() moves this number as
// well.
constexpr int first_data_row = 13;
// One choice of date form: the number format for the column, and the two short texts that stand
// under its heading in rows 11 and 12.
struct DateColumn {
    const char* number_format;
    const char* order;
    const char* clock;
};

// Options outside 1 and 2 give nothing. The date column then keeps its default form, and rows 11
// and 12 name no order or clock.
std::optional<DateColumn> date_column(int dateformat, int timeformat) {
    if (dateformat == 1 && timeformat == 1)
        return DateColumn{"dd/mm/yyyy hh:mm:ss AM/PM", "d/m/y", "12hr"};
    if (dateformat == 1 && timeformat == 2)
        return DateColumn{"dd/mm/yyyy hh:mm:ss", "d/m/y", "24hr"};
    if (dateformat == 2 && timeformat == 1)
        return DateColumn{"mm/dd/yyyy hh:mm:ss AM/PM", "m/d/y", "12hr"};
    if (dateformat == 2 && timeformat == 2)
        return DateColumn{"mm/dd/yyyy hh:mm:ss", "m/d/y", "24hr"};
    return {};
}

std::vector<SheetColumn> sheet_columns(const DatasetSnapshot& dataset, const ExportHeadings& headings) {
    std::vector<SheetColumn> columns{{.width = 8}};
    // The reference is good only until the vector grows again, so the date column is completed
    // before the outputs are added.
    SheetColumn& date = columns.emplace_back(SheetColumn{.width = 20, .align = CellAlign::right});
    if (const std::optional<DateColumn> form = date_column(headings.dateformat, headings.timeformat)) {
        date.shows = SheetColumn::Shows::date_time;
        date.number_format = form->number_format;
        // The flags follow date_column(), where dateformat 2 puts the month first and timeformat 1
        // is the 12 hour clock.
        date.dates = {headings.dateformat == 2, headings.timeformat == 1};
    }
    // The decimals are held to 0 to 5 here and in decimals_format() alike, so a change of the
    // limit has to be made in both.
    for (const Output& output : dataset.outputs)
        columns.push_back({.width = 16,
                           .align = CellAlign::right,
                           .shows = SheetColumn::Shows::fixed,
                           .number_format = decimals_format(output.decimals),
                           .decimals = std::clamp(output.decimals, 0, 5)});
    // Without outputs there would be two columns, but events are written in the third, which needs
    // a description too.
    while (std::ssize(columns) < export_used_columns(dataset))
        columns.push_back({.width = 16, .align = CellAlign::right});
    return columns;
}

// The rows are written in ascending order, as CsvSheet needs. Output n stands in column 2 + n,
// with its name in row 9 and its units in row 10.
void write_headings(const DatasetSnapshot& dataset, const ExportHeadings& headings, SheetOutput& output) {
    output.text(1, 1, u"Created by Varo2 Version ", Emphasis::italic);
    output.text(2, 1, "Logger Type   " + headings.logger_type);
    output.text(3, 1, "Serial Number   " + headings.serial_number, Emphasis::bold);
    output.text(4, 1, "Logging Period   " + headings.logging_period);
    output.text(5, 1, "Logger Status   " + headings.logger_status);
    output.text(6, 1, "Total Samples   " + headings.total_samples);
    output.text(7, 1, "Number of Trips   " + headings.trips);
    output.text(8, 1, "Logger ID   " + headings.logger_id);
    for (int output_number = 1; output_number <= std::ssize(dataset.outputs); ++output_number)
        output.text(9, 2 + output_number, dataset.outputs[output_number - 1].name);
    output.bold_row(10);
    output.text(10, 1, u"Sample", Emphasis::bold);
    output.text(10, 2, u"Date Time", Emphasis::bold);
    for (int output_number = 1; output_number <= std::ssize(dataset.outputs); ++output_number)
        output.text(10, 2 + output_number, dataset.outputs[output_number - 1].units, Emphasis::bold);
    output.text(11, 1, u"Number");
    const std::optional<DateColumn> form = date_column(headings.dateformat, headings.timeformat);
    if (form)
        output.text(11, 2, QString(form->order));
    output.bold_row(12);
    if (form)
        output.text(12, 2, QString(form->clock), Emphasis::bold);
}

/// What stands in column C of a row that is no sample row; nothing for most.
QStringView event_text(SampleType type, const QString& type_name) {
    switch (type) {
    // These types take their text from the row itself; the ones below have a fixed text whatever
    // name the row carries.
    case SampleType::alarm_set:
    case SampleType::alarm_reset:
    case SampleType::output_on:
    case SampleType::output_off:
    case SampleType::tamper:
        // The result is a view into type_name, so that string has to outlive it.
        return QStringView(type_name).trimmed();
    case SampleType::time_sync:
        return u"Time Sync Update";
    case SampleType::start_event:
        return u"Start Event";
    case SampleType::stop_event:
        return u"Stop Event";
    case SampleType::untitled_event:
        return u"Diagnostic Log";
    case SampleType::hibernate_event:
        return u"Hibernate";
    default:
        return {};
    }
}

// Gives at most ten significant digits, so 36526.123456 becomes "36526.12346".
QString general_text(double value) {
    return QString::number(value, 'g', 10);
}

} // namespace

ExportHeadings export_headings(const RecordSet& set, const Lookups& lookups, const Options& options) {
    return {.logger_type = logtype_to_longwords(set, lookups),
            .serial_number = set.serialnum.text(),
            .logging_period = period_to_text(set),
            .logger_status = logstatus_to_text(set),
            .total_samples = QString::number(set.totsamples),
            .trips = trips_to_text(set),
            .logger_id = set.user.text(),
            .dateformat = options.dateformat,
            .timeformat = options.timeformat};
}

// The total against which progress is told: the distance between the first and last table
// position, plus 20. Rows 100 to 149 give 69. Positions that the selection leaves out count too,
// just as they do in the `done` of write_export_sheet().
int export_row_budget(const RowOrder& rows) {
    if (rows.empty())
        return 20;
    // Rows out of time order in the table could make it negative.
    return static_cast<int>(std::max<std::int64_t>(std::int64_t{rows.back()} - std::int64_t{rows.front()}, 0) + 20);
}

int export_used_columns(const DatasetSnapshot& dataset) {
    return std::max<int>(2 + static_cast<int>(dataset.outputs.size()), 3);
}

// The number of zeros is the number of decimals: 2 gives "0.00", 7 is cut to "0.00000", and zero
// or less gives "0".
QString decimals_format(int decimals) {
    if (decimals <= 0)
        return "0";
    return "0." + QString(std::min(decimals, 5), u'0');
}

// Spreadsheets count days, with 1 January 2000 as 36526 and the time of day as the fraction. A day
// and a half after the start of 2000 gives 36527.5. The cast to double keeps that fraction, which
// an integer division would drop.
double spreadsheet_date(LoggerTime time) {
    constexpr double days_before_2000 = 36526;
    return days_before_2000 + static_cast<double>(time.seconds) / seconds_per_day;
}

// Returns false when `progress` asks to stop; what was handed to the output until then is not
// taken back.
bool write_export_sheet(const DatasetSnapshot& dataset, const ExportHeadings& headings, const RowOrder& rows,
                        SheetOutput& output, const ExportProgress& progress, const HeadingsWritten& headings_written) {
    const Dataset& table = *dataset.rows;
    const std::vector<SheetColumn> columns = sheet_columns(dataset, headings);
    const int outputs = static_cast<int>(dataset.outputs.size());
    // The channels are looked up once, before the loop. They are numbered from 1 but stored from
    // 0, so values[0] belongs to output 1.
    std::vector<std::span<const double>> values;
    for (int output_number = 1; output_number <= outputs; ++output_number)
        values.push_back(table.ch(output_number));
    const auto numbers = table.sam_num();
    const auto times = table.sam_dt();
    const auto types = table.sam_type();
    const auto names = table.type_name();
    const int budget = export_row_budget(rows);

    int sheets = 1;
    output.begin_sheet(export_sheet_name, columns);
    write_headings(dataset, headings, output);
    if (headings_written)
        headings_written();
    int row = first_data_row;
    for (const std::uint32_t index : rows) {
        // Subtracted in 64 bits with a sign, because a position ahead of the first row would wrap
        // round in unsigned arithmetic: 5 after a first 8 has to give -3.
        const auto done = static_cast<int>(std::int64_t{index} - std::int64_t{rows.front()});
        // The test is on the position in the table, not on the rows written, so it is met at
        // positions 49, 99 and so on, and only where the selection contains them.
        if ((index + 1) % check_every == 0 && progress && !progress(done, budget))
            return false;
        // Tested before a row is written, so rows that exactly fill a sheet leave no empty one
        // behind. The second sheet gets the ending " (2)" and the same headings, but
        // headings_written is not called again.
        if (row > output.sheet_rows()) {
            output.begin_sheet(QString("%1 (%2)").arg(export_sheet_name).arg(++sheets), columns);
            write_headings(dataset, headings, output);
            row = first_data_row;
        }
        output.number(row, 1, numbers[index]);
        output.date_time(row, 2, times[index]);
        // Only periodic samples have a value for each output. Other rows carry a text in column C
        // or, for types without one, just their number and time.
        if (types[index] == SampleType::periodic) {
            for (int column = 0; column < outputs; ++column)
                if (const double value = values[column][index]; value == no_value)
                    output.text(row, 3 + column, u"No Data");
                else
                    output.number(row, 3 + column, value);
        } else if (const QStringView text = event_text(types[index], names[index]); !text.isEmpty()) {
            output.text(row, 3, text);
        }
        ++row;
    }
    return true;
}

void WorkbookSheets::begin_sheet(const QString& name, const std::vector<SheetColumn>& columns) {
    book_.add_sheet(name);
    // There are three slots for each column, one for each emphasis. Column 0 is an extra one
    // without alignment or number format, for styles that cover a whole row.
    styles_.assign((columns.size() + 1) * 3, 0);
    for (int column = 0; column <= std::ssize(columns); ++column) {
        CellStyle style{.font_name = sheet_font, .font_size = sheet_font_size};
        if (column > 0) {
            style.align = columns[column - 1].align;
            style.number_format = columns[column - 1].number_format;
        }
        for (const Emphasis emphasis : {Emphasis::none, Emphasis::bold, Emphasis::italic}) {
            CellStyle emphasised = style;
            emphasised.bold = emphasis == Emphasis::bold;
            emphasised.italic = emphasis == Emphasis::italic;
            styles_[column * 3 + static_cast<int>(emphasis)] = book_.style(emphasised);
        }
        // Gives the column its width and a plain style, which also holds for cells that are not
        // written.
        if (column > 0)
            book_.set_columns(column, column, columns[column - 1].width, style_of(column, Emphasis::none));
    }
}

void WorkbookSheets::bold_row(int row) {
    book_.set_row(row, style_of(0, Emphasis::bold));
}

void WorkbookSheets::text(int row, int column, QStringView text, Emphasis emphasis) {
    if (text == u"No Data") {
        book_.text_utf8(row, column, "No Data", style_of(column, emphasis));
        return;
    }
    book_.text(row, column, text, style_of(column, emphasis));
}

void WorkbookSheets::number(int row, int column, double value, Emphasis emphasis) {
    book_.number(row, column, value, style_of(column, emphasis));
}

void WorkbookSheets::date_time(int row, int column, LoggerTime time) {
    book_.number(row, column, spreadsheet_date(time), style_of(column, Emphasis::none));
}

void CsvSheet::begin_sheet(const QString&, const std::vector<SheetColumn>& columns) {
    columns_ = columns;
    // Laid out once, with one field for each column of the file, so that lines have the same
    // number of commas however many cells are filled.
    if (fields_.isEmpty())
        fields_ = QStringList(width_, QString());
}

void CsvSheet::text(int row, int column, QStringView text, Emphasis) {
    put(row, column, csv_text_field(text.toString()));
}

void CsvSheet::number(int row, int column, double value, Emphasis) {
    // A column beyond those described falls back to the general form, as does a described one that
    // is not of fixed decimals.
    const bool fixed = column <= std::ssize(columns_) && columns_[column - 1].shows == SheetColumn::Shows::fixed;
    put(row, column, fixed ? fixed_text(value, columns_[column - 1].decimals) : general_text(value));
}

// Without a date form the cell shows the spreadsheet's day number, the same value that the
// workbook stores.
void CsvSheet::date_time(int row, int column, LoggerTime time) {
    const SheetColumn& shown = columns_.at(column - 1);
    put(row, column,
        shown.shows == SheetColumn::Shows::date_time ? shown.dates.date_time_text(time)
                                                     : general_text(spreadsheet_date(time)));
}

// Cells of one row may come in any order, but a lower row number than the current one would land
// in the current line. Columns beyond the width of the file are dropped.
void CsvSheet::put(int row, int column, QString field) {
    if (row != row_)
        write_lines_up_to(row);
    if (column <= width_)
        fields_[column - 1] = std::move(field);
}

void CsvSheet::write_lines_up_to(int row) {
    // Rows that were passed over come out as lines of empty fields, which keeps line numbers equal
    // to row numbers: going from row 13 to 15 writes row 13 and an empty row 14.
    for (; row_ < row; ++row_) {
        write_all(file_, to_logger_bytes(fields_.join(u',') + "\r\n"));
        // Empties the fields but keeps their number, on which put() relies when it indexes them.
        fields_.fill(QString());
    }
}

// The last row is still waiting in fields_, since no later row has pushed it out. A second call
// would add an empty line.
void CsvSheet::finish() {
    write_lines_up_to(row_ + 1);
}

} // namespace varo
