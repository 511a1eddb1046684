// What follows from a record set's channels: its logged outputs, its event profiles and the names of its triggers.
// The maps are made when they are needed, so none can be out of date. A row of the input map is the Channel itself.
#pragma once

#include "codec/sample_record.h"
#include "records/lookups.h"

namespace varo {

class Prompter;

/// One logged output: a channel and one of its readings. Output k fills the dataset column `ch` + k of sample rows.
/// The comments give the columns of `out_ch_map`.
struct Output {
    int channel = 0;
    /// One of the reading bits of mode_bit.
    std::uint8_t reading = 0;

    QString label;          ///< 1: "Ch1 Pressure PNT"
    QString short_tag;      ///< 2: "Press_P"
    QString units;          ///< 3
    int decimals = 0;       ///< 4
    QString name;           ///< 5: "Pressure PNT", which identifies the output across datasets
    QString reading_type;   ///< 6: "PNT"
    QString short_name;     ///< 7: "Press:PNT"
    int probe = 0;          ///< 8
    bool allow_sum = false; ///< 9
    QString long_name;      ///< 10: "Pressure"
    QString reading_label;  ///< 11: "Point:"
};

using OutChMap = std::vector<Output>;

/// By channel, and within one point, average, maximum, minimum. It ends where a dataset's columns end.
OutChMap make_out_ch_map(const RecordSet& set, const Lookups& lookups);

/// The names of the outputs, each on a line.
QString make_list_of_logged_channels(const OutChMap& outputs);

/// The dataset column that holds an output's value on a row of that type. An event-profile row holds channel n in
/// column n; every other row holds output k in column k.
inline int column_of(const OutChMap& outputs, int output_number, SampleType type) {
    return type == SampleType::event_profile ? outputs[output_number - 1].channel : output_number;
}

/// "Ch1 Pressure": the first column of `in_ch_map`.
QString channel_title(const RecordSet& set, int channel);

/// The numbers of the channels that have a probe, which are those of a real-time reply.
std::vector<int> probed_channels(const RecordSet& set);

/// For each of the event profiles A to H, the numbers of its channels.
using ChannelEventsArray = std::array<std::vector<int>, 8>;
ChannelEventsArray make_channel_events_array(const RecordSet& set);

/// Names the channel rows of `con_trigger` after a logger's channels, and stores the table.
class TriggerNames {
public:
    TriggerNames(const QDir& folder, Lookups& lookups, Prompter& prompter);

    /// With the channels' units.
    void update_con_trigger_dbf(const RecordSet& set);
    /// Without them.
    void set_con_trigger(const RecordSet& set);

private:
    void rename(const std::function<QString(int channel)>& name_of);

    QDir folder_;
    Lookups& lookups_;
    Prompter& prompter_;
};

} // namespace varo
