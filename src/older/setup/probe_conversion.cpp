/*
 * Turns counts into values by evaluating a probe type's two formulas with muParser, and finds the
 * count for a typed value by searching, since the formulas are not inverted. Both ways rest on
 * si_value(), which works before the channel's scale: shown_value() applies the scale to its
 * result, while the search removes the scale from the typed value first. threshold_count() then
 * moves the fractional result of the search to the whole count that suits the stored comparison. A
 * formula that fails travels as an empty optional and ends as 0 or as "not found".
 */
#include "older/setup/probe_conversion.h"

#include <muParser.h>

#include <algorithm>
#include <cmath>

namespace varo::older {

std::vector<ChannelChoice> probed_channel_choices(const OlderRecord& record, const QString& none) {
    std::vector<ChannelChoice> choices{{.long_name = none}};
    for (int channel = 1; channel <= channels_per_table; ++channel) {
        // The record's probe bytes are indexed from 0 and the channels from 1. They alone decide
        // whether a channel is listed; the row's probe number comes from the channel's own set-up.
        if (record.master.probes.raw[channel - 1] == 0)
            continue;
        const OlderChannel& set_up = record.channel(channel);
        choices.push_back({set_up.long_name, set_up.units, channel, set_up.probe, set_up.scloff, set_up.sclgain,
                           set_up.caloff, set_up.calgain, set_up.modes});
    }
    return choices;
}

ConversionInputs inputs_of(const ChannelChoice& choice, const OlderRecord& record, bool with_b) {
    return {choice.cal_offset, choice.cal_gain,         choice.scale_offset,
            choice.scale_gain, record.master.T1avgtime, with_b};
}

std::optional<double> si_value(const OlderProbe& probe, double count, const ConversionInputs& inputs,
                               Direction direction) {
    double x = count;
    double a = 15;
    double b = 15;
    double co = inputs.cal_offset;
    double cg = inputs.cal_gain;
    double so = inputs.scale_offset;
    double sg = inputs.scale_gain;
    double ap = inputs.average_time;
    try {
        // The parser keeps the addresses of these variables, not copies. Assigning the first
        // result to x is therefore what feeds it to the second formula.
        for (const QString& formula : {probe.firsteq, probe.secondeq}) {
            mu::Parser parser;
            parser.DefineVar("x", &x);
            parser.DefineVar("a", &a);
            parser.DefineVar("co", &co);
            parser.DefineVar("cg", &cg);
            if (inputs.with_b)
                parser.DefineVar("b", &b);
            if (direction == Direction::value_to_count)
                parser.DefineVar("ap", &ap);
            else {
                parser.DefineVar("so", &so);
                parser.DefineVar("sg", &sg);
            }
            // A blank formula passes x on unchanged.
            parser.SetExpr(formula.trimmed().isEmpty() ? "x" : formula.trimmed().toStdString());
            x = parser.Eval();
        }
    } catch (const mu::Parser::exception_type&) {
        // A formula that names a variable not defined for this direction ends here too, for
        // example one with "ap" when a count is turned into a value.
        return std::nullopt;
    }
    // Arithmetic such as a division by zero can yield infinity or NaN without an exception.
    if (!std::isfinite(x))
        return std::nullopt;
    return x;
}

double shown_value(const OlderProbe& probe, double count, const ConversionInputs& inputs) {
    const std::optional<double> si = si_value(probe, count, inputs, Direction::count_to_value);
    const double value = si ? *si * inputs.scale_gain + inputs.scale_offset : 0;
    return std::isfinite(value) ? value : 0;
}

namespace {

/// The most that two count bytes hold.
constexpr int top_count = 65535;

/// A value beyond the sensor's reach drives the count towards 65536, which two bytes would keep as 0: a "Less Than"
/// far above the sensor would become "Less Than 0". The count is held to what the two bytes hold.
int held(double count) {
    return std::clamp(static_cast<int>(count), 0, top_count);
}

/// The halving search itself, with the count that it reached, fraction and all.
std::pair<double, bool> search_count(const OlderProbe& probe, double typed_value, const ConversionInputs& inputs,
                                     double precision) {
    // A scale gain of 0 leaves no target to search for.
    if (inputs.scale_gain == 0)
        return {32768, false};
    const double target = (typed_value - inputs.scale_offset) / inputs.scale_gain;
    double count = 32768;
    double step = 32768;
    std::optional<double> x = si_value(probe, count, inputs, Direction::value_to_count);
    // Both sides are cut, not rounded, to the precision: at 100, values of 21.531 and 21.537 both
    // become 2153 and match.
    for (int moves = 0; !x || std::trunc(*x * precision) != std::trunc(target * precision); ++moves) {
        if (!x || moves == 100)
            return {count, false};
        // The step is halved before its first use, so the first move goes from 32768 to 16384 or
        // 49152.
        step /= 2;
        const bool below = *x < target;
        // With negco the value falls as the count rises, so a value below the target calls for a
        // smaller count.
        count += (below != probe.negco) ? step : -step;
        x = si_value(probe, count, inputs, Direction::value_to_count);
    }
    return {count, true};
}

} // namespace

CountSearch threshold_count(const OlderProbe& probe, double typed_value, const ConversionInputs& inputs,
                            double precision, bool count_greater) {
    const auto [reached, found] = search_count(probe, typed_value, inputs, precision);
    if (!found)
        return {held(reached), false};
    const double target = (typed_value - inputs.scale_offset) / inputs.scale_gain;
    // Only the rounding of the arithmetic is forgiven: a count whose value is the threshold's lies on it.
    const double slack = 1e-9 * std::max(1.0, std::abs(target));
    bool failed = false;
    // A failure is noted rather than returned. The target takes the missing value's place, which
    // makes both tests below true; the loops still end at their bounds, and the checks of the flag
    // reject the result.
    const auto value_at = [&](int count) {
        const std::optional<double> x = si_value(probe, count, inputs, Direction::value_to_count);
        if (!x)
            failed = true;
        return x.value_or(target);
    };
    // Whether a whole count lies at or below the threshold's count, or at or above it.
    const auto at_or_below = [&](int count) {
        const double x = value_at(count);
        return probe.negco ? x >= target - slack : x <= target + slack;
    };
    const auto at_or_above = [&](int count) {
        const double x = value_at(count);
        return probe.negco ? x <= target + slack : x >= target - slack;
    };
    // Besides rejecting thresholds out of range, this ensures that the loops below which look for
    // a fitting count find one at the latest at 0 or at 65535.
    if (!at_or_below(0) || !at_or_above(top_count) || failed)
        return {held(reached), false};
    int count = held(std::floor(reached));
    // Example: if a count's value is half the count, a threshold of 20.25 lies at count 40.5 and
    // the start is 40. "Greater than" keeps 40, as 41 already reads 20.5; the other comparison
    // moves up to 41, so that 40 still counts as less.
    if (count_greater) {
        if (at_or_below(count))
            while (count < top_count && at_or_below(count + 1))
                ++count;
        else
            while (count > 0 && !at_or_below(count))
                --count;
    } else {
        if (at_or_above(count))
            while (count > 0 && at_or_above(count - 1))
                --count;
        else
            while (count < top_count && !at_or_above(count))
                ++count;
    }
    if (failed)
        return {held(reached), false};
    return {count, true};
}

bool comparison_bit(bool above, bool negative_coefficient) {
    // "Above" on a negative sensor means a smaller count, so the bit is clear. reads_above()
    // applies the same exclusive-or again and so restores the choice.
    return above != negative_coefficient;
}

bool reads_above(bool bit5, bool negative_coefficient) {
    return bit5 != negative_coefficient;
}

} // namespace varo::older
