// The working table `dataset`: the rows that are in view, whose they are, and the one filter that lies over them.
#pragma once

#include "records/channel_maps.h"
#include "records/datasets/dataset.h"

#include <QObject>

namespace varo {

class RecordSets;

enum class Rows { all, samples_only };

/// A dataset as it stood at one moment. It is cheap to copy and nothing that happens later changes it.
struct DatasetSnapshot {
    RecordSet set;
    OutChMap outputs;
    /// Every row, whatever the filter; never null.
    SharedDataset rows;
    std::optional<TimeRange> filter;

    /// The places of the rows that pass the filter. Rows of equal time keep their table order.
    RowOrder in_table_order(Rows which) const;
    RowOrder in_time_order(Rows which) const;
};

class DatasetView : public QObject {
    Q_OBJECT

public:
    DatasetView(const RecordSets& record_sets, const Lookups& lookups);

    /// Puts a record set's rows in view, with no filter and no block range.
    void show(const RecordSet& set, SharedDataset rows);
    /// Other rows for the same record set; the filter stays.
    void replace_rows(SharedDataset rows);
    /// No rows, and nobody's.
    void clear();

    const SyncKey& key() const { return set_.sync; }
    const SharedDataset& rows() const { return rows_; }
    DatasetSnapshot snapshot() const;

    /// The graph's zoom or a range of blocks. It hides rows from the windows and never from a file of the dataset.
    const std::optional<TimeRange>& filter() const { return filter_; }
    void set_filter(std::optional<TimeRange> filter);
    /// Removes the filter, and forgets the block range and the blocks.
    void clear_dataset_filter();

    /// `block_from_dt` to `block_to_dt`: the range last chosen, which outlives the filter made from it.
    TimeRange block_range;
    /// 0 until the blocks of a location dataset have been listed.
    int blocks_in_loc_file = 0;

signals:
    /// Other rows, another record set or another filter: a window that shows the dataset in view shows it again.
    void changed();

private:
    const RecordSets& record_sets_;
    const Lookups& lookups_;
    /// As it was when its rows came into view; it serves if the record set is removed meanwhile.
    RecordSet set_;
    SharedDataset rows_;
    std::optional<TimeRange> filter_;
};

} // namespace varo
