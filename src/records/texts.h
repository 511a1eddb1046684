// The texts in which record sets are shown to the user, and two small boxes that many windows use.
#pragma once

#include "records/record_set.h"

namespace varo {

struct Lookups;
class Prompter;

QString logtype_to_longwords(const RecordSet& set, const Lookups& lookups);
QString logtype_to_shortname(const RecordSet& set, const Lookups& lookups);
QString firmware_to_text(const RecordSet& set);
QString trips_to_text(const RecordSet& set);
QString logstatus_to_text(const RecordSet& set);
QString period_to_text(const RecordSet& set);

/// As in "1days : 1hrs : 1min : 1sec".
QString secs_to_text(double seconds);

/// Bit n of the map is event n + 1.
QString event_map_to_text(std::uint16_t event_map);

/// The name of a logger trip's dataset, or that of a location dataset's saved file.
QString make_datafile_name(const RecordSet& set, const Lookups& lookups);

/// A "Debug" box that closes itself after a second.
void mb1(Prompter& prompter, const QString& text);
void still_under_development(Prompter& prompter);

} // namespace varo
