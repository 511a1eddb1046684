// Whole numbers and floats as a logger carries them: little-endian, unsigned, IEEE singles.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace varo {

/// The byte at `offset`, or 0 beyond the end, so that no reader of outside bytes can overrun them.
inline std::uint8_t byte_at(QByteArrayView bytes, qsizetype offset) {
    return offset >= 0 && offset < bytes.size() ? static_cast<std::uint8_t>(bytes[offset]) : 0;
}

inline std::uint16_t str2toint(QByteArrayView bytes, qsizetype offset = 0) {
    return byte_at(bytes, offset) | byte_at(bytes, offset + 1) << 8;
}

inline std::uint32_t str3toint(QByteArrayView bytes, qsizetype offset = 0) {
    return str2toint(bytes, offset) | std::uint32_t{byte_at(bytes, offset + 2)} << 16;
}

inline std::uint32_t str4toint(QByteArrayView bytes, qsizetype offset = 0) {
    return str3toint(bytes, offset) | std::uint32_t{byte_at(bytes, offset + 3)} << 24;
}

/// The low 8, 16 or 32 bits of a number; a negative one gives its two's complement.
QByteArray one_byte(std::int64_t number);
QByteArray IntToStr2(std::int64_t number);
QByteArray IntToStr4(std::int64_t number);

/// The value of a float's bit pattern. Subnormals are 0; infinities and NaNs are ordinary numbers of 2^128 and above.
double getfloat(std::uint32_t pattern);

/// The pattern of a value, cut toward zero. Whatever getfloat() gives goes back bit for bit; a magnitude too small
/// becomes 0 and one too large the largest finite float.
std::uint32_t makefloat(double value);

/// Any character that is no hexadecimal digit counts as 0. Only the last 16 digits can weigh in.
std::uint64_t hex2dec(QByteArrayView digits);

/// The low 16 bits as four capital hexadecimal digits.
QString dec16bitToHex(std::int64_t number);

} // namespace varo
