/*
 * Works out start and stop times by plain arithmetic on the times passed in; it keeps no state and
 * sends nothing to the logger.
 */
#include "mainwin/start_times.h"

namespace varo {
namespace {

constexpr std::int64_t boundary_lead = 3;
constexpr std::int64_t seconds_per_hour = 3600;

} // namespace

StartTimes calc_start_time(StartOption option, LoggerTime now, std::uint32_t period, LoggerTime start_dt,
                           LoggerTime stop_dt) {
    switch (option) {
    case StartOption::next_boundary: {
        // The lead is added before rounding, so a boundary 3 or less away is passed over: with
        // period 60, 56 gives 60 but 57 gives 120. Period 0 has no boundaries and starts at
        // `earliest`.
        const LoggerTime earliest = now + boundary_lead;
        // A moment exactly on a multiple moves on by a whole period.
        return {period == 0 ? earliest : earliest.floor_to(period) + period, {}};
    }
    case StartOption::immediate:
        return {now, {}};
    case StartOption::midnight:
        return {now.floor_to(seconds_per_day) + seconds_per_day, {}};
    case StartOption::at_time:
        return {start_dt, {}};
    case StartOption::start_and_stop:
        return {start_dt, stop_dt};
    }
    return {now, {}};
}

LoggerTime default_start(std::chrono::milliseconds wall_time) {
    // At 10:59:59.0 the added 1.1 s passes eleven, so 12:00 is offered.
    const auto later = std::chrono::floor<std::chrono::seconds>(wall_time + std::chrono::milliseconds{1100});
    return LoggerTime{later.count()}.floor_to(seconds_per_hour) + seconds_per_hour;
}

} // namespace varo
