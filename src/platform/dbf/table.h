// Whole DBF tables: in memory, and streamed from and to a file. What fails throws a FileError.
#pragma once

#include "platform/dbf/structure.h"

#include <functional>

class QFileDevice;

namespace varo::dbf {

/// Calls `visit` with each row from `first_row` on that is not marked as deleted, and its place in the file.
void for_each_row(QIODevice& device, const Header& header, const QString& path,
                  const std::function<void(ConstRow row, qint64 index)>& visit, qint64 first_row = 0);

/// Writes a whole table without holding it in memory. `fill` gets a blank row for each index.
void write_table(QFileDevice& file, const Structure& structure, qint64 row_count,
                 const std::function<void(Row row, qint64 index)>& fill);

/// A table in memory. It holds no deleted rows, so reading a file and writing it again packs it.
class Table {
public:
    explicit Table(Structure structure) : structure_(std::move(structure)) {}

    static Table load(const QString& path);
    /// `path` only names the image in an error.
    static Table parse(const QByteArray& image, const QString& path);
    /// Replaces the file in one step.
    void store(const QString& path) const;
    QByteArray image() const;

    const Structure& structure() const { return structure_; }
    qint64 row_count() const { return rows_.size() / structure_.row_size(); }
    ConstRow row(qint64 index) const;
    Row row(qint64 index);
    /// All rows, one behind the other.
    const QByteArray& rows() const { return rows_; }

    /// A blank row, valid until the next is appended.
    Row append_row();
    /// Appends the rows of another table, taking the fields that both have by name.
    void append_from(const Table& other);

    friend bool operator==(const Table&, const Table&) = default;

private:
    static Table read(QIODevice& device, const QString& path);

    Structure structure_;
    QByteArray rows_;
};

} // namespace varo::dbf
