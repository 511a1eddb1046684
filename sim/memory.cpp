/*
 * Lays records end to end in a byte array that grows only as far as it has been written, and keeps
 * the same samples in decoded form beside it. Appending moves the pointer, the count and the
 * samples together. A direct write touches the bytes alone.
 */
#include "sim/memory.h"

#include "sim/packing.h"

namespace varo::sim {

namespace {

constexpr char erased = '\xFF';

} // namespace

bool Memory::append(int type, LoggerTime time, std::vector<double> values, const QByteArray& before,
                    const QByteArray& after) {
    QByteArray payload = before;
    for (double& value : values) {
        // Rounded to float first, so that the kept sample equals what the record's bytes decode
        // to: 0.1 is kept as about 0.10000000149.
        value = static_cast<float>(value);
        payload += packed_float(value);
    }
    payload += after;
    const int length = record_frame + static_cast<int>(payload.size());
    if (pointer_ + length > size)
        return false;

    ++count_;
    write(pointer_, with_crc("\xAA\x55" + packed(length, 2) + packed(count_, 4) + packed(type, 1) +
                             packed(time.seconds, 4) + payload));
    pointer_ += length;
    samples_.push_back({count_, type, time, std::move(values)});
    return true;
}

void Memory::zero() {
    samples_.clear();
    pointer_ = count_ = 0;
}

void Memory::set_full(int record_length) {
    // Whole records only: at 35 bytes each, 119837 fit and 9 bytes are left over.
    count_ = size / record_length;
    pointer_ = count_ * record_length;
}

QByteArray Memory::read(std::int64_t address, int length) const {
    return written_.mid(address, length).leftJustified(length, erased);
}

void Memory::write(int address, const QByteArray& bytes) {
    if (const qsizetype missing = address + bytes.size() - written_.size(); missing > 0)
        written_.append(missing, erased);
    put(written_, address, bytes);
}

} // namespace varo::sim
