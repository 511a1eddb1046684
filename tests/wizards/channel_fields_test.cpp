/*
 * Checks how a wizard's choices turn into logger channels and how stored channels turn back into
 * choices. Each test starts from logger_trip(), writes or alters channels, and compares them with
 * a table or reads them back. Channel 1 takes the pressure, 2 to 4 the volumes, 5 to 7 the flows
 * and 8 the current loop. The way back loses something where a choice leaves no trace in the
 * channels, and the expected values show what is then read. The variant passed along decides
 * whether the flow channels take part.
 */
#include "support/printers.h"
#include "support/workbench.h"
#include "wizards/channel_fields.h"

namespace varo {
namespace {

using enum WizardVariant;

// The tables fill this by position, so the order of the members must match their rows.
struct Expected {
    int channel;
    int probe;
    QString long_name;
    QString short_name;
    double gain;
    QString units;
    int dec;
};

void expect_channel(const RecordSet& set, const Expected& expected, const QString& where) {
    const Channel& channel = set.channel(expected.channel);
    // The small integers are widened to int, so that a failure prints them as numbers and not as
    // characters. Scale gain, offsets and eq are not compared here; the tests look at those
    // themselves.
    EXPECT_EQ(std::tuple(int(channel.probe), channel.long_name.text(), channel.short_name.text(), channel.gain,
                         channel.units.text(), int(channel.dec)),
              std::tuple(expected.probe, expected.long_name, expected.short_name, expected.gain, expected.units,
                         expected.dec))
        << where << ", channel " << expected.channel;
}

TEST(VolumeChannels, EachArrangementHasItsProbesNamesGainsUnitsAndDecimals) {
    using V = VolumeChoices;
    // A volume's gain comes from the boxes, a flow's only from the period: 60 for a minute and
    // 3600 for an hour, even where the volume's gain is 2.5 or 5. Flow decimals are not always
    // those of the volume: with seconds, 4 become 6 and 0 become 2, while with hours 2 stay 2.
    // Channels that an arrangement does not use must be reset to "None" with gain 1, not left as
    // they were.
    const std::tuple<V, std::vector<Expected>> cases[]{
        {{V::dual, V::high_and_low, 2.5, 0.5, V::cubic_metre, 1, V::minute},
         {{2, 26, "High Volume", "HVol", 2.5, "m³", 1},
          {3, 26, "Low Volume", "LVol", 0.5, "m³", 1},
          {4, 26, "Combined Volume", "ComVol", 1, "m³", 1},
          {5, 32, "High Flow", "HFlow", 60, "m³/Mn", 3},
          {7, 32, "Combined Flow", "CFlow", 60, "m³/Mn", 3}}},
        // The reverse channel counts with the first box, whatever the second holds.
        {{V::pulse_pulse, V::high_and_low, 10, 99, V::litre, 4, V::second},
         {{2, 27, "Forward Volume", "FwdVol", 10, "Lt", 4},
          {3, 27, "Reverse Volume", "RevVol", 10, "Lt", 4},
          {6, 32, "Reverse Flow", "RFlow", 1, "Lt/Sc", 6}}},
        {{V::pulse_line, V::high_and_low, 5, 99, V::litre, 2, V::minute},
         {{3, 28, "Reverse Volume", "RevVol", 5, "Lt", 2}, {7, 32, "Combined Flow", "CFlow", 60, "Lt/Mn", 2}}},
        {{V::single_with_tamper, V::high_and_low, 2, 3, V::litre, 2, V::hour},
         {{2, 26, "Volume", "Vol", 2, "Lt", 2},
          {3, 29, "Tamper", "Tamp", 1, "", 0},
          {4, 0, "None", "None", 1, "", 0},
          {5, 32, "Flow", "Flow", 3600, "Lt/Hr", 2},
          {6, 0, "None", "None", 1, "", 0}}},
        {{V::dual, V::independent, 1, 2, V::cubic_metre, 3, V::hour},
         {{3, 26, "Volume 2", "Vol2", 2, "m³", 3},
          {4, 0, "None", "None", 1, "", 0},
          {5, 32, "Flow 1", "Flow1", 3600, "m³/Hr", 3},
          {7, 0, "None", "None", 1, "", 0}}},
        {{V::dual, V::combined_total, 1, 2, V::litre, 0, V::second},
         {{2, 26, "Volume 1", "Vol1", 1, "Lt", 0}, {7, 32, "Combined Flow", "CFlow", 1, "Lt/Sc", 2}}},
    };
    for (const auto& [choices, channels] : cases) {
        RecordSet set = logger_trip();
        write_volume_channels(set, choices, csuwiz3);
        for (const Expected& expected : channels)
            expect_channel(set, expected, QString("arrangement %1").arg(choices.arrangement));
        // Covers the channels that the rows above leave out, too.
        for (int channel = 2; channel <= 7; ++channel)
            EXPECT_EQ(set.channel(channel).eq, 0);
        // Holds for cubic metres as well, where the scale of 0.001 belongs to the volume channels.
        EXPECT_EQ(set.channel(5).sgain, 1) << "flow rates are never scaled";
    }
}

TEST(VolumeChannels, TheSmallerWizardWritesTheSameFirstThreeAndLeavesTheRest) {
    for (int arrangement = 1; arrangement <= 6; ++arrangement) {
        const VolumeChoices choices{.arrangement = arrangement, .dual_meter = 3, .first_litres = 4, .units = 2};
        RecordSet large = logger_trip();
        // Copied before anything is written, so both sets start out equal.
        RecordSet small = large;
        write_volume_channels(large, choices, csuwiz3);
        write_volume_channels(small, choices, csuwiz1);
        // Up to channel 4 the two wizards must agree; from 5 to 8 the smaller one must leave what
        // the trip had.
        for (int channel = 1; channel <= 8; ++channel)
            EXPECT_EQ(small.channel(channel), channel <= 4 ? large.channel(channel) : logger_trip().channel(channel))
                << "arrangement " << arrangement << ", channel " << channel;
    }
}

TEST(VolumeChannels, NoFlowProbesKeepTheOldScaleAndReadBackItsUnits) {
    RecordSet set = logger_trip();
    // Leaves a scale gain of 0.001 on channel 2, for the next call to keep. That call clears the
    // probe and the unit text but not the scale.
    write_volume_channels(set, {.units = VolumeChoices::cubic_metre}, csuwiz3);
    write_volume_channels(set, {.arrangement = VolumeChoices::none, .units = VolumeChoices::litre}, csuwiz3);
    EXPECT_EQ(std::tuple(set.channel(2).probe, set.channel(2).sgain, set.channel(2).units.text()),
              std::tuple(0, 0.001, ""));
    VolumeChoices shown;
    // Litres were chosen last, yet the kept 0.001 reads as cubic metres. The 6 is the arrangement
    // without probes, the 2 cubic metres.
    read_volume_channels(set, shown, csuwiz3);
    EXPECT_EQ(std::tuple(shown.arrangement, shown.units), std::tuple(6, 2));
}

TEST(VolumeChannels, AStoredSetUpReadsBackAsTheTableSays) {
    using V = VolumeChoices;
    // Builds a stored set by hand, with the probes on channels 2 to 4. The gains 7 and 0.25
    // differ, so the result shows which channel each volume was read from.
    const auto with = [](std::array<int, 3> probes, double gain2 = 7, double sgain2 = 1, const char* long2 = "",
                         const char* long3 = "") {
        RecordSet set = logger_trip();
        for (int index = 0; index < 3; ++index)
            set.channel(2 + index).probe = static_cast<std::uint8_t>(probes[index]);
        set.channel(2).gain = gain2;
        set.channel(3).gain = 0.25;
        set.channel(2).sgain = sgain2;
        set.channel(2).long_name = long2;
        set.channel(3).long_name = long3;
        set.channel(2).dec = 3;
        return set;
    };
    // Probe 26 on channels 2 and 3 makes a dual set. Channel 4 then decides: 0 means independent,
    // and otherwise the name of channel 3 does, where "Volume 2" counts as the combined total
    // despite its trailing blanks and "Low Volume" as high and low. The first row, 26, 29, 26, is
    // not the 26, 29, 0 that the tamper arrangement writes: it reads as single with first_litres
    // 1, not the stored 7, though the decimals are still taken. A scale gain of 0.001 gives cubic
    // metres.
    const std::tuple<RecordSet, V> cases[]{
        {with({26, 29, 26}), {.arrangement = V::single, .first_litres = 1, .decimals = 3}},
        {with({26, 0, 0}, 7, 0.001), {.first_litres = 7, .units = V::cubic_metre, .decimals = 3}},
        {with({26, 26, 26}, 7, 1.05, "Volume 1", "Volume 2  "),
         {V::dual, V::combined_total, 7, 0.25, V::litre, 3, V::second}},
        {with({26, 26, 26}, 7, 1, "Volume 1", "Low Volume"), {V::dual, V::high_and_low, 7, 0.25, V::litre, 3}},
        {with({26, 26, 0}), {V::dual, V::independent, 7, 0.25, V::litre, 3}},
        {with({28, 28, 28}, 7, 2.5), {.arrangement = V::pulse_line, .first_litres = 7, .decimals = 3}},
        {with({0, 0, 0}, 7, 0.001), {.arrangement = V::none, .units = V::cubic_metre, .decimals = 3}},
    };
    for (const auto& [set, expected] : cases) {
        VolumeChoices shown;
        read_volume_channels(set, shown, csuwiz1);
        EXPECT_EQ(shown, expected) << "probes " << int(set.channel(2).probe) << int(set.channel(3).probe)
                                   << int(set.channel(4).probe);
    }
    // The flow period comes from the gain of channel 5, where 60 means a minute. The smaller
    // wizard does not read that channel and shows seconds.
    RecordSet minutes = logger_trip();
    minutes.channel(5).gain = 60;
    VolumeChoices shown;
    read_volume_channels(minutes, shown, csuwiz3);
    EXPECT_EQ(shown.flow_period, V::minute);
    // Emptied within the call, so that the minute from the read before cannot pass for a result of
    // this one.
    read_volume_channels(minutes, shown = {}, csuwiz1);
    EXPECT_EQ(shown.flow_period, V::second);
}

TEST(PressureChannel, EachKindAndUnitHasItsScale) {
    using P = PressureChoices;
    // The mains scale gains are one step told in four units: 0.001 bar is 0.1 kPa, 0.01450374 psi
    // or about 0.0102 metres of water. A bore head is written in metres even when bar was chosen,
    // with its depth as the scale offset. The depth of -5 in the mains and none rows must not be
    // written.
    const std::tuple<P, int, QString, double, double, QString> cases[]{
        {{P::mains, P::bar, 0, 2}, 15, "Pressure", 0, 0.001, "bar"},
        {{P::mains, P::kpa, 0, 1}, 15, "Pressure", 0, 0.1, "kPa"},
        {{P::mains, P::psi, 0, 0}, 15, "Pressure", 0, 0.01450374, "psi"},
        {{P::mains, P::metres, -5, 3}, 15, "Pressure", 0, 0.0102, "metre"},
        {{P::bore_head, P::bar, -60.5, 2}, 15, "Water Level", -60.5, 0.0102, "metre"},
        {{P::none, P::bar, -5, 2}, 0, "None", 0, 1, ""},
    };
    for (const auto& [choices, probe, long_name, soffset, sgain, units] : cases) {
        RecordSet set = logger_trip();
        // Values unlike the defaults, to show that writing the pressure leaves offset and gain
        // alone, even when the probe is switched off.
        set.channel(1).offset = 12;
        set.channel(1).gain = 1.5;
        write_pressure_channel(set, choices);
        const Channel& channel = set.channel(1);
        EXPECT_EQ(std::tuple(int(channel.probe), channel.long_name.text(), channel.soffset, channel.sgain,
                             channel.units.text(), int(channel.dec), channel.offset, channel.gain),
                  std::tuple(probe, long_name, soffset, sgain, units, choices.kind == P::none ? 0 : choices.decimals,
                             12.0, 1.5))
            << "kind " << choices.kind << " units " << choices.units;

        PressureChoices shown;
        read_pressure_channel(set, shown);
        // Starts from what was sent and takes away what the channel cannot tell: the chosen unit
        // of a bore head, and the depth of anything else.
        PressureChoices expected = choices;
        if (choices.kind == P::bore_head)
            expected.units = P::metres;
        if (choices.kind != P::bore_head)
            expected.depth = 0;
        // Has to come last, as it replaces the whole value: without a probe, the units and
        // decimals are lost too.
        if (choices.kind == P::none)
            expected = {.kind = P::none};
        EXPECT_EQ(shown, expected) << "kind " << choices.kind << " units " << choices.units;
    }
}

TEST(PressureChannel, OnlyANegativeDepthMarksABoreHeadAndUnitsAreReadWhateverTheirCase) {
    using P = PressureChoices;
    // A bore head of depth 0 or 12 reads back as mains in metres with depth 0. " KPA " is still
    // found despite its blanks and capitals, and "mbar", which is none of the known units, gives
    // bar.
    const std::tuple<P, QString, P> cases[]{
        {{P::bore_head, P::bar, 0, 1}, "", {P::mains, P::metres, 0, 1}},
        {{P::bore_head, P::bar, 12, 1}, "", {P::mains, P::metres, 0, 1}},
        {{P::mains, P::kpa, 0, 0}, " KPA ", {P::mains, P::kpa, 0, 0}},
        {{P::mains, P::psi, 0, 0}, "mbar", {P::mains, P::bar, 0, 0}},
    };
    for (const auto& [sent, stored_units, shown_expected] : cases) {
        RecordSet set = logger_trip();
        write_pressure_channel(set, sent);
        // Only the text is replaced; the scale gain stays that of the units sent. As "mbar" over a
        // psi scale reads as bar, the scale does not decide the units.
        if (!stored_units.isEmpty())
            set.channel(1).units = stored_units;
        PressureChoices shown;
        read_pressure_channel(set, shown);
        EXPECT_EQ(shown, shown_expected) << "units " << set.channel(1).units.text();
    }
}

TEST(CurrentLoopChannel, TheTwoValuesComeBackAndOffKeepsTheScale) {
    // The scale gain is the rise over the 16 mA between the two points: (75 - -5) / 16 = 5 and (0
    // - 100) / 16 = -6.25. Equal values give 0, and must still read back without harm.
    const std::tuple<double, double, double> cases[]{{-5, 75, 5}, {20, 20, 0}, {100, 0, -6.25}};
    for (const auto& [at_4, at_20, gain] : cases) {
        RecordSet set = logger_trip();
        // The long name is trimmed first and then cut to 16 characters, giving "Tank Level North".
        // Cut first, the leading blank would have cost it the h.
        const CurrentLoopChoices sent{true, " Tank Level Northern ", "Tank", "m", at_4, at_20, 3};
        write_current_loop_channel(set, sent);
        EXPECT_EQ(std::tuple(int(set.channel(8).probe), set.channel(8).sgain), std::tuple(12, gain));
        const CurrentLoopChoices shown = read_current_loop_channel(set);
        EXPECT_EQ(shown, (CurrentLoopChoices{true, "Tank Level North", "Tank", "m", at_4, at_20, 3}));

        // Switching the loop off must reset this offset to 0, and the name sent along with it must
        // give way to "None".
        set.channel(8).offset = 3;
        write_current_loop_channel(set, {.enabled = false, .long_name = "ignored"});
        const Channel& off = set.channel(8);
        EXPECT_EQ(std::tuple(int(off.probe), off.long_name.text(), off.offset, off.gain, off.units.text(), off.dec),
                  std::tuple(0, "None", 0.0, 1.0, "", 0));
        // The two values come back although the probe is off, because they are read from the
        // scale, which was not reset.
        const CurrentLoopChoices after = read_current_loop_channel(set);
        EXPECT_EQ(std::tuple(after.enabled, after.at_4_ma, after.at_20_ma), std::tuple(false, at_4, at_20));
    }
}

TEST(PulseChannels, TheKFactorsAreTheScaleGainsOfTheFirstTwoChannels) {
    using V = VolumeChoices;
    // Both factors are written whatever the arrangement, even on a channel without a probe: a
    // single meter still puts 2.5 on channel 3, whose units stay empty. Channel 4 gets its own
    // 0.001 when it holds a combined volume in cubic metres, and otherwise keeps what it had.
    const std::tuple<V, KFactors, std::array<double, 3>, std::array<QString, 3>> cases[]{
        {{.arrangement = V::single, .units = V::cubic_metre}, {1, 2.5}, {1, 2.5, 7}, {"m³", "", ""}},
        {{.arrangement = V::dual, .dual_meter = V::high_and_low, .units = V::cubic_metre},
         {0.5, 0.25},
         {0.5, 0.25, 0.001},
         {"m³", "m³", "m³"}},
        {{.arrangement = V::none}, {3, 4}, {3, 4, 7}, {"", "", ""}},
    };
    for (const auto& [choices, factors, sgains, units] : cases) {
        RecordSet set = logger_trip();
        // A marker: where the 7 is still there afterwards, channel 4's scale gain was not written.
        set.channel(4).sgain = 7;
        write_pulse_channels(set, choices, factors);
        EXPECT_EQ((std::array{set.channel(2).sgain, set.channel(3).sgain, set.channel(4).sgain}), sgains);
        EXPECT_EQ((std::array{set.channel(2).units.text(), set.channel(3).units.text(), set.channel(4).units.text()}),
                  units);
        // Only the volume channels may change; the first flow channel stays as the trip had it.
        EXPECT_EQ(set.channel(5), logger_trip().channel(5));
    }
    // The units are read back from the first scale gain, and an odd one leaves the default.
    for (const double factor : {1.05, 2.5}) {
        RecordSet set = logger_trip();
        write_pulse_channels(set, {.units = V::cubic_metre}, {factor, 1});
        // Cubic metres were sent, but the factor now stands where the units are read from. Neither
        // 1.05 nor 2.5 is the 0.001 that means cubic metres, so litres must be shown.
        VolumeChoices shown{.units = V::litre};
        read_volume_channels(set, shown, csuwiz1);
        EXPECT_EQ(shown.units, V::litre) << factor;
    }
}

} // namespace
} // namespace varo
