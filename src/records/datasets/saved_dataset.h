// The saved dataset file, of type Varo2DS: a record set and its rows in one file, to keep or to move elsewhere.
#pragma once

#include "records/datasets/datasets.h"

namespace varo {

class OptionsTable;

struct SavedDatasetHeader {
    static constexpr int size = 100;

    QString saved_at;
    /// As in "1.1".
    QString version;
    /// Of the images of master1, master2 and master3, two that are reserved, and the dataset's.
    std::array<std::uint32_t, 6> lengths{};
};

class SavedDatasets {
public:
    static constexpr const char* extension = "Varo2DS";
    /// A dataset whose table file is larger than this is not saved.
    static constexpr qint64 largest_table = 16777184 - 46;

    SavedDatasets(Datasets& datasets, const RecordSets& record_sets, const OptionsTable& options,
                  const Lookups& lookups, const Clock& clock, Prompter& prompter);

    /// Writes the file into the data folder. False after a message.
    bool save_dataset(const RecordSet& set, const Dataset& rows);

    /// Reads a file into a new record set, which becomes the active one with its rows in view. False after a message,
    /// and then no table has changed.
    bool open_dataset(const QString& path);

    /// The header of a file that begins and ends as it should. Otherwise nothing, after a message.
    std::optional<SavedDatasetHeader> read_header(const QString& path);

private:
    QString free_name(const RecordSet& set) const;

    Datasets& datasets_;
    const RecordSets& record_sets_;
    const OptionsTable& options_;
    const Lookups& lookups_;
    const Clock& clock_;
    Prompter& prompter_;
};

} // namespace varo
