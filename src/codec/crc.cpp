#include "codec/crc.h"

#include "codec/bytes.h"

#include <array>

namespace varo {
namespace {

constexpr int stride = 8;

/// tables[n][b] is what byte b adds to the CRC when n more bytes follow it. A memory image full of false markers
/// needs hundreds of megabytes of CRC, so eight bytes are folded in at a time.
constexpr auto tables = [] {
    std::array<std::array<std::uint16_t, 256>, stride> result{};
    for (int n = 0; n < stride; ++n)
        for (int byte = 0; byte < 256; ++byte)
            result[n][byte] = n == 0 ? Calc_CRCbyte(byte, 0) : Calc_CRCbyte(0, result[n - 1][byte]);
    return result;
}();

} // namespace

std::uint16_t out_CRC(QByteArrayView bytes) {
    std::uint16_t crc = 0xFFFF;
    const auto* next = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const auto* const end = next + bytes.size();
    for (; end - next >= stride; next += stride)
        crc = tables[7][next[0] ^ (crc & 0xFF)] ^ tables[6][next[1] ^ (crc >> 8)] ^ tables[5][next[2]] ^
              tables[4][next[3]] ^ tables[3][next[4]] ^ tables[2][next[5]] ^ tables[1][next[6]] ^ tables[0][next[7]];
    for (; next != end; ++next)
        crc = (crc >> 8) ^ tables[0][*next ^ (crc & 0xFF)];
    return crc;
}

QByteArray Add_CRC(QByteArrayView bytes) {
    return bytes.toByteArray() + IntToStr2(out_CRC(bytes));
}

bool Check_CRC(QByteArrayView bytes) {
    return out_CRC(bytes) == 0;
}

} // namespace varo
