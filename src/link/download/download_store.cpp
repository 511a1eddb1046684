/*
 * Carries a finished download into the tables. stored_rows supplies the rows an update adds to;
 * store decodes the image onto them, removes copies, marks in the last row where the next update
 * starts, and writes the table. Only after that succeeds do the saved copy, the location, the
 * active mark and the view follow.
 */
#include "link/download/download_store.h"

#include "link/download/decoder.h"
#include "platform/files.h"
#include "platform/prompter.h"
#include "records/datasets/dataset_file.h"
#include "records/status_line.h"
#include "records/texts.h"

namespace varo {
namespace {

// The end is an offset in the image, not an address: pointer 5000 and start 3000 give 2000. When
// the pointer is ignored, the sample count is not applied either.
DecodeLimits limits_of(const DownloadedMemory& memory) {
    // Beyond the pointer lie the records of earlier trips, and those logged since the status was read.
    return memory.ignore_tot_sams
               ? DecodeLimits{.ends_at_an_earlier_trip = true}
               : DecodeLimits{memory.set.totsamples, qsizetype{memory.set.mem_point} - memory.dlstart};
}

/// Where the next update starts: never beyond a sample that has not been read.
std::uint32_t next_start(const DownloadedMemory& memory, QByteArrayView image, const Decoded& decoded) {
    // Samples before dlstart may be absent from the rows, so the next update reads from address 0
    // and remove_dups drops the copies.
    if (!memory.leaves_no_gap)
        return 0;
    // Short of the pointer, a record cut by the end of the image must be read again whole: start
    // 3000 with intact records up to offset 1000 gives 4000.
    const bool reached_pointer = memory.dlstart + image.size() >= memory.set.mem_point;
    return reached_pointer ? memory.set.mem_point : memory.dlstart + decoded.end_of_records;
}

} // namespace

DownloadStore::DownloadStore(RecordSets& record_sets, Datasets& datasets, DatasetView& view, SavedDatasets& saved,
                             Locations& locations, const Lookups& lookups, StatusLine& status, Prompter& prompter)
    : record_sets_(record_sets), datasets_(datasets), view_(view), saved_(saved), locations_(locations),
      lookups_(lookups), status_(status), prompter_(prompter) {}

std::optional<Dataset> DownloadStore::stored_rows(const RecordSet& set) {
    Dataset rows;
    const auto read = [&] {
        try {
            rows = read_dataset(datasets_.path_of(set));
        } catch (const FileError& error) {
            // Only damage is handled here, leaving the rows empty so that an update starts from
            // address 0; other errors go on to attempt.
            if (error.kind() != FileError::Kind::damaged)
                throw;
            const QString kept = QFileInfo(set_aside(datasets_.path_of(set))).fileName();
            prompter_.tell(
                {error.message() + ".\nIt has been kept as " + kept + ".\n\nAll data will be downloaded again.",
                 "Dataset File Damaged", Icon::warning});
        }
    };
    if (datasets_.has_table(set) && !attempt(prompter_, read))
        return std::nullopt;
    return rows;
}

bool DownloadStore::store(QByteArrayView image, DownloadedMemory memory) {
    RecordSet& set = memory.set;
    status_.disp_line("Processing Data - Please Wait");
    const Decoded decoded = get_raw_sample(image, set, limits_of(memory), memory.earlier_rows, status_);
    if (decoded.markers == 0) {
        status_.disp_line("No new samples found");
        return true;
    }
    attempt(prompter_, [&] { replace_file(datasets_.folder().filePath("raw.log"), image); });
    if (decoded.rows_added == 0) {
        status_.disp_line("No good samples found - The Dataset has not been changed");
        return false;
    }
    status_.disp_line("Processing Finished...");
    const auto rows = std::make_shared<Dataset>(remove_dups(std::move(memory.earlier_rows)));
    // Download::update reads this address back from the last row, so it must be set after
    // remove_dups has settled which row is last.
    rows->set_timediff(rows->size() - 1, next_start(memory, image, decoded));
    check_dataset(*rows, status_);

    set.descript = make_datafile_name(set, lookups_);
    if (!attempt(prompter_, [&] { write_dataset(datasets_.path_of(set), *rows); }) ||
        !record_sets_.update(set.sync, [&](RecordSet& stored) { stored.descript = set.descript; })) {
        status_.disp_line(not_stored_text);
        return false;
    }
    saved_.save_dataset(set, *rows);
    locations_.update_a_location_dataset(set);
    record_sets_.mark_active(set.sync);
    view_.show(set, rows);
    return true;
}

} // namespace varo
