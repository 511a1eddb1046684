/*
 * Translates between the bytes of a DBF file and the values in them. Structure::add lays the
 * fields out one behind the other, and the Field methods find their bytes by the offsets it gave.
 * Those methods do not check the length of a row, so a row must come from a table of the same
 * structure. Structure::header and Header::read are counterparts: a change to a byte position in
 * one needs the same change in the other.
 */
#include "platform/dbf/structure.h"

#include "codec/bytes.h"
#include "codec/logger_text.h"
#include "codec/number_text.h"
#include "platform/files.h"

#include <QLocale>
#include <QtEndian>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace varo::dbf {
namespace {

// The start of the file takes one block and so does the description of each field.
constexpr int block_size = 32;
constexpr char version = 0x30;
constexpr char windows_1252 = 0x03;
constexpr char end_of_fields = '\r';
/// Version 0x30 keeps room behind the fields for the name of a database container.
constexpr int container_name_size = 263;
constexpr std::uint32_t last_julian_day = 5373484;  // 31/12/9999
constexpr std::uint32_t first_julian_day = 1721426; // 01/01/0001

/// 0 for a type whose width is its maker's choice.
int fixed_width(Type type) {
    switch (type) {
    case Type::logical:
        return 1;
    case Type::integer:
        return 4;
    case Type::date_time:
    case Type::real:
    case Type::date:
        return 8;
    default:
        return 0;
    }
}

// A view into the row, not a copy, so it is valid only as long as the row's bytes.
QByteArrayView stored(const Field& field, ConstRow row) {
    return {row.data() + field.offset, field.width};
}

// Two fields give 32 * 3 + 1 + 263 = 360 bytes; the 1 is the mark that ends the field list.
int header_size(const Structure& structure) {
    return block_size * (1 + static_cast<int>(structure.fields().size())) + 1 + container_name_size;
}

} // namespace

QByteArrayView Field::bytes(ConstRow row) const {
    return type == Type::text ? stored(*this, row) : QByteArrayView();
}

// The value starts at 0 and stays so when the digits are blank or cannot be parsed. Parsing stops
// at the first character that does not belong to a number, so "12*" reads as 12.
double Field::number(ConstRow row) const {
    double value = 0;
    if (type == Type::real) {
        value = qFromLittleEndian<double>(row.data() + offset);
    } else if (type == Type::integer) {
        value = qFromLittleEndian<qint32>(row.data() + offset);
    } else if (type == Type::number || type == Type::floating) {
        const QByteArrayView digits = trimmed_field(stored(*this, row));
        std::from_chars(digits.begin(), digits.end(), value);
    }
    // A real field can hold any bit pattern, and from_chars accepts words such as "inf", so
    // infinities and NaN are turned into 0 here.
    return std::isfinite(value) ? value : 0;
}

bool Field::logical(ConstRow row) const {
    return type == Type::logical && QByteArrayView("TtYy").contains(row[offset]);
}

std::optional<LoggerTime> Field::time(ConstRow row) const {
    const QByteArrayView value = stored(*this, row);
    if (type == Type::date) {
        const QDate day = QDate::fromString(QString::fromLatin1(value), u"yyyyMMdd");
        return day.isValid() ? std::optional(LoggerTime::of(day)) : std::nullopt;
    }
    const std::uint32_t day = str4toint(value);
    const std::uint32_t milliseconds = str4toint(value, 4);
    // An empty time is stored as day 0, which lies below the first valid day and so reads as
    // nothing.
    if (type != Type::date_time || day < first_julian_day || day > last_julian_day || milliseconds > 86400000)
        return std::nullopt;
    // Rounds to the nearest second: 1500 milliseconds count as 2 seconds, and 86399700 as 86400, a
    // full day.
    return LoggerTime::of(QDate::fromJulianDay(day)) + (milliseconds + 500) / 1000;
}

void Field::set_bytes(Row row, QByteArrayView bytes) const {
    if (type != Type::text)
        return;
    const qsizetype size = std::min<qsizetype>(bytes.size(), width);
    // copy_n returns the place behind the last byte copied, and the blanks go from there to the
    // field's end.
    std::fill_n(std::copy_n(bytes.begin(), size, row.data() + offset), width - size, ' ');
}

