// A DBF file that is changed in place, by one process or by two at once. What fails throws a FileError.
#pragma once

#include "platform/dbf/table.h"

#include <QFile>

namespace varo::dbf {

/// Each call locks the file for its own length and has reached the disk when it returns. A row keeps its place for as
/// long as nobody writes the whole file anew.
class SharedTable {
public:
    explicit SharedTable(const QString& path);

    /// The file's own structure, which may have more fields or fewer than its user knows.
    const Structure& structure() const { return structure_; }

    /// Calls `visit` with each row from `first_row` on that is not marked as deleted, and its place in the file.
    /// `visit` must not let events run, because the other process waits meanwhile.
    void for_each_row(const std::function<void(ConstRow row, qint64 index)>& visit, qint64 first_row = 0);

    /// Takes the fields by name. Whoever reads, and whatever kills this process, finds all the new rows or none.
    void append(const Table& rows) { append_placed(rows); }
    /// append(), returning the place of the first new row; -1 when there are none.
    qint64 append_placed(const Table& rows);

    /// Lets `change` alter each of those rows, or mark it as deleted. Only the bytes that differ are written.
    void update(std::span<const qint64> indexes, const std::function<void(Row row, qint64 index)>& change);

private:
    void write_at(qint64 position, QByteArrayView bytes);

    QFile file_;
    Structure structure_;
};

} // namespace varo::dbf
