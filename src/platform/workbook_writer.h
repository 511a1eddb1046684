// Writing spreadsheet workbooks row by row, in constant memory, so that a full logger costs no more than a few rows.
#pragma once

#include <QString>

#include <memory>
#include <vector>

namespace varo {

enum class CellAlign { general, left, right };

/// What a cell looks like. An empty font name or a size of 0 leaves the spreadsheet's own.
struct CellStyle {
    QString font_name;
    double font_size = 0;
    bool bold = false;
    bool italic = false;
    CellAlign align = CellAlign::general;
    /// As in "0.00" or "dd/mm/yyyy hh:mm:ss"; empty is the general format.
    QString number_format;

    friend bool operator==(const CellStyle&, const CellStyle&) = default;
};

/// Rows and columns count from 1, as the user sees them. Within a sheet the rows are written in ascending order, and a
/// row once left cannot be written again (that throws a logic_error), so a row's format comes before its cells. Nothing
/// is at `path` until close() has put the whole file there.
class WorkbookWriter {
public:
    /// The rows of one sheet.
    static constexpr int sheet_rows = 1048576;

    /// Names a style of this workbook; 0 is the plain one.
    using Style = int;

    /// Throws a FileError when the folder is missing or cannot be written.
    explicit WorkbookWriter(const QString& path);
    WorkbookWriter(const WorkbookWriter&) = delete;
    WorkbookWriter& operator=(const WorkbookWriter&) = delete;
    /// Without close() no file is left.
    ~WorkbookWriter();

    Style style(const CellStyle& style);
    /// The cells after it go to the new sheet.
    void add_sheet(const QString& name);

    void set_columns(int first, int last, double width, Style style = 0);
    void set_row(int row, Style style);

    void number(int row, int column, double value, Style style = 0);
    /// A text is always a text, whatever it begins with: never a formula and never a number.
    void text(int row, int column, QStringView text, Style style = 0);
    /// The same for a text that is already UTF-8 and ends in a zero byte.
    void text_utf8(int row, int column, const char* text, Style style = 0);
    void blank(int row, int column, Style style);
    /// A formula of our own, such as "=SUM(B15:B18)", with the result that it gives.
    void formula(int row, int column, const QString& formula, double result, Style style = 0);
    /// The same with a result that is no number, such as "#DIV/0!".
    void formula(int row, int column, const QString& formula, const QString& result, Style style = 0);

    /// Writes the file, and puts it in place in one step. Throws a FileError with the reason.
    void close();

private:
    struct Book;

    QString path_;
    std::unique_ptr<Book> book_;
    std::vector<CellStyle> styles_;
};

} // namespace varo
