// The export sheet: a dataset's logger lines, column heads and rows, as one layout that a workbook and a CSV file both
// receive. The layout decides what stands in each cell and how its column shows numbers; the output decides the rest.
#pragma once

#include "platform/workbook_writer.h"
#include "records/datasets/dataset_view.h"

#include <functional>

class QFileDevice;

namespace varo {

struct Options;

enum class Emphasis { none, bold, italic };

/// How a column shows what is in it.
struct SheetColumn {
    enum class Shows { general, date_time, fixed };

    double width = 8;
    CellAlign align = CellAlign::general;
    Shows shows = Shows::general;
    /// The spreadsheet's number format, as in "0.00"; empty for the general one.
    QString number_format;
    /// For a fixed column.
    int decimals = 0;
    /// For a date-time column, the texts of its cells.
    DateStyle dates;
};

/// Receives the cells of one sheet after another, row by row in ascending order.
class SheetOutput {
public:
    virtual ~SheetOutput() = default;

    /// How many rows one sheet holds.
    virtual int sheet_rows() const = 0;
    /// `columns` counts from column A. No cell of an earlier sheet comes after it.
    virtual void begin_sheet(const QString& name, const std::vector<SheetColumn>& columns) = 0;
    virtual void bold_row(int row) = 0;
    /// A text is never a formula and never a number.
    virtual void text(int row, int column, QStringView text, Emphasis emphasis = Emphasis::none) = 0;
    virtual void number(int row, int column, double value, Emphasis emphasis = Emphasis::none) = 0;
    virtual void date_time(int row, int column, LoggerTime time) = 0;
};

/// What the sheet tells above the rows, taken from the record set and the options when the export starts.
struct ExportHeadings {
    QString logger_type;
    QString serial_number;
    QString logging_period;
    QString logger_status;
    QString total_samples;
    QString trips;
    QString logger_id;
    int dateformat = 1;
    int timeformat = 2;
};

ExportHeadings export_headings(const RecordSet& set, const Lookups& lookups, const Options& options);

/// Told at every row whose record number is a multiple of 50, with the rows done and the row budget. False stops.
using ExportProgress = std::function<bool(int done, int budget)>;

inline constexpr const char* export_sheet_name = "Varo2 Export to Excel";

/// The rows' number as the progress texts give it: the last record number less the first, and 20.
int export_row_budget(const RowOrder& rows);

/// Told once, when the headings of the first sheet are written and the rows come next.
using HeadingsWritten = std::function<void()>;

/// Writes the rows, in the order given, under the headings. False when `progress` stopped it.
bool write_export_sheet(const DatasetSnapshot& dataset, const ExportHeadings& headings, const RowOrder& rows,
                        SheetOutput& output, const ExportProgress& progress = {},
                        const HeadingsWritten& headings_written = {});

/// A workbook's sheets, in the font "Ariel" of 10 points.
class WorkbookSheets final : public SheetOutput {
public:
    explicit WorkbookSheets(WorkbookWriter& book, int sheet_rows = WorkbookWriter::sheet_rows)
        : book_(book), sheet_rows_(sheet_rows) {}

    int sheet_rows() const override { return sheet_rows_; }
    void begin_sheet(const QString& name, const std::vector<SheetColumn>& columns) override;
    void bold_row(int row) override;
    void text(int row, int column, QStringView text, Emphasis emphasis) override;
    void number(int row, int column, double value, Emphasis emphasis) override;
    void date_time(int row, int column, LoggerTime time) override;

private:
    WorkbookWriter::Style style_of(int column, Emphasis emphasis) const {
        return styles_[static_cast<std::size_t>(column) * 3 + static_cast<std::size_t>(emphasis)];
    }

    WorkbookWriter& book_;
    int sheet_rows_;
    /// Three for each column: plain, bold and italic.
    std::vector<WorkbookWriter::Style> styles_;
};

/// A sheet as comma-separated lines in Windows-1252, each cell as the spreadsheet shows it and every line as wide as
/// the sheet's used columns. Texts are quoted where they must be and never read as formulas.
class CsvSheet final : public SheetOutput {
public:
    CsvSheet(QFileDevice& file, int used_columns) : file_(file), width_(used_columns) {}
    /// Writes the last line.
    void finish();

    int sheet_rows() const override { return std::numeric_limits<int>::max(); }
    void begin_sheet(const QString& name, const std::vector<SheetColumn>& columns) override;
    void bold_row(int) override {}
    void text(int row, int column, QStringView text, Emphasis emphasis) override;
    void number(int row, int column, double value, Emphasis emphasis) override;
    void date_time(int row, int column, LoggerTime time) override;

private:
    void put(int row, int column, QString field);
    void write_lines_up_to(int row);

    QFileDevice& file_;
    int width_;
    std::vector<SheetColumn> columns_;
    int row_ = 1;
    QStringList fields_;
};

/// The columns that the sheet of a dataset uses, which every line of its CSV file has.
int export_used_columns(const DatasetSnapshot& dataset);

/// The font of every cell of the export and report sheets, named as the users' spreadsheets have always had it.
inline constexpr const char* sheet_font = "Ariel";
inline constexpr double sheet_font_size = 10;

/// "0" for no decimals, up to "0.00000" for five or more.
QString decimals_format(int decimals);

/// Days since 30/12/1899, as spreadsheets count dates.
double spreadsheet_date(LoggerTime time);

} // namespace varo
