/*
 * Reads, appends and patches rows of a DBF file that stays open between calls. A call that touches
 * the file first takes the lock and then reads the header anew, because another process may have
 * added rows since. The structure is read once, when the object is made, and gives the row size
 * for the positions that are written. Writing calls flush before the lock goes out of scope.
 */
#include "platform/dbf/shared_table.h"

#include "codec/bytes.h"
#include "platform/files.h"

namespace varo::dbf {

SharedTable::SharedTable(const QString& path) : file_(path) {
    // Without a buffer, so that nothing the other process has changed is ever read from memory.
    open_file(file_, QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered);
    const FileLock lock(file_);
    structure_ = Header::read(file_, path).structure;
}

void SharedTable::for_each_row(const std::function<void(ConstRow row, qint64 index)>& visit, qint64 first_row) {
    const FileLock lock(file_);
    dbf::for_each_row(file_, Header::read(file_, file_.fileName()), file_.fileName(), visit, first_row);
}

qint64 SharedTable::append_placed(const Table& rows) {
    if (rows.row_count() == 0)
        return -1;
    // Rows are brought into the file's own layout before the lock is taken, which keeps the locked
    // time short.
    Table fitted(structure_);
    fitted.append_from(rows);
    const QByteArray tail = fitted.rows() + end_of_file;

    const FileLock lock(file_);
    const Header header = Header::read(file_, file_.fileName());
    // This is the place of the old end mark: a header of 328 bytes and 3 rows of 11 give 361.
    const qint64 end = header.size + header.row_count * structure_.row_size();
    // The rows go behind the old end mark first. Only when they are on the disk do the mark and the count give way.
    write_at(end, QByteArray(1, end_of_file) + tail.sliced(1));
    flush_to_disk(file_);
    write_at(end, tail.first(1));
    write_at(Header::row_count_offset, IntToStr4(header.row_count + fitted.row_count()));
    flush_to_disk(file_);
    // The old count is also the index of the first new row, as indexes start at 0.
    return header.row_count;
}

void SharedTable::update(std::span<const qint64> indexes, const std::function<void(Row row, qint64 index)>& change) {
    if (indexes.empty())
        return;
    const FileLock lock(file_);
    const Header header = Header::read(file_, file_.fileName());
    for (const qint64 index : indexes) {
        const qint64 position = header.size + index * structure_.row_size();
        const bool is_there = index >= 0 && index < header.row_count && file_.seek(position);
        const QByteArray before = is_there ? file_.read(structure_.row_size()) : QByteArray();
        if (before.size() != structure_.row_size())
            throw FileError(FileError::Kind::damaged, file_.fileName(), QString("row %1 is gone").arg(index + 1));
        QByteArray after = before;
        change(Row(after.data(), after.size()), index);
        // The span runs from the first differing byte to the last, with equal bytes between them
        // included. A row " AB12" turned into " AC19" writes three bytes from offset 2; an
        // unchanged row gives first behind last and writes nothing.
        const auto first = std::mismatch(after.cbegin(), after.cend(), before.cbegin()).first;
        const auto last = std::mismatch(after.crbegin(), after.crend(), before.crbegin()).first.base();
        if (first < last)
            write_at(position + (first - after.cbegin()), {first, last});
    }
    flush_to_disk(file_);
}

void SharedTable::write_at(qint64 position, QByteArrayView bytes) {
    if (!file_.seek(position))
        throw FileError(FileError::Kind::unwritable, file_.fileName(), file_.errorString());
    write_all(file_, bytes);
}

} // namespace varo::dbf
