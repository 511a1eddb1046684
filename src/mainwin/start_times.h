// When a logger begins and ends a trip: plain arithmetic on logger time, for the Start Logger page.
#pragma once

#include "codec/logger_time.h"

#include <chrono>
#include <cstdint>

namespace varo {

/// How logging begins, as the page's options are numbered.
enum class StartOption { next_boundary = 1, immediate, midnight, at_time, start_and_stop };

struct StartTimes {
    LoggerTime start;
    /// The zero time stands for no stop time.
    LoggerTime stop;
};

/// `start_dt` and `stop_dt` count only for the options that give times.
StartTimes calc_start_time(StartOption option, LoggerTime now, std::uint32_t period, LoggerTime start_dt,
                           LoggerTime stop_dt);

/// The first whole hour after the moment 1.1 s from now, which the page offers as the start.
LoggerTime default_start(std::chrono::milliseconds wall_time);

} // namespace varo
