// The 16 trigger conditions and 16 events inside a record set's `conditions` and `eventmap`.
#pragma once

#include "records/record_set.h"

namespace varo {

struct Condition {
    static constexpr std::uint8_t less_than = 1;
    static constexpr std::uint8_t greater_than = 2;

    /// A code of `con_trigger`: the channel's number, or 0 for none.
    std::uint8_t trigger = 0;
    std::uint8_t comparison = 0;
    double threshold = 0;
};

struct LoggerEvent {
    /// A code of `event_type`; 0 for none.
    std::uint8_t type = 0;
    /// Bit n: condition n + 1 triggers the event.
    std::uint16_t conditions = 0;
};

using ConditionList = std::array<Condition, 16>;
using EventList = std::array<LoggerEvent, 16>;

ConditionList conditions_of(const RecordSet& set);
EventList events_of(const RecordSet& set);
void set_conditions(RecordSet& set, const ConditionList& conditions);
void set_events(RecordSet& set, const EventList& events);

/// Whether some condition watches that channel.
bool is_ch_in_events(const RecordSet& set, int channel);
/// Whether any event is set up.
bool check_for_events(const RecordSet& set);

} // namespace varo
