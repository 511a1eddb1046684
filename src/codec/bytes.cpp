/*
 * Turns numbers into logger bytes and back by shifting bits. Floats are rebuilt through the bit
 * pattern of a double, not a cast, so that patterns with the top exponent remain ordinary numbers.
 */
#include "codec/bytes.h"

#include <bit>
#include <cmath>

namespace varo {
namespace {

constexpr int fraction_bits = 23;
constexpr int dropped_bits = 52 - fraction_bits;
constexpr int bias_difference = 1023 - 127;
constexpr std::uint32_t sign_bit = 0x80000000;
constexpr std::uint32_t largest_finite = 0x7F7FFFFF;

QByteArray little_endian(std::int64_t number, int size) {
    QByteArray bytes(size, 0);
    // Lowest byte first: 0x1234 in two bytes gives 34 12.
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(number >> (8 * i));
    return bytes;
}

} // namespace

QByteArray one_byte(std::int64_t number) {
    return little_endian(number, 1);
}

QByteArray IntToStr2(std::int64_t number) {
    return little_endian(number, 2);
}

QByteArray IntToStr4(std::int64_t number) {
    return little_endian(number, 4);
}

double getfloat(std::uint32_t pattern) {
    const std::uint64_t magnitude = pattern & ~sign_bit;
    if (magnitude >> fraction_bits == 0)
        return 0;
    // Moves the fraction up 29 bits and raises the exponent by 896: 0x3F800000 has exponent 127,
    // which becomes 1023, so the value is 1.0.
    const auto value = std::bit_cast<double>((magnitude << dropped_bits) + (std::uint64_t{bias_difference} << 52));
    return pattern & sign_bit ? -value : value;
}

std::uint32_t makefloat(double value) {
    const double magnitude = std::abs(value);
    if (std::isnan(value) || magnitude < 0x1p-126)
        return 0;
    const std::uint32_t sign = value < 0 ? sign_bit : 0;
    // The top exponent, 255, covers 2^128 up to just below 2^129, so the limit lies there and not
    // at 2^128.
    if (magnitude >= 0x1p129)
        return sign | largest_finite;
    return sign | (std::bit_cast<std::uint64_t>(magnitude) - (std::uint64_t{bias_difference} << 52)) >> dropped_bits;
}

std::uint64_t hex2dec(QByteArrayView digits) {
    std::uint64_t number = 0;
    for (const char digit : digits) {
        const int letter = digit | 0x20;
        number <<= 4;
        // Tests the digit itself, since setting bit 0x20 would turn some control characters into
        // digits. A wrong character still shifts: "1G" gives 16.
        if (digit >= '0' && digit <= '9')
            number |= digit - '0';
        else if (letter >= 'a' && letter <= 'f')
            number |= letter - 'a' + 10;
    }
    return number;
}

QString dec16bitToHex(std::int64_t number) {
    return QString::number(number & 0xFFFF, 16).toUpper().rightJustified(4, u'0');
}

} // namespace varo
