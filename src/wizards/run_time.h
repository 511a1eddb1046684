// How long a logger can log periodically before its memory is full.
#pragma once

#include <QString>

#include <cstdint>

namespace varo {

/// 4095 KiB: the memory that holds samples.
constexpr std::int64_t usable_logger_memory = 4193280;
constexpr int most_logged_values = 40;

struct RunTime {
    std::int64_t samples = 0;
    std::int64_t seconds = 0;
};

/// For `values` logged values at one sample every `period` seconds. Two samples are kept in reserve.
RunTime run_time(int values, std::int64_t period);

/// The four lines of the calculator's result, for a logger started at `now`.
QString run_time_text(const RunTime& run, const QString& end_text);

} // namespace varo