// Integer and date fields are refused, as only real, number and floating fields can be set. The
// digits are made in a buffer first, so a refusal leaves the row untouched.
bool Field::set_number(Row row, double number) const {
    if (type == Type::real) {
        qToLittleEndian(number, row.data() + offset);
        return true;
    }
    // The comparison is negated so that NaN, which compares false with everything, is refused too.
    // The limit also keeps llround within 64 bits.
    if ((type != Type::number && type != Type::floating) || !(std::abs(number) < 1e18))
        return false;
    char digits[64];
    // Without decimals, llround takes halves away from zero, so 2.5 becomes 3, and -0.4 becomes
    // "0" rather than "-0".
    const auto [end, error] = decimals == 0
                                  ? std::to_chars(digits, std::end(digits), std::llround(number))
                                  : std::to_chars(digits, std::end(digits), number, std::chars_format::fixed, decimals);
    if (error != std::errc() || end - digits > width)
        return false;
    // Digits stand at the right: 12.5 with two decimals in a width of 8 becomes three blanks and
    // "12.50".
    std::copy(digits, end, std::fill_n(row.data() + offset, width - (end - digits), ' '));
    return true;
}

void Field::set_logical(Row row, bool value) const {
    if (type == Type::logical)
        row[offset] = value ? 'T' : 'F';
}

void Field::set_time(Row row, std::optional<LoggerTime> time) const {
    if (type != Type::date_time)
        return;
    // The Julian day comes first and the milliseconds since midnight four bytes later, the order
    // in which time() reads them.
    qToLittleEndian<quint32>(time ? time->date().toJulianDay() : 0, row.data() + offset);
    qToLittleEndian<quint32>(time ? time->time().msecsSinceStartOfDay() : 0, row.data() + offset + 4);
}

QString Field::as_text(ConstRow row, DateStyle dates) const {
    switch (type) {
    case Type::text:
        return from_logger_bytes(trimmed_field(bytes(row)));
    case Type::logical:
        return logical(row) ? "T" : "F";
    case Type::date_time:
    case Type::date:
        if (const std::optional<LoggerTime> when = time(row))
            return dates.date_time_text(*when);
        return {};
    case Type::real:
        // A real field has no number of decimals to go by, so it shows the fewest digits that read
        // back as the same double.
        return QString::number(number(row), 'f', QLocale::FloatingPointShortest);
    case Type::number:
    case Type::floating:
        // A number field of blanks holds no value, which is not the same as 0.
        if (trimmed_field(stored(*this, row)).isEmpty())
            return {};
        return fixed_text(number(row), decimals);
    default:
        return fixed_text(number(row), decimals);
    }
}

bool Field::set_as_text(Row row, const QString& text, DateStyle dates) const {
    const QString word = text.trimmed().toUpper();
    switch (type) {
    case Type::text: {
        const QByteArray encoded = to_logger_bytes(text);
        // The width counts encoded bytes. Decoding them again and comparing refuses a character
        // that the encoding cannot hold, where set_bytes alone would cut or store without a word.
        if (encoded.size() > width || from_logger_bytes(encoded) != text)
            return false;
        set_bytes(row, encoded);
        return true;
    }
    case Type::logical:
        if (word != u"T" && word != u"F")
            return false;
        set_logical(row, word == u"T");
        return true;
    case Type::date_time:
        // An empty text passes this check without being a date.
        if (!word.isEmpty() && !dates.parse(word))
            return false;
        set_time(row, dates.parse(word));
        return true;
    default: {
        bool is_number = false;
        const double value = word.toDouble(&is_number);
        // A value that would lose digits is refused rather than rounded: 1.25 does not fit a field
        // with one decimal.
        const bool keeps_its_digits = type == Type::real || fixed_text(value, decimals).toDouble() == value;
        // Integer and date fields also come here, and set_number refuses them.
        return is_number && std::isfinite(value) && keeps_its_digits && set_number(row, value);
    }
    }
}

// The order of calls fixes the layout. Offsets start at 1, behind the deleted mark: a text of
// width 20 gets offset 1, a real after it gets 21, and the row size becomes 29. A type with a
// fixed width ignores the width passed in.
void Structure::add(const QByteArray& name, Type type, int width, int decimals) {
    fields_.push_back({name.toLower(), type, fixed_width(type) ? fixed_width(type) : width, decimals, row_size_});
    row_size_ += fields_.back().width;
}

