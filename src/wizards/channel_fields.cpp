/*
 * Translates wizard choices into the probe, name, gain, unit and decimal fields of channels 1 to
 * 8, and recovers the choices from those fields. Each reader infers a choice from probe numbers,
 * scale gains, offsets, units or even channel names, so it must stay in step with what its writer
 * puts there. Channel 1 holds pressure, 2 to 4 volume, 5 to 7 flow and 8 the current loop. The
 * readers of volume and pressure change the caller's choices in place and mostly keep a value
 * where the fields match no known case.
 */
#include "wizards/channel_fields.h"

namespace varo {
namespace {

struct Naming {
    std::uint8_t probe;
    const char* long_name;
    const char* short_name;
};

// Both names are written as "None", so an unused channel carries no name from an earlier set-up.
constexpr Naming off_channel{wizard_probe::off, "None", "None"};

// Sets only the identity of a channel; gains, offsets, units and decimals are left to the caller.
void name(Channel& channel, const Naming& naming) {
    channel.probe = naming.probe;
    channel.long_name = naming.long_name;
    channel.short_name = naming.short_name;
}

/// Channels 2, 3 and 4 of each arrangement, with the meter choice of a dual arrangement.
std::array<Naming, 3> volume_naming(int arrangement, int dual_meter) {
    using namespace wizard_probe;
    switch (arrangement) {
    case VolumeChoices::single:
        return {{{pulse_volume, "Volume", "Vol"}, off_channel, off_channel}};
    case VolumeChoices::single_with_tamper:
        return {{{pulse_volume, "Volume", "Vol"}, {tamper, "Tamper", "Tamp"}, off_channel}};
    case VolumeChoices::dual:
        if (dual_meter == VolumeChoices::independent)
            return {{{pulse_volume, "Volume 1", "Vol1"}, {pulse_volume, "Volume 2", "Vol2"}, off_channel}};
        if (dual_meter == VolumeChoices::combined_total)
            return {{{pulse_volume, "Volume 1", "Vol1"},
                     {pulse_volume, "Volume 2", "Vol2"},
                     {pulse_volume, "Combined Volume", "ComVol"}}};
        // Reached for high_and_low and for any unlisted meter choice. The probes match those of
        // combined_total, so only the names tell the two apart when they are read back.
        return {{{pulse_volume, "High Volume", "HVol"},
                 {pulse_volume, "Low Volume", "LVol"},
                 {pulse_volume, "Combined Volume", "ComVol"}}};
    case VolumeChoices::pulse_pulse:
    case VolumeChoices::pulse_line: {
        const std::uint8_t probe = arrangement == VolumeChoices::pulse_pulse ? pulse_pulse : pulse_line;
        return {{{probe, "Forward Volume", "FwdVol"},
                 {probe, "Reverse Volume", "RevVol"},
                 {probe, "Combined Volume", "ComVol"}}};
    }
    default:
        return {off_channel, off_channel, off_channel};
    }
}

/// Channels 5, 6 and 7: a flow rate for each volume channel.
std::array<Naming, 3> flow_naming(int arrangement, int dual_meter) {
    using wizard_probe::flow_rate;
    switch (arrangement) {
    case VolumeChoices::single:
    case VolumeChoices::single_with_tamper:
        // A tamper channel has no flow, so channel 6 is off with or without it.
        return {{{flow_rate, "Flow", "Flow"}, off_channel, off_channel}};
    case VolumeChoices::dual:
        if (dual_meter == VolumeChoices::independent)
            return {{{flow_rate, "Flow 1", "Flow1"}, {flow_rate, "Flow 2", "Flow2"}, off_channel}};
        if (dual_meter == VolumeChoices::combined_total)
            return {{{flow_rate, "Flow 1", "Flow1"},
                     {flow_rate, "Flow 2", "Flow2"},
                     {flow_rate, "Combined Flow", "CFlow"}}};
        return {{{flow_rate, "High Flow", "HFlow"},
                 {flow_rate, "Low Flow", "LFlow"},
                 {flow_rate, "Combined Flow", "CFlow"}}};
    case VolumeChoices::pulse_pulse:
    case VolumeChoices::pulse_line:
        return {{{flow_rate, "Forward Flow", "FFlow"},
                 {flow_rate, "Reverse Flow", "RFlow"},
                 {flow_rate, "Combined Flow", "CFlow"}}};
    default:
        return {off_channel, off_channel, off_channel};
    }
}

bool counts_volume(std::uint8_t probe) {
    using namespace wizard_probe;
    return probe == pulse_volume || probe == pulse_pulse || probe == pulse_line;
}

// Both ends are excluded.
bool is_between(double value, double low, double high) {
    return value > low && value < high;
}

QString trimmed_units(const Channel& channel) {
    return channel.units.text().trimmed();
}

} // namespace

void write_volume_channels(RecordSet& set, const VolumeChoices& choices, WizardVariant variant) {
    const bool cubic = choices.units == VolumeChoices::cubic_metre;
    const auto volumes = volume_naming(choices.arrangement, choices.dual_meter);
    // The reverse channel of a two-way meter counts the same pulses as the forward one.
    const bool two_way =
        choices.arrangement == VolumeChoices::pulse_pulse || choices.arrangement == VolumeChoices::pulse_line;
    // Litres for each pulse on channels 2, 3 and 4. With choices of 10 and 100, two separate
    // meters give 10, 100 and 1, but a two-way meter gives 10, 10 and 1.
    const std::array<double, 3> litres{choices.first_litres, two_way ? choices.first_litres : choices.second_litres, 1};
    for (int index = 0; index < 3; ++index) {
        Channel& channel = set.channel(2 + index);
        name(channel, volumes[index]);
        channel.offset = 0;
        // Off and tamper channels take a gain of 1 whatever the litres say, so second_litres is
        // not stored for a single meter.
        channel.gain = channel.probe == wizard_probe::off || channel.probe == wizard_probe::tamper ? 1 : litres[index];
        if (counts_volume(channel.probe)) {
            channel.units = cubic ? "m³" : "Lt";
            // The gain stays in litres and the scale gain converts: 10 litres a pulse times 0.001
            // shows 0.01 m³. read_volume_channels() recognises the unit by this number.
            channel.sgain = cubic ? 0.001 : 1;
            channel.soffset = 0;
            channel.dec = static_cast<std::uint8_t>(choices.decimals);
        } else {
            // The scale gain and scale offset are not reset here, so an off or tamper channel
            // keeps its earlier ones.
            channel.units = "";
            channel.dec = 0;
        }
        channel.eq = 0;
    }
    // For csuwiz1 the work ends here, and channels 5 to 7 stay as they were.
    if (variant != WizardVariant::csuwiz3)
        return;

    struct Rate {
        const char* suffix;
        double gain;
        int extra_litre_decimals;
        int extra_cubic_decimals;
    };
    // The gain turns a rate per second into one per minute or per hour. The last two numbers are
    // decimals added to those of the volume, litres first: 1 decimal becomes 1 + 2 = 3 in m³ per
    // minute, but stays 1 in litres per minute.
    static constexpr std::array<Rate, 3> rates{{{"/Sc", 1, 2, 2}, {"/Mn", 60, 0, 2}, {"/Hr", 3600, 0, 0}}};
    // A period out of range is pulled to the nearest one: 0 gives seconds and 7 gives hours.
    const Rate& rate = rates.at(std::clamp(choices.flow_period, 1, 3) - 1);
    const auto flows = flow_naming(choices.arrangement, choices.dual_meter);
    for (int index = 0; index < 3; ++index) {
        Channel& channel = set.channel(5 + index);
        name(channel, flows[index]);
        channel.offset = 0;
        channel.sgain = 1;
        channel.soffset = 0;
        if (channel.probe == wizard_probe::flow_rate) {
            channel.units = QString(cubic ? "m³" : "Lt") + rate.suffix;
            channel.gain = rate.gain;
            channel.dec = static_cast<std::uint8_t>(choices.decimals +
                                                    (cubic ? rate.extra_cubic_decimals : rate.extra_litre_decimals));
        } else {
            channel.units = "";
            channel.gain = 1;
            channel.dec = 0;
        }
        channel.eq = 0;
    }
}

// Recognises an arrangement by the probes of channels 2 to 4 taken together. When they match no
// pattern, as with a tamper probe on channel 2, the arrangement, meter choice and litres stay,
// while the unit, decimals and flow period are still read.
void read_volume_channels(const RecordSet& set, VolumeChoices& choices, WizardVariant variant) {
    using namespace wizard_probe;
    const Channel& second = set.channel(2);
    const Channel& third = set.channel(3);
    const std::array probes{second.probe, third.probe, set.channel(4).probe};
    const auto is = [&](std::uint8_t a, std::uint8_t b, std::uint8_t c) { return probes == std::array{a, b, c}; };

    if (is(off, off, off)) {
        choices.arrangement = VolumeChoices::none;
    } else if (is(pulse_volume, off, off)) {
        choices.arrangement = VolumeChoices::single;
        choices.first_litres = second.gain;
    } else if (is(pulse_volume, tamper, off)) {
        choices.arrangement = VolumeChoices::single_with_tamper;
        choices.first_litres = second.gain;
    } else if (is(pulse_volume, pulse_volume, pulse_volume) || is(pulse_volume, pulse_volume, off)) {
        choices.arrangement = VolumeChoices::dual;
        choices.first_litres = second.gain;
        choices.second_litres = third.gain;
        // Of the dual choices only independent leaves channel 4 off. The other two share their
        // probes, so the names decide, and they must match volume_naming() exactly. A set-up whose
        // channel 2 or 3 has been renamed is taken as high_and_low.
        if (probes[2] == off)
            choices.dual_meter = VolumeChoices::independent;
        else if (second.long_name.text() == "Volume 1" && third.long_name.text() == "Volume 2")
            choices.dual_meter = VolumeChoices::combined_total;
        else
            choices.dual_meter = VolumeChoices::high_and_low;
    } else if (is(pulse_pulse, pulse_pulse, pulse_pulse)) {
        choices.arrangement = VolumeChoices::pulse_pulse;
        // The reverse channel is written with the same litres, so second_litres is left alone.
        choices.first_litres = second.gain;
    } else if (is(pulse_line, pulse_line, pulse_line)) {
        choices.arrangement = VolumeChoices::pulse_line;
        choices.first_litres = second.gain;
    }

    // Bands instead of equality accept a stored number that is slightly off. A scale gain outside
    // both, such as a K factor of 2.5, leaves the unit unchanged.
    if (is_between(second.sgain, 0.9, 1.1))
        choices.units = VolumeChoices::litre;
    else if (is_between(second.sgain, 0.0009, 0.0011))
        choices.units = VolumeChoices::cubic_metre;
    choices.decimals = second.dec;

    if (variant == WizardVariant::csuwiz3) {
        // The flow channels share one period, so channel 5 speaks for all three. When it is off it
        // is written with a gain of 1, so the arrangement none reads back as a rate per second.
        const double gain = set.channel(5).gain;
        if (gain == 1)
            choices.flow_period = VolumeChoices::second;
        else if (gain == 60)
            choices.flow_period = VolumeChoices::minute;
        else if (gain == 3600)
            choices.flow_period = VolumeChoices::hour;
    }
}

// Only the scale is set; the channel's own gain and offset stay as they are in every branch.
void write_pressure_channel(RecordSet& set, const PressureChoices& choices) {
    Channel& channel = set.channel(1);
    if (choices.kind == PressureChoices::none) {
        name(channel, off_channel);
        channel.soffset = 0;
        channel.sgain = 1;
        channel.units = "";
        channel.dec = 0;
    } else if (choices.kind == PressureChoices::bore_head) {
        name(channel, {wizard_probe::pressure, "Water Level", "WtLvl"});
        // The depth is negative and shifts the scale: at -30, a reading of 1000 millibar gives
        // 1000 * 0.0102 - 30 = -19.8 metres, counted from the ground.
        channel.soffset = choices.depth;
        channel.sgain = 0.0102;
        channel.units = "metre";
        channel.dec = static_cast<std::uint8_t>(choices.decimals);
    } else {
        struct Scale {
            double gain;
            const char* units;
        };
        // The calibrated reading is in millibar.
        static constexpr std::array<Scale, 4> scales{
            {{0.001, "bar"}, {0.1, "kPa"}, {0.01450374, "psi"}, {0.0102, "metre"}}};
        // Units count from 1, and a number outside 1 to 4 goes to the nearest end. A reading of
        // 1000 millibar shows as 1 bar, 100 kPa, 14.50374 psi or 10.2 metres.
        const Scale& scale = scales.at(std::clamp(choices.units, 1, 4) - 1);
        name(channel, {wizard_probe::pressure, "Pressure", "Press"});
        channel.soffset = 0;
        channel.sgain = scale.gain;
        channel.units = scale.units;
        channel.dec = static_cast<std::uint8_t>(choices.decimals);
    }
    channel.eq = 0;
}

// Mains pressure in metres has the same scale gain as a bore head, so the sign of the scale offset
// separates them. A bore head stored with a depth of 0 therefore reads back as mains in metres.
void read_pressure_channel(const RecordSet& set, PressureChoices& choices) {
    const Channel& channel = set.channel(1);
    const QString units = trimmed_units(channel);
    const auto units_are = [&](const char* text) { return units.compare(text, Qt::CaseInsensitive) == 0; };
    choices.decimals = channel.dec;
    if (channel.probe == wizard_probe::off) {
        choices.kind = PressureChoices::none;
    } else if (is_between(channel.sgain, 0.0101, 0.0103) && channel.soffset < 0) {
        // A negative offset on the scale of metres of water is the depth of a bore-head sensor.
        choices.kind = PressureChoices::bore_head;
        choices.depth = channel.soffset;
        if (units_are("metre"))
            choices.units = PressureChoices::metres;
    } else {
        // The depth keeps its earlier value here, and so do the units when the text is none of the
        // four.
        choices.kind = PressureChoices::mains;
        if (units_are("bar"))
            choices.units = PressureChoices::bar;
        else if (units_are("kPa"))
            choices.units = PressureChoices::kpa;
        else if (units_are("psi"))
            choices.units = PressureChoices::psi;
        else if (units_are("metre"))
            choices.units = PressureChoices::metres;
    }
}

void write_current_loop_channel(RecordSet& set, const CurrentLoopChoices& choices) {
    Channel& channel = set.channel(8);
    if (choices.enabled) {
        channel.probe = wizard_probe::current_loop;
        channel.long_name = choices.long_name.trimmed();
        channel.short_name = choices.short_name.trimmed();
        channel.units = choices.units.trimmed();
        // The shown value is the loop current times the scale gain plus the scale offset.
        channel.sgain = (choices.at_20_ma - choices.at_4_ma) / 16;
        // Uses the scale gain just set, so it must come second. For 0 at 4 mA and 100 at 20 mA the
        // gain is 100 / 16 = 6.25 and the offset 0 - 4 * 6.25 = -25, so 12 mA shows 50.
        channel.soffset = choices.at_4_ma - 4 * channel.sgain;
        channel.dec = static_cast<std::uint8_t>(std::clamp(choices.decimals, 0, most_current_loop_decimals));
    } else {
        // The scale gain and scale offset are kept, so the values at 4 and 20 mA can still be read
        // back from a disabled channel.
        name(channel, off_channel);
        channel.offset = 0;
        channel.gain = 1;
        channel.units = "";
        channel.dec = 0;
    }
    channel.eq = 0;
}

// Inverts the scale: 6.25 and -25 give 4 * 6.25 - 25 = 0 and 20 * 6.25 - 25 = 100. Any probe other
// than off counts as enabled. The result is built afresh, so nothing of the caller's earlier
// choices survives.
CurrentLoopChoices read_current_loop_channel(const RecordSet& set) {
    const Channel& channel = set.channel(8);
    return {.enabled = channel.probe != wizard_probe::off,
            .long_name = channel.long_name.text().trimmed(),
            .short_name = channel.short_name.text().trimmed(),
            .units = trimmed_units(channel),
            .at_4_ma = 4 * channel.sgain + channel.soffset,
            .at_20_ma = 20 * channel.sgain + channel.soffset,
            .decimals = channel.dec};
}

void write_pulse_channels(RecordSet& set, const VolumeChoices& choices, const KFactors& factors) {
    write_volume_channels(set, choices, WizardVariant::csuwiz1);
    // The factors must follow write_volume_channels(), which sets the scale gain of a counting
    // channel from its unit and would replace them. Channel 3 gets its factor even when it is off.
    set.channel(2).sgain = factors.first;
    set.channel(3).sgain = factors.second;
}

} // namespace varo
