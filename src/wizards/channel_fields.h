// What the wizards' choices make of the channel fields, and what they read back from them. No widgets here: a page
// reads its controls into a Choices, and shows the Choices that a stored set-up gives.
#pragma once

#include "records/record_set.h"

namespace varo {

/// The two forms of the pressure-and-flow wizard. The second also sets up the flow-rate and current-loop channels.
enum class WizardVariant { csuwiz1, csuwiz3 };

/// The probe numbers that the wizards write.
namespace wizard_probe {
constexpr std::uint8_t off = 0;
constexpr std::uint8_t current_loop = 12;
constexpr std::uint8_t pressure = 15;
constexpr std::uint8_t pulse_volume = 26;
constexpr std::uint8_t pulse_pulse = 27;
constexpr std::uint8_t pulse_line = 28;
constexpr std::uint8_t tamper = 29;
constexpr std::uint8_t flow_rate = 32;
} // namespace wizard_probe

/// The volume page: the water meters on channels 2 to 4, and the flow-rate channels 5 to 7 that follow them.
struct VolumeChoices {
    enum Arrangement { single = 1, single_with_tamper, dual, pulse_pulse, pulse_line, none };
    enum DualMeter { high_and_low = 1, independent, combined_total };
    enum Units { litre = 1, cubic_metre };
    enum FlowPeriod { second = 1, minute, hour };

    int arrangement = single;
    int dual_meter = high_and_low;
    double first_litres = 1;
    double second_litres = 1;
    int units = litre;
    int decimals = 0;
    int flow_period = second;

    friend bool operator==(const VolumeChoices&, const VolumeChoices&) = default;
};

/// Channels 2 to 4, and in csuwiz3 also 5 to 7.
void write_volume_channels(RecordSet& set, const VolumeChoices& choices, WizardVariant variant);
/// Changes only what the stored set-up says; the rest of `choices` stays as it was.
void read_volume_channels(const RecordSet& set, VolumeChoices& choices, WizardVariant variant);

/// The pressure page: channel 1.
struct PressureChoices {
    enum Kind { mains = 1, bore_head, none };
    enum Units { bar = 1, kpa, psi, metres };

    int kind = mains;
    int units = bar;
    /// The sensor's depth below ground, as a negative number of metres.
    double depth = 0;
    int decimals = 0;

    friend bool operator==(const PressureChoices&, const PressureChoices&) = default;
};

void write_pressure_channel(RecordSet& set, const PressureChoices& choices);
void read_pressure_channel(const RecordSet& set, PressureChoices& choices);

/// The current-loop page: channel 8, given by the values that 4 mA and 20 mA stand for.
struct CurrentLoopChoices {
    bool enabled = false;
    QString long_name;
    QString short_name;
    QString units;
    double at_4_ma = 0;
    double at_20_ma = 0;
    int decimals = 0;

    friend bool operator==(const CurrentLoopChoices&, const CurrentLoopChoices&) = default;
};

/// The decimals travel in one byte.
constexpr int most_current_loop_decimals = 255;

void write_current_loop_channel(RecordSet& set, const CurrentLoopChoices& choices);
CurrentLoopChoices read_current_loop_channel(const RecordSet& set);

/// The two K factors of the volume and flow channels wizard: the scale gains of channels 2 and 3.
struct KFactors {
    double first = 1;
    double second = 1;
};

/// The volume page as csuwiz1 writes it, then the K factors over the scale gains of channels 2 and 3.
void write_pulse_channels(RecordSet& set, const VolumeChoices& choices, const KFactors& factors);

} // namespace varo
