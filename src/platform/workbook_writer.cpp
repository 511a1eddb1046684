/*
 * Writes a workbook through libxlsxwriter into an unfinished file, which close() then puts in
 * place. Book holds the library's workbook, the current sheet and the last row written, and
 * whatever writes to a row passes through Book::at(), which guards the order. `styles_` and
 * `Book::formats` grow together, so a Style is an index into both. add_sheet() must come before
 * columns, rows and cells, since the current sheet is null until then.
 */
#include "platform/workbook_writer.h"

#include "platform/files.h"

#include <QDir>
#include <QFileInfo>

#include <xlsxwriter.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace varo {

struct WorkbookWriter::Book {
    /// Where the library writes at close(); removed unless it was put in place.
    std::unique_ptr<UnfinishedFile> unfinished;
    lxw_workbook* workbook = nullptr;
    lxw_worksheet* sheet = nullptr;
    // Entry 0 is null, which the library takes as its default format; it pairs with the plain
    // style that the constructor adds.
    std::vector<lxw_format*> formats{nullptr};
    /// The library drops a cell of a row that it has written out already, without a word.
    int row = 0;

    // Checks the order and turns a row counted from 1 into the library's, counted from 0. After
    // row 5, another cell in row 5 is fine and gives 4, while row 4 throws.
    lxw_row_t at(int next) {
        if (next < row)
            throw std::logic_error("a workbook row was written after a later one");
        row = next;
        return static_cast<lxw_row_t>(next - 1);
    }
};

namespace {

// The system's reason, such as a full disk, says more than the library's code. It can be relied on
// only because close() sets errno to 0 just before the library runs.
QString reason_of(lxw_error error) {
    if (errno != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    return QString::fromUtf8(lxw_strerror(error));
}

lxw_col_t column_of(int column) {
    return static_cast<lxw_col_t>(column - 1);
}

} // namespace

WorkbookWriter::WorkbookWriter(const QString& path) : path_(path), book_(std::make_unique<Book>()) {
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (!folder.isDir())
        throw FileError(FileError::Kind::unwritable, path, "the folder " + folder.filePath() + " does not exist");
    if (!is_folder_writeable(folder.filePath()))
        throw FileError(FileError::Kind::unwritable, path, "the folder " + folder.filePath() + " cannot be written");
    // Constant memory makes the library write out a row as soon as a later one begins, hence the
    // ascending order. Zip64 allows a workbook whose parts pass 4 GB.
    lxw_workbook_options options{.constant_memory = LXW_TRUE, .tmpdir = nullptr, .use_zip64 = LXW_TRUE};
    book_->unfinished = std::make_unique<UnfinishedFile>(path);
    const QByteArray name = QFile::encodeName(book_->unfinished->name());
    book_->workbook = workbook_new_opt(name.constData(), &options);
    if (!book_->workbook)
        throw FileError(FileError::Kind::unwritable, path, "there is not enough memory");
    // The plain style takes index 0, so asking for a default CellStyle finds it and adds no
    // format.
    styles_.emplace_back();
}

// Closing the workbook is also what frees it. This happens before `book_` goes, so the unfinished
// file is removed only after the library has finished with it.
WorkbookWriter::~WorkbookWriter() {
    if (book_->workbook)
        workbook_close(book_->workbook);
}

// Equal styles share one format. The first style that differs from the plain one is added at index
// 1 in both lists, and asking for it again gives 1. Fields left at their defaults are not passed
// on to the library.
WorkbookWriter::Style WorkbookWriter::style(const CellStyle& style) {
    if (const auto found = std::ranges::find(styles_, style); found != styles_.end())
        return static_cast<Style>(found - styles_.begin());
    lxw_format* format = workbook_add_format(book_->workbook);
    if (!style.font_name.isEmpty())
        format_set_font_name(format, style.font_name.toUtf8().constData());
    if (style.font_size > 0)
        format_set_font_size(format, style.font_size);
    if (style.bold)
        format_set_bold(format);
    if (style.italic)
        format_set_italic(format);
    if (style.align != CellAlign::general)
        format_set_align(format, style.align == CellAlign::left ? LXW_ALIGN_LEFT : LXW_ALIGN_RIGHT);
    if (!style.number_format.isEmpty())
        format_set_num_format(format, style.number_format.toUtf8().constData());
    styles_.push_back(style);
    book_->formats.push_back(format);
    return static_cast<Style>(styles_.size() - 1);
}

void WorkbookWriter::add_sheet(const QString& name) {
    book_->sheet = workbook_add_worksheet(book_->workbook, name.toUtf8().constData());
    // Each sheet counts its rows afresh, so the new one may start at row 1 again.
    book_->row = 0;
}

// Belongs to no row, so it neither checks nor moves the current row.
void WorkbookWriter::set_columns(int first, int last, double width, Style style) {
    worksheet_set_column(book_->sheet, column_of(first), column_of(last), width, book_->formats[style]);
}

void WorkbookWriter::set_row(int row, Style style) {
    worksheet_set_row(book_->sheet, book_->at(row), LXW_DEF_ROW_HEIGHT, book_->formats[style]);
}

void WorkbookWriter::number(int row, int column, double value, Style style) {
    worksheet_write_number(book_->sheet, book_->at(row), column_of(column), value, book_->formats[style]);
}

void WorkbookWriter::text(int row, int column, QStringView text, Style style) {
    // An empty text becomes a blank cell, which still shows its style.
    if (text.isEmpty())
        blank(row, column, style);
    else
        text_utf8(row, column, text.toUtf8().constData(), style);
}

void WorkbookWriter::text_utf8(int row, int column, const char* text, Style style) {
    worksheet_write_string(book_->sheet, book_->at(row), column_of(column), text, book_->formats[style]);
}

// The library skips a blank cell that has no format, so style 0 writes nothing here, though the
// current row still moves on.
void WorkbookWriter::blank(int row, int column, Style style) {
    worksheet_write_blank(book_->sheet, book_->at(row), column_of(column), book_->formats[style]);
}

// The library does not calculate, so `result` is stored beside the formula for programs that show
// it without recalculating.
void WorkbookWriter::formula(int row, int column, const QString& formula, double result, Style style) {
    worksheet_write_formula_num(book_->sheet, book_->at(row), column_of(column), formula.toUtf8().constData(),
                                book_->formats[style], result);
}

void WorkbookWriter::formula(int row, int column, const QString& formula, const QString& result, Style style) {
    worksheet_write_formula_str(book_->sheet, book_->at(row), column_of(column), formula.toUtf8().constData(),
                                book_->formats[style], result.toUtf8().constData());
}

void WorkbookWriter::close() {
    // Taking the pointer out first keeps the destructor from closing the workbook again, as the
    // library frees it even when closing fails.
    lxw_workbook* workbook = std::exchange(book_->workbook, nullptr);
    errno = 0;
    if (const lxw_error error = workbook_close(workbook); error != LXW_NO_ERROR) {
        throw FileError(FileError::Kind::unwritable, path_, reason_of(error));
    }
    // Reached only after the library has written everything; on an error the throw above leaves
    // `path_` untouched.
    book_->unfinished->put_in_place();
}

} // namespace varo
