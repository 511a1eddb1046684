/*
 * Turns numbers and floats into little-endian bytes and back, and closes byte strings with a CRC.
 * Floats pass through the integer functions as their bit patterns, so both share one byte order,
 * and the CRC is appended by the same route.
 */
#include "sim/packing.h"

#include <array>
#include <bit>

namespace varo::sim {

namespace {

constexpr auto crc_table = [] {
    std::array<std::uint16_t, 256> table{};
    for (unsigned byte = 0; byte < table.size(); ++byte) {
        unsigned crc = byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 1 ? crc >> 1 ^ 0xA001 : crc >> 1;
        table[byte] = crc;
    }
    return table;
}();

} // namespace

QByteArray packed(std::int64_t number, int width) {
    QByteArray bytes(width, '\0');
    for (int i = 0; i < width; ++i)
        bytes[i] = static_cast<char>(number >> 8 * i);
    return bytes;
}

QByteArray packed_float(double value) {
    return packed(std::bit_cast<std::uint32_t>(static_cast<float>(value)), 4);
}

std::int64_t number_at(const QByteArray& bytes, int offset, int width) {
    std::int64_t number = 0;
    // The bytes are joined without a sign, so a negative number packed in 4 bytes comes back
    // positive: -1 reads as 4294967295.
    for (int i = width - 1; i >= 0; --i)
        number = number << 8 | static_cast<std::uint8_t>(bytes.at(offset + i));
    return number;
}

double float_at(const QByteArray& bytes, int offset) {
    return std::bit_cast<float>(static_cast<std::uint32_t>(number_at(bytes, offset, 4)));
}

void put(QByteArray& bytes, qsizetype offset, const QByteArray& field) {
    bytes.replace(offset, field.size(), field);
}

QByteArray with_crc(const QByteArray& payload) {
    std::uint16_t crc = 0xFFFF;
    // The mask keeps the index within 0 to 255, even where char is signed and the byte widens to a
    // negative int.
    for (const char byte : payload)
        crc = crc >> 8 ^ crc_table[(crc ^ byte) & 0xFF];
    return payload + packed(crc, 2);
}

} // namespace varo::sim
