// From an image of a logger's memory to the rows of a dataset.
#pragma once

#include "records/channel_maps.h"
#include "records/datasets/dataset.h"

namespace varo {

class StatusLine;

SampleRow decode_record(SampleRecord record, const ChannelEventsArray& profiles);

struct DecodeLimits {
    /// Records with a higher number are passed over.
    std::uint32_t highest_number = std::numeric_limits<std::uint32_t>::max();
    /// Records that begin here in the image or later are passed over.
    qsizetype end = std::numeric_limits<qsizetype>::max();
    /// For an image read from the start of the memory without a pointer to go by. A trip is written from the start
    /// over the records of earlier trips, so the first record dated before the first one of the image is beyond the
    /// end of its data, and so is all that follows.
    bool ends_at_an_earlier_trip = false;
};

struct Decoded {
    qsizetype markers = 0;
    qsizetype rows_added = 0;
    /// Where in the image the last intact record ends.
    qsizetype end_of_records = 0;
};

/// Appends a row for each intact record, and tells its progress on the status line.
Decoded get_raw_sample(QByteArrayView image, const RecordSet& set, DecodeLimits limits, Dataset& rows,
                       StatusLine& status);

/// In order of sample number, and of rows that agree in number, type and time only the first.
Dataset remove_dups(Dataset rows);

/// Says on the status line how many numbers are missing or repeated. The rows are in order of sample number.
void check_dataset(const Dataset& rows, StatusLine& status);

} // namespace varo
