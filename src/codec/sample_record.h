// The sample record, as a logger keeps it in memory and sends it by SMS and FTP.
#pragma once

#include "codec/bytes.h"
#include "codec/logger_time.h"

#include <QByteArrayView>

#include <array>
#include <optional>

namespace varo {

/// Stands in a value column where there is no value.
constexpr double no_value = -999999999;

/// The value columns of a dataset row, `ch1` to `ch40`.
constexpr int value_columns = 40;
using SampleValues = std::array<double, value_columns>;

/// A logger marks a reading that failed with a huge number.
constexpr double reading_or_no_value(double value) {
    return value >= 9999999999.0 ? no_value : value;
}

/// Any byte can turn up as a type; these are the ones that have a meaning.
enum class SampleType : std::uint8_t {
    periodic = 1,
    event_profile = 2,
    alarm_set = 3,
    alarm_reset = 4,
    time_sync = 5,
    start_event = 6,
    stop_event = 7,
    output_on = 8,
    output_off = 9,
    untitled_event = 10,
    hibernate_event = 11,
    tamper = 12,
};

/// A view of one record's bytes. Bytes that a cut record lacks read as 0.
struct SampleRecord {
    static constexpr QByteArrayView marker{"\xAA\x55", 2};
    static constexpr int payload_offset = 13;
    static constexpr int shortest = payload_offset + 2;
    /// Four readings of each of 30 channels.
    static constexpr int longest = shortest + 30 * 4 * 4;

    QByteArrayView bytes;

    int length() const { return str2toint(bytes, 2); }
    std::uint32_t sam_num() const { return str4toint(bytes, 4); }
    SampleType sam_type() const { return SampleType{byte_at(bytes, 8)}; }
    LoggerTime sam_dt() const { return str4toDT(bytes, 9); }

    /// As much of the payload as is there.
    QByteArrayView payload() const;

    /// Whether it has its marker, a possible length, all its bytes and a good CRC.
    bool is_intact() const;
};

/// The first intact record that begins at or after `position`, which moves on to the byte behind it.
std::optional<SampleRecord> next_sample_record(QByteArrayView image, qsizetype& position);

} // namespace varo
