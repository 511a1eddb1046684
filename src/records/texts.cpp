/*
 * Turns the fields of a record set into texts for the user, each function working from its
 * arguments alone. Values without a known meaning, such as a type that the lookups lack or a
 * status past the table, give a text that says so instead of failing.
 */
#include "records/texts.h"

#include "codec/number_text.h"
#include "platform/clock.h"
#include "platform/prompter.h"
#include "records/lookups.h"

#include <cmath>

namespace varo {

QString logtype_to_longwords(const RecordSet& set, const Lookups& lookups) {
    const LogType* type = lookups.find_logtype(set.logtype);
    return type ? type->longname : QString("Logge Type %1 UNKNOWN?").arg(set.logtype);
}

QString logtype_to_shortname(const RecordSet& set, const Lookups& lookups) {
    const LogType* type = lookups.find_logtype(set.logtype);
    return type ? type->shortname : "UNKNOWN?";
}

QString firmware_to_text(const RecordSet& set) {
    return QString("%1.%2").arg(set.firmmajor).arg(set.firmminor);
}

QString trips_to_text(const RecordSet& set) {
    return QString::number(set.trips);
}

QString logstatus_to_text(const RecordSet& set) {
    static constexpr std::array texts{"Logger Hibernating", "Periodic Logging Stopped, Event Logging Running",
                                      "Periodic and Event Logging Running", "Periodic Logging Waiting for Start Event",
                                      "Periodic Logging Waiting for Re-Start Event"};
    return set.logstatus < texts.size() ? texts[set.logstatus] : "Status Unknown";
}

// Above an hour the text is hours, minutes and seconds with colons, so 7325 gives the parts 2, 2
// and 5. Up to an hour it is in words: 90 gives "One minute 30 seconds", 150 gives "2 minutes 30
// seconds" and 0 gives "0 seconds".
QString period_to_text(const RecordSet& set) {
    const std::uint32_t period = set.period;
    if (period > 3600)
        return num_to_str2(period / 3600) + u':' + num_to_str2(period / 60 % 60) + u':' + num_to_str2(period % 60);
    if (period == 3600)
        return "1 hour";
    if (period == 60)
        return "One minute";
    const QString minutes = period < 60 ? "" : period < 120 ? "One minute " : QString("%1 minutes ").arg(period / 60);
    return period > 60 && period % 60 == 0 ? minutes : minutes + QString("%1 seconds").arg(period % 60);
}

// Each unit takes its whole part and leaves the remainder to the next: 7325 gives 2hrs, leaves
// 125, gives 2min and leaves 5sec. A unit is used only when the value exceeds its length, so 60
// stays "60sec". Zero gives an empty text.
QString secs_to_text(double seconds) {
    QStringList parts;
    for (const auto& [length, unit] : {std::pair{31536000, "years"}, {86400, "days"}, {3600, "hrs"}, {60, "min"}})
        if (seconds > length) {
            parts << fixed_text(std::trunc(seconds / length), 0) + unit;
            seconds = std::fmod(seconds, length);
        }
    if (seconds != 0)
        parts << fixed_text(std::trunc(seconds), 0) + "sec";
    return parts.join(" : ");
}

QString event_map_to_text(std::uint16_t event_map) {
    QStringList numbers;
    // The upper byte comes first, so events 9 to 16 stand before 1 to 8: a map of 0x0101 gives
    // "Event 9,1 Active".
    for (int place = 0; place < 16; ++place)
        if (const int bit = (place + 8) % 16; event_map >> bit & 1)
            numbers << QString::number(bit + 1);
    return numbers.isEmpty() ? "No Active Events" : "Event " + numbers.join(u',') + " Active";
}

QString make_datafile_name(const RecordSet& set, const Lookups& lookups) {
    const QString location = set.location.text();
    if (set.is_location()) {
        QString user = set.user.text();
        // Every character that is no letter or digit becomes an underscore, so "Bay 4/B" gives
        // "Bay_4_B". The location goes in as it is.
        std::ranges::replace_if(
            user, [](QChar character) { return !character.isLetterOrNumber(); }, u'_');
        return "Location_" + location + u'_' + user;
    }
    return logtype_to_shortname(set, lookups) + "_SN" + set.serialnum.text() + "_Trip" + trips_to_text(set) +
           (location.isEmpty() ? "" : u'_' + location);
}

void mb1(Prompter& prompter, const QString& text) {
    prompter.tell({text, "Debug", Icon::information, 1s});
}

void still_under_development(Prompter& prompter) {
    prompter.tell({"This FUNCTION is still under development", "No Can Do", Icon::information});
}

} // namespace varo