// The pointer leads into the vector of fields, so a later add() can invalidate it. Of two fields
// with the same name, the first is found.
const Field* Structure::find(QByteArrayView name) const {
    const auto found =
        std::ranges::find_if(fields_, [&](const Field& field) { return QByteArrayView(field.name) == name; });
    return found == fields_.end() ? nullptr : &*found;
}

QByteArray Structure::blank_row() const {
    // The blank in the first byte marks the row as not deleted. Binary fields need zeros instead,
    // since four blanks in an integer field would read as 538976288.
    QByteArray row(row_size_, ' ');
    for (const Field& field : fields_)
        if (field.type == Type::real || field.type == Type::date_time || field.type == Type::integer)
            std::fill_n(row.begin() + field.offset, field.width, '\0');
    return row;
}

QByteArray Structure::header(qint64 row_count) const {
    const QDate today = QDate::currentDate();
    // The row count lands at byte 4, the header size at 8 and the row size at 10, where
    // Header::read looks for them.
    QByteArray bytes = version + one_byte(today.year() % 100) + one_byte(today.month()) + one_byte(today.day()) +
                       IntToStr4(row_count) + IntToStr2(header_size(*this)) + IntToStr2(row_size_);
    bytes = bytes.leftJustified(block_size, '\0');
    bytes[29] = windows_1252;
    for (const Field& field : fields_) {
        // Within a block the name takes 11 bytes, then follow the type at 11, the offset at 12,
        // the width at 16 and the decimals at 17.
        const QByteArray block = field.name.toUpper().leftJustified(11, '\0') + static_cast<char>(field.type) +
                                 IntToStr4(field.offset) + one_byte(field.width) + one_byte(field.decimals);
        bytes += block.leftJustified(block_size, '\0');
    }
    return bytes + end_of_fields + QByteArray(container_name_size, '\0');
}

qint64 Structure::file_size(qint64 row_count) const {
    // The last 1 is the end mark: a header of 360 bytes and 10 rows of 29 give 651.
    return header_size(*this) + row_count * row_size_ + 1;
}

Header Header::read(QIODevice& device, const QString& path) {
    const auto require = [&](bool sound, const char* reason) {
        if (!sound)
            throw FileError(FileError::Kind::damaged, path, reason);
    };
    device.seek(0);
    const QByteArray first = device.read(block_size);
    require(first.size() == block_size, "it is too short to be a table");
    require(QByteArrayView("\x03\x30\x31\x32\x83\x8B\xF5").contains(first[0]), "it is not a table");

    Header header;
    header.row_count = str4toint(first, row_count_offset);
    header.size = str2toint(first, 8);
    // The smallest header with a field has two blocks and the mark that ends the list, 65 bytes.
    require(header.size > 2 * block_size, "it describes no field");
    const QByteArray blocks = device.read(header.size - block_size);
    require(blocks.size() == header.size - block_size, "its header is cut off");

    for (qsizetype at = 0; byte_at(blocks, at) != end_of_fields; at += block_size) {
        // Checked before the block is used, so its type, width and decimals, and the first byte of
        // the next block, lie within what was read.
        require(at + block_size < blocks.size(), "its list of fields has no end");
        const QByteArray name(blocks.constData() + at, qstrnlen(blocks.constData() + at, 10));
        const Type type{blocks[at + 11]};
        const int width = byte_at(blocks, at + 16);
        // add() puts the fixed width in place of a declared one, so a different declared width
        // would shift all later fields.
        require(!name.isEmpty() && width > 0 && (!fixed_width(type) || width == fixed_width(type)),
                "a field has no name or an impossible width");
        header.structure.add(name, type, width, byte_at(blocks, at + 17));
    }
    // A row size of 1 is the deleted mark alone, from a list without fields.
    require(header.structure.row_size() > 1 && header.structure.row_size() == str2toint(first, 10),
            "its fields do not add up to a row");
    // Neither an end mark nor an exact size is required. Rows behind the counted ones are ignored,
    // which lets a file be read whose append stopped before the count was written.
    require(header.size + header.row_count * header.structure.row_size() <= device.size(), "its rows are cut off");
    return header;
}

} // namespace varo::dbf
