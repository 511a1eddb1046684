// Between a channel's raw count and its value in the channel's units, through the two formulas of its probe type.
// The start condition and the alarm selector share it.
#pragma once

#include "older/tables/older_tables.h"

#include <optional>

namespace varo::older {

/// One row of a channel list of the older editors (`startChannels`, `aChannels`). The first row is "no channel".
struct ChannelChoice {
    QString long_name;
    QString units = " ";
    int channel = 0;
    int probe = 0;
    double scale_offset = 0;
    double scale_gain = 1;
    double cal_offset = 0;
    double cal_gain = 1;
    /// The channel's mode byte, for the alarm list.
    int modes = 0;
};

/// The channels 1 to 15 that carry a probe by the record's `probes` bytes, after a first row named `none`.
std::vector<ChannelChoice> probed_channel_choices(const OlderRecord& record, const QString& none);

/// Which inputs the formulas see besides x, a, co and cg.
enum class Direction { count_to_value, value_to_count };

struct ConversionInputs {
    double cal_offset = 0;
    double cal_gain = 1;
    double scale_offset = 0;
    double scale_gain = 1;
    /// The record's averaging time.
    double average_time = 0;
    /// The alarm selector's formulas also see b.
    bool with_b = false;
};

ConversionInputs inputs_of(const ChannelChoice& choice, const OlderRecord& record, bool with_b);

/// Both formulas of a probe type in turn: the SI value of a count. Nothing when a formula cannot be worked out.
std::optional<double> si_value(const OlderProbe& probe, double count, const ConversionInputs& inputs,
                               Direction direction);

/// The value shown for a stored count: F(count) × scale gain + scale offset; 0 when it cannot be worked out.
double shown_value(const OlderProbe& probe, double count, const ConversionInputs& inputs);

struct CountSearch {
    /// Whole, and within 0 to 65535, what the two count bytes hold.
    int count = 0;
    bool found = false;
};

/// The count that a condition stores for a threshold. A halving search finds the count whose value matches the typed
/// one to `precision` (100 for hundredths): it starts at 32768 and gives up after 100 moves, with the count that it had
/// reached, or the nearest that two bytes hold. The logger compares whole counts, so the count is rounded the way that
/// keeps the comparison true for exactly the readings asked for: when the stored comparison is "count greater than",
/// to the last whole count at or below the threshold's own; otherwise to the first at or above it. A threshold beyond
/// the readings of counts 0 and 65535 is out of range.
CountSearch threshold_count(const OlderProbe& probe, double typed_value, const ConversionInputs& inputs,
                            double precision, bool count_greater);

/// The comparison bit (5) of a condition's first byte, for "Above" (or "Greater Than") or not.
bool comparison_bit(bool above, bool negative_coefficient);
/// Whether a stored comparison bit reads as "Above".
bool reads_above(bool bit5, bool negative_coefficient);

} // namespace varo::older
