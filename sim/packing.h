// The simulator's own numbers, floats and CRC. It shares none with the programs, so one mistake cannot cancel another.
#pragma once

#include <QByteArray>

#include <cstdint>

namespace varo::sim {

/// The low `width` bytes of a number, least significant first.
QByteArray packed(std::int64_t number, int width);
QByteArray packed_float(double value);

std::int64_t number_at(const QByteArray& bytes, int offset, int width);
double float_at(const QByteArray& bytes, int offset);

/// Writes over the bytes from `offset` on.
void put(QByteArray& bytes, qsizetype offset, const QByteArray& field);

QByteArray with_crc(const QByteArray& payload);

} // namespace varo::sim
