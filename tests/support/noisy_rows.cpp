/*
 * Builds larger data for tests: noisy samples on a daily wave, a location joined from several
 * trips, and loggers with a chosen number of outputs. The noise depends on row and column alone,
 * so the same call gives the same rows each time.
 */
#include "support/noisy_rows.h"

#include "support/workbench.h"

#include <cmath>
#include <numbers>

namespace varo {

Dataset noisy_rows(int count, LoggerTime start) {
    return sample_rows(count, 4, start, 60, [](int row, int column) {
        std::uint64_t bits = (static_cast<std::uint64_t>(row) * 4 + column) * 0x9E3779B97F4A7C15U;
        // Unsigned overflow wraps, which the mixing relies on to scatter neighbouring rows.
        bits = (bits ^ bits >> 31) * 0xBF58476D1CE4E5B9U;
        // The shift leaves 24 bits, so the noise runs from -0.5 to just under 0.5.
        const double noise = static_cast<double>(bits >> 40) / (1 << 24) - 0.5;
        // At one row a minute, 1440 rows make a day. Row 360 is the peak, where column 1 is 3.8
        // before noise.
        const double day = std::sin(row * 2 * std::numbers::pi / 1440);
        switch (column) {
        case 1:
            return 3.2 + 0.6 * day + 0.3 * noise;
        case 2:
            return 3.2 + 0.6 * day + 0.05 * noise;
        case 3:
            return 1.5 + 1.2 * day + 0.2 * noise;
        default:
            return 12 + 4 * day + 0.5 * noise;
        }
    });
}

JoinedLocation noisy_location(int trips, const Lookups& lookups, int samples) {
    std::vector<JoinMember> members;
    LoggerTime start = LoggerTime::of(2026, 3, 1);
    for (int trip = 1; trip <= trips; ++trip) {
        RecordSet set = logger_trip(trip);
        set.start = start;
        members.push_back({set, std::make_shared<Dataset>(noisy_rows(samples, start))});
        // Leaves a day between trips: with 1440 samples the first covers 1 March and the second
        // starts on 3 March.
        start = start + std::int64_t{samples} * 60 + seconds_per_day;
    }
    return join_location("NORTH", std::move(members), lookups);
}

RecordSet logger_with_outputs(int count, std::uint8_t reading) {
    RecordSet set = logger_trip();
    set.logtype = 2;
    set.numofch = set.vrefch = static_cast<std::uint8_t>(count);
    // Goes on past count, so that channels set by logger_trip() beyond it are blanked.
    for (int channel = 1; channel <= max_channels; ++channel) {
        const QString number = QString::number(channel);
        set.channel(channel) = channel > count ? Channel{}
                                               : Channel{.probe = 15,
                                                         .mode = reading,
                                                         .long_name = "Chan " + number,
                                                         .short_name = "C" + number,
                                                         .gain = 1,
                                                         .sgain = 1,
                                                         .units = "u" + number,
                                                         .dec = 1};
    }
    return set;
}

void show_outputs(DatasetView& view, int outputs, int samples) {
    view.show(logger_with_outputs(outputs),
              std::make_shared<Dataset>(sample_rows(samples, outputs, LoggerTime::of(2026, 3, 1), 60)));
}

} // namespace varo
