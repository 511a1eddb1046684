/*
 * Finds records in raw bytes by testing each marker candidate for length and CRC, and hands out
 * views that share the image's memory.
 */
#include "codec/sample_record.h"

#include "codec/crc.h"

#include <algorithm>

namespace varo {

QByteArrayView SampleRecord::payload() const {
    const qsizetype size = std::min<qsizetype>(length() - shortest, bytes.size() - payload_offset);
    return size > 0 ? bytes.sliced(payload_offset, size) : QByteArrayView();
}

bool SampleRecord::is_intact() const {
    const int size = length();
    // The size is checked first, as first() needs that many bytes to be there.
    return size >= shortest && size <= longest && size <= bytes.size() && bytes.startsWith(marker) &&
           Check_CRC(bytes.first(size));
}

std::optional<SampleRecord> next_sample_record(QByteArrayView image, qsizetype& position) {
    for (; position + SampleRecord::shortest <= image.size(); ++position) {
        if (image[position] != SampleRecord::marker[0])
            continue;
        // A failed candidate costs one byte only, so a record beginning inside it is still found.
        if (const SampleRecord candidate{image.sliced(position)}; candidate.is_intact()) {
            position += candidate.length();
            return SampleRecord{candidate.bytes.first(candidate.length())};
        }
    }
    return std::nullopt;
}

} // namespace varo
