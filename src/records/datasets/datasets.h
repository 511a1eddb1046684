// The table files of the kept datasets, and bringing one of them into view.
#pragma once

#include "records/datasets/dataset_view.h"
#include "records/record_sets.h"

namespace varo {

class Datasets {
public:
    enum class Loaded {
        yes,
        /// The record set has no table file.
        missing,
        /// The file could not be read, and the user has been told.
        failed,
    };

    Datasets(const QDir& folder, RecordSets& record_sets, DatasetView& view, Prompter& prompter);

    const QDir& folder() const { return folder_; }
    QString path_of(const RecordSet& set) const;
    bool has_table(const RecordSet& set) const;

    /// Makes a record set the active one and puts its rows in view. Unless they are loaded, the view has none.
    Loaded choose(const SyncKey& key);

    /// Writes a dataset's table whole, then adds its record set, which becomes the active one with those rows in view.
    /// Nothing, after a message, when either could not be written.
    std::optional<SyncKey> add(const RecordSet& set, const SharedDataset& rows,
                               const std::function<bool(const RecordSet&)>& replaces = {});

    /// Removes the record sets that have no dataset name or no table file, and every unused channel record.
    void purge_masters_of_nonexistant_files();

    /// Writes the working table `dataset` anew, without rows, and empties the view.
    void fix_dataset();

private:
    QDir folder_;
    RecordSets& record_sets_;
    DatasetView& view_;
    Prompter& prompter_;
};

} // namespace varo
