/*
 * Computes each reading from its arguments alone, with no stored state. `demand` builds a daily
 * curve of water use from three peaks, `noise` gives a repeatable jitter, and `raw_input` derives
 * flow, counts and pressure from the same curve, so that the channels of one logger agree with
 * each other.
 */
#include "sim/sensors.h"

#include "sim/configuration.h"

#include <cmath>
#include <numbers>

namespace varo::sim {

namespace {

/// Evenly spread between -1 and 1.
double noise(LoggerTime time, int channel) {
    std::uint64_t bits = (time.seconds * 31 + channel) * 0x9E3779B97F4A7C15U;
    bits = (bits ^ bits >> 31) * 0xBF58476D1CE4E5B9U;
    return static_cast<double>(bits >> 48) / 32768 - 1;
}

double peak(double hour, double at, double width) {
    // Wraps around midnight: hour 23 lies 2 hours before a peak at 1, and not 22 after it.
    const double distance = std::remainder(hour - at, 24) / width;
    return std::exp(-distance * distance);
}

/// From about 0.15 at night to 1 at breakfast, which is later at weekends. The zero time is a Saturday.
double demand(LoggerTime time, double hour) {
    const bool weekend = time.seconds / seconds_per_day % 7 < 2;
    return 0.15 + 0.7 * peak(hour, weekend ? 9.5 : 7.5, 1.7) + 0.35 * peak(hour, 13, 4) + 0.55 * peak(hour, 19, 2.3);
}

} // namespace

double raw_input(int probe, int channel, LoggerTime time, int period) {
    const double hour = static_cast<double>(time.seconds % seconds_per_day) / 3600;
    const double jitter = noise(time, channel);
    const double use = demand(time, hour);
    const double litres_a_second = 12 * use * (1 + 0.06 * jitter);
    // Reaches 1 at 15:00 and falls to -1 at 3:00.
    const double warmth = std::cos((hour - 15) * std::numbers::pi / 12);
    switch (probe) {
    case Probe::battery:
        // A sound pack of lithium cells, which the cold pulls down a little.
        return 7.2 + 0.04 * warmth;
    case Probe::temperature:
        return 12 + 3 * warmth + 0.1 * jitter;
    case Probe::level:
        return 70 - 20 * warmth + 0.3 * jitter;
    case Probe::contact:
        return use > 0.6;
    case Probe::compass:
        return std::floor(200 + 120 * warmth + 20 * jitter);
    case Probe::on_time:
        // Demand reaches about 1.01 at 9:30 at a weekend, so it is capped to keep the time within
        // the period.
        return std::round(period * std::min(use, 1.0));
    case Probe::clock_hour:
        return std::floor(hour);
    case Probe::flow_direction:
        return use > 0.17;
    case Probe::current_loop:
        return 4 + litres_a_second;
    case Probe::pressure:
        // Falls with the square of the demand: 5.2 - 1.6 = 3.6 at a demand of 1, before the
        // jitter.
        return 5.2 - 1.6 * use * use + 0.04 * jitter;
    case Probe::volume:
    case Probe::pulse:
    case Probe::two_way_first:
        return std::round(litres_a_second * period);
    case Probe::two_way_second:
        return std::round(0.05 * litres_a_second * period);
    case Probe::off:
    case Probe::tamper:
        return 0;
    default:
        return litres_a_second;
    }
}

} // namespace varo::sim
