// Joining the trips of one location into one dataset with one list of columns.
#pragma once

#include "records/channel_maps.h"
#include "records/datasets/dataset.h"

namespace varo {

struct JoinMember {
    RecordSet set;
    /// Null when its table file is missing.
    SharedDataset rows;
};

struct JoinedLocation {
    RecordSet set;
    Dataset rows;
    /// The outputs for which there was no channel left.
    QStringList left_out;
};

/// `name` is the location in capitals; there is at least one member. No sample is taken twice, although an opened
/// copy of a trip or an archived location dataset may hold it again.
JoinedLocation join_location(const QString& name, std::vector<JoinMember> members, const Lookups& lookups);

} // namespace varo
