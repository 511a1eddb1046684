// What becomes of a memory image once every packet is in: decoded, stored, saved and joined to its location.
#pragma once

#include "records/locations/locations.h"

namespace varo {

/// What the status line says of a download that ends without storing what it read, unless it says more.
constexpr const char* not_stored_text = "Download Terminated - The samples have NOT been stored";

struct DownloadedMemory {
    /// The logger's record set, with the status that the download went by.
    RecordSet set;
    /// The rows that an update adds to; none for a full download.
    Dataset earlier_rows;
    /// The address at which the image begins.
    std::uint32_t dlstart = 0;
    /// Whether all that lies before that address is in `earlier_rows`.
    bool leaves_no_gap = true;
    /// Takes every record up to the first of an earlier trip, whatever the logger's sample count and pointer say.
    bool ignore_tot_sams = false;
};

class DownloadStore {
public:
    DownloadStore(RecordSets& record_sets, Datasets& datasets, DatasetView& view, SavedDatasets& saved,
                  Locations& locations, const Lookups& lookups, StatusLine& status, Prompter& prompter);

    /// The rows of the record set's own table. A damaged table is set aside with a message and counts as empty, since
    /// the logger still holds its samples. Nothing, after a message, when the table cannot be read.
    std::optional<Dataset> stored_rows(const RecordSet& set);

    /// False when the samples could not be stored: the user has been told, and the earlier dataset stays.
    bool store(QByteArrayView image, DownloadedMemory memory);

private:
    RecordSets& record_sets_;
    Datasets& datasets_;
    DatasetView& view_;
    SavedDatasets& saved_;
    Locations& locations_;
    const Lookups& lookups_;
    StatusLine& status_;
    Prompter& prompter_;
};

} // namespace varo
