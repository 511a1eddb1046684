/*
 * Moves tables between devices, byte images and memory. for_each_row is the common way in: it
 * reads in chunks and hands on only rows that are not deleted, and Table::read collects these. An
 * index in a Table can therefore be lower than the row's place in the file. On the way out,
 * image() and write_table() both put the header first, then the rows, then the end mark.
 */
#include "platform/dbf/table.h"

#include "platform/files.h"

#include <QBuffer>

namespace varo::dbf {
namespace {

qint64 rows_per_chunk(const Structure& structure) {
    // A chunk is about 262144 bytes: rows of 100 bytes go 2621 at a time, and a row larger than a
    // chunk still goes alone.
    return std::max(1, (1 << 18) / structure.row_size());
}

// Calls every pair without looking at the types: a getter gives an empty value for a kind its
// field lacks, and at most one setter acts on the target. Text copied to a number field thus
// becomes 0.
void copy_value(const Field& from, ConstRow source, const Field& to, Row target) {
    to.set_bytes(target, from.bytes(source));
    to.set_number(target, from.number(source));
    to.set_logical(target, from.logical(source));
    to.set_time(target, from.time(source));
}

} // namespace

void for_each_row(QIODevice& device, const Header& header, const QString& path,
                  const std::function<void(ConstRow row, qint64 index)>& visit, qint64 first_row) {
    const int row_size = header.structure.row_size();
    QByteArray chunk;
    for (qint64 index = first_row; index < header.row_count;) {
        chunk.resize(std::min(rows_per_chunk(header.structure), header.row_count - index) * row_size);
        // Seeking anew for each chunk means that a visitor may move the device's position. A short
        // read counts as a failure.
        if (!device.seek(header.size + index * row_size) || device.read(chunk.data(), chunk.size()) != chunk.size())
            throw FileError(FileError::Kind::unreadable, path, device.errorString());
        for (qsizetype at = 0; at < chunk.size(); at += row_size, ++index) {
            const ConstRow row(chunk.constData() + at, row_size);
            if (row[0] == ' ')
                visit(row, index);
            else if (!is_deleted(row))
                throw FileError(FileError::Kind::damaged, path, QString("row %1 is garbled").arg(index + 1));
        }
    }
}

void write_table(QFileDevice& file, const Structure& structure, qint64 row_count,
                 const std::function<void(Row row, qint64 index)>& fill) {
    write_all(file, structure.header(row_count));
    const QByteArray blank = structure.blank_row();
    QByteArray chunk;
    for (qint64 index = 0; index < row_count;) {
        chunk.resize(std::min(rows_per_chunk(structure), row_count - index) * blank.size());
        for (char* row = chunk.data(); row != chunk.constEnd(); row += blank.size(), ++index) {
            // The chunk is used again, so each row is blanked before it is filled; otherwise
            // values of an earlier row would remain.
            std::ranges::copy(blank, row);
            fill(Row(row, blank.size()), index);
        }
        write_all(file, chunk);
    }
    write_all(file, {&end_of_file, 1});
}

Table Table::read(QIODevice& device, const QString& path) {
    const Header header = Header::read(device, path);
    Table table(header.structure);
    for_each_row(device, header, path, [&](ConstRow row, qint64) { table.rows_.append(row.data(), std::ssize(row)); });
    return table;
}

Table Table::load(const QString& path) {
    QFile file(path);
    open_file(file, QIODevice::ReadOnly);
    return read(file, path);
}

Table Table::parse(const QByteArray& image, const QString& path) {
    QBuffer buffer;
    buffer.setData(image);
    buffer.open(QIODevice::ReadOnly);
    return read(buffer, path);
}

void Table::store(const QString& path) const {
    replace_file(path, image());
}

QByteArray Table::image() const {
    return structure_.header(row_count()) + rows_ + end_of_file;
}

ConstRow Table::row(qint64 index) const {
    return ConstRow(rows_.constData() + index * structure_.row_size(), structure_.row_size());
}

// The index is not checked. data() detaches bytes shared with a copy of the table, so writing does
// not change that copy.
Row Table::row(qint64 index) {
    return Row(rows_.data() + index * structure_.row_size(), structure_.row_size());
}

Row Table::append_row() {
    rows_ += structure_.blank_row();
    return row(row_count() - 1);
}

void Table::append_from(const Table& other) {
    // Equal structures have equal offsets, so the bytes can be taken over as they are.
    if (other.structure_ == structure_) {
        rows_ += other.rows_;
        return;
    }
    const qint64 first = row_count();
    // All new rows start blank, so a field that the other table lacks stays blank. Going field by
    // field looks each name up only once.
    rows_ += structure_.blank_row().repeated(other.row_count());
    for (const Field& to : structure_.fields())
        if (const Field* from = other.structure_.find(to.name))
            for (qint64 index = 0; index < other.row_count(); ++index)
                copy_value(*from, other.row(index), to, row(first + index));
}

} // namespace varo::dbf
