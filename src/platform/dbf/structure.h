// The structure of a table in the xBase DBF format, and the values in its rows.
#pragma once

#include "codec/logger_time.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <span>
#include <vector>

class QIODevice;

namespace varo::dbf {

/// The first five are written. The last three are only read, from tables that other programs have made.
enum class Type : char {
    text = 'C',
    number = 'N',
    logical = 'L',
    date_time = 'T',
    real = 'B',
    integer = 'I',
    floating = 'F',
    date = 'D',
};

/// A row is its bytes: the deleted mark, then the fields.
using Row = std::span<char>;
using ConstRow = std::span<const char>;

inline bool is_deleted(ConstRow row) {
    return row[0] == '*';
}

inline void mark_deleted(Row row) {
    row[0] = '*';
}

/// One column. A value asked for as a kind that the field does not hold is blank, 0, false or nothing.
struct Field {
    /// In small letters, at most ten.
    QByteArray name;
    Type type = Type::text;
    int width = 0;
    int decimals = 0;
    /// Where the field begins in a row.
    int offset = 0;

    QByteArrayView bytes(ConstRow row) const;
    /// Always finite.
    double number(ConstRow row) const;
    bool logical(ConstRow row) const;
    std::optional<LoggerTime> time(ConstRow row) const;

    /// Cut or filled with blanks.
    void set_bytes(Row row, QByteArrayView bytes) const;
    /// False, with the row as it was, when the number does not fit.
    bool set_number(Row row, double number) const;
    void set_logical(Row row, bool value) const;
    void set_time(Row row, std::optional<LoggerTime> time) const;

    /// Any value as a person reads and types it. Setting gives false for a text that is no value that fits.
    QString as_text(ConstRow row, DateStyle dates) const;
    bool set_as_text(Row row, const QString& text, DateStyle dates) const;

    friend bool operator==(const Field&, const Field&) = default;
};

class Structure {
public:
    /// Only text and number fields need a width.
    void add(const QByteArray& name, Type type, int width = 0, int decimals = 0);

    const std::vector<Field>& fields() const { return fields_; }
    /// Null when there is no such field. `name` is in small letters.
    const Field* find(QByteArrayView name) const;

    int row_size() const { return row_size_; }
    QByteArray blank_row() const;

    /// The beginning of a file with that many rows.
    QByteArray header(qint64 row_count) const;
    /// The size of a whole file with that many rows.
    qint64 file_size(qint64 row_count) const;

    friend bool operator==(const Structure&, const Structure&) = default;

private:
    std::vector<Field> fields_;
    int row_size_ = 1;
};

/// Follows the last row of a file.
constexpr char end_of_file = '\x1A';

struct Header {
    static constexpr int row_count_offset = 4;

    Structure structure;
    /// Where the first row begins.
    qint64 size = 0;
    qint64 row_count = 0;

    /// Reads from the start of the device and stops at its first row. Throws a FileError that names `path` unless the
    /// header is sound and the device holds every row that it promises.
    static Header read(QIODevice& device, const QString& path);
};

} // namespace varo::dbf
