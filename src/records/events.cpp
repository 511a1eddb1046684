#include "records/events.h"

#include "codec/bytes.h"

namespace varo {

ConditionList conditions_of(const RecordSet& set) {
    ConditionList conditions;
    const QByteArrayView bytes = set.conditions.bytes();
    for (int at = 0; Condition & condition : conditions) {
        condition = {byte_at(bytes, at), byte_at(bytes, at + 1), getfloat(str4toint(bytes, at + 2))};
        at += 6;
    }
    return conditions;
}

EventList events_of(const RecordSet& set) {
    EventList events;
    for (int at = 0; LoggerEvent & event : events) {
        event = {byte_at(set.eventmap.bytes(), at), str2toint(set.eventmap.bytes(), at + 2)};
        at += 4;
    }
    return events;
}

void set_conditions(RecordSet& set, const ConditionList& conditions) {
    QByteArray bytes;
    for (const Condition& condition : conditions)
        bytes +=
            one_byte(condition.trigger) + one_byte(condition.comparison) + IntToStr4(makefloat(condition.threshold));
    set.conditions = Text<96>::of_bytes(bytes);
}

void set_events(RecordSet& set, const EventList& events) {
    QByteArray bytes;
    for (const LoggerEvent& event : events)
        bytes += one_byte(event.type) + one_byte(0) + IntToStr2(event.conditions);
    set.eventmap = Text<64>::of_bytes(bytes);
}

bool is_ch_in_events(const RecordSet& set, int channel) {
    return std::ranges::count(conditions_of(set), channel, &Condition::trigger) > 0;
}

bool check_for_events(const RecordSet& set) {
    return std::ranges::any_of(events_of(set), &LoggerEvent::type);
}

} // namespace varo
