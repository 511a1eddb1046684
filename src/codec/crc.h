// CRC-16/MODBUS, which guards every payload and every sample record.
#pragma once

#include <QByteArray>

#include <cstdint>

namespace varo {

/// Folds one byte into a running CRC.
constexpr std::uint16_t Calc_CRCbyte(std::uint8_t byte, std::uint16_t crc) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit)
        crc = crc & 1 ? (crc >> 1) ^ 0xA001 : crc >> 1;
    return crc;
}

std::uint16_t out_CRC(QByteArrayView bytes);

/// The bytes followed by their CRC, low byte first.
QByteArray Add_CRC(QByteArrayView bytes);

/// Whether bytes that end in their CRC are intact.
bool Check_CRC(QByteArrayView bytes);

} // namespace varo
