#include "records/datasets/dataset_view.h"

#include "records/record_sets.h"

#include <QSignalBlocker>

namespace varo {

RowOrder DatasetSnapshot::in_table_order(Rows which) const {
    const auto times = rows->sam_dt();
    const auto types = rows->sam_type();
    RowOrder order;
    order.reserve(times.size());
    for (std::uint32_t index = 0; index < times.size(); ++index)
        if ((which == Rows::all || types[index] == SampleType::periodic) && (!filter || filter->contains(times[index])))
            order.push_back(index);
    return order;
}

RowOrder DatasetSnapshot::in_time_order(Rows which) const {
    RowOrder order = in_table_order(which);
    const auto time_of = [times = rows->sam_dt()](std::uint32_t index) { return times[index].seconds; };
    if (!std::ranges::is_sorted(order, {}, time_of))
        std::ranges::stable_sort(order, {}, time_of);
    return order;
}

DatasetView::DatasetView(const RecordSets& record_sets, const Lookups& lookups)
    : record_sets_(record_sets), lookups_(lookups) {
    clear();
}

void DatasetView::show(const RecordSet& set, SharedDataset rows) {
    set_ = set;
    {
        // One change for the windows, told when the rows and the filter are both in place.
        const QSignalBlocker once(this);
        clear_dataset_filter();
        replace_rows(std::move(rows));
    }
    emit changed();
}

void DatasetView::replace_rows(SharedDataset rows) {
    rows_ = std::move(rows);
    emit changed();
}

void DatasetView::set_filter(std::optional<TimeRange> filter) {
    if (std::exchange(filter_, filter) != filter)
        emit changed();
}

void DatasetView::clear() {
    show({}, std::make_shared<Dataset>());
}

DatasetSnapshot DatasetView::snapshot() const {
    const RecordSet set = record_sets_.find(key()).value_or(set_);
    return {set, make_out_ch_map(set, lookups_), rows_, filter_};
}

void DatasetView::clear_dataset_filter() {
    set_filter(std::nullopt);
    block_range = {LoggerTime{}, LoggerTime::of(2100, 1, 1)};
    blocks_in_loc_file = 0;
}

} // namespace varo
