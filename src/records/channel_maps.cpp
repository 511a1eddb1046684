/*
 * Derives lists and names from the channels of a record set. make_out_ch_map spreads each channel
 * into one output per logged reading, and an output's place in that list is its column in the
 * sample rows. The other free functions pick out channel numbers or build texts. TriggerNames
 * writes channel names into the shared lookup rows and stores the table when a name has changed.
 */
#include "records/channel_maps.h"

#include "platform/files.h"
#include "records/table_names.h"

namespace varo {
namespace {

struct Reading {
    std::uint8_t bit;
    const char* type;
    const char* tag;
    const char* label;
};

/// In the order in which a logger writes them.
constexpr std::array<Reading, 4> readings{{
    {mode_bit::point, "PNT", "_P", "Point:"},
    {mode_bit::average, "AVG", "_A", "Average:"},
    {mode_bit::maximum, "MAX", "_Mx", "Maximum:"},
    {mode_bit::minimum, "MIN", "_Mn", "Minimum:"},
}};

} // namespace

// The order of the loops fixes the column numbers. If channel 1 logs point and maximum and channel
// 2 logs average, outputs 1, 2 and 3 are "Ch1 ... PNT", "Ch1 ... MAX" and "Ch2 ... AVG". Changing
// the order would pair the labels with the wrong values.
OutChMap make_out_ch_map(const RecordSet& set, const Lookups& lookups) {
    OutChMap outputs;
    for (int number = 1; number <= set.channel_count(); ++number) {
        const Channel& channel = set.channel(number);
        // Once the list has value_columns entries, further readings are passed over, because a
        // sample row has no column for them.
        for (const Reading& reading : readings)
            if (channel.mode & reading.bit && outputs.size() < value_columns)
                outputs.push_back({.channel = number,
                                   .reading = reading.bit,
                                   .label = channel_title(set, number) + u' ' + reading.type,
                                   .short_tag = channel.short_name.text() + reading.tag,
                                   .units = channel.units.text(),
                                   .decimals = channel.dec,
                                   .name = channel.long_name.text() + u' ' + reading.type,
                                   .reading_type = reading.type,
                                   .short_name = channel.short_name.text() + u':' + reading.type,
                                   .probe = channel.probe,
                                   .allow_sum = lookups.find_allow_sum(channel.probe),
                                   .long_name = channel.long_name.text(),
                                   .reading_label = reading.label});
    }
    return outputs;
}

// The last name ends with a line break too; no outputs give an empty text.
QString make_list_of_logged_channels(const OutChMap& outputs) {
    QString list;
    for (const Output& output : outputs)
        list += output.name + u'\n';
    return list;
}

QString channel_title(const RecordSet& set, int channel) {
    return "Ch" + QString::number(channel) + u' ' + set.channel(channel).long_name.text();
}

std::vector<int> probed_channels(const RecordSet& set) {
    std::vector<int> numbers;
    for (int number = 1; number <= set.channel_count(); ++number)
        if (set.channel(number).probe != 0)
            numbers.push_back(number);
    return numbers;
}

// Bit 0 of a channel's event mask stands for profile A and bit 7 for H. A mask of 5, binary 101,
// puts the channel into A and C. Channel numbers rise within each profile.
ChannelEventsArray make_channel_events_array(const RecordSet& set) {
    ChannelEventsArray profiles;
    for (int number = 1; number <= set.channel_count(); ++number)
        for (std::size_t profile = 0; profile < profiles.size(); ++profile)
            if (set.channel(number).event >> profile & 1)
                profiles[profile].push_back(number);
    return profiles;
}

// The lookups and the prompter are held by reference and must outlive this object.
TriggerNames::TriggerNames(const QDir& folder, Lookups& lookups, Prompter& prompter)
    : folder_(folder), lookups_(lookups), prompter_(prompter) {}

void TriggerNames::update_con_trigger_dbf(const RecordSet& set) {
    rename([&](int channel) -> QString {
        if (channel <= set.channel_count())
            return channel_title(set, channel) + " (" + set.channel(channel).units.text() + u')';
        // Reached for channel 1 only when the set has no channels at all.
        return channel == 1 ? "Ch1" : QString("Ch %1 Not Available").arg(channel);
    });
}

void TriggerNames::set_con_trigger(const RecordSet& set) {
    rename([&](int channel) {
        return channel <= set.channel_count() ? channel_title(set, channel)
                                              : QString("Ch%1 Not Available").arg(channel);
    });
}

// Row n belongs to channel n, so row 0 is left alone, and the loop ends at max_channels or at the
// end of the table, whichever is first.
void TriggerNames::rename(const std::function<QString(int channel)>& name_of) {
    auto& rows = lookups_.con_trigger;
    bool changed = false;
    for (int channel = 1; channel <= max_channels && channel < std::ssize(rows); ++channel) {
        const QString name = name_of(channel);
        // The exchange stores the new name and returns the old one for the comparison. With |= it
        // runs for each row; a short-circuiting || would stop renaming after the first change.
        changed |= std::exchange(rows[channel].name, name) != name;
    }
    if (changed)
        attempt(prompter_, [&] { dbf::store_records(table_path(folder_, "con_trigger"), rows); });
}

} // namespace varo
