#include "records/datasets/datasets.h"

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/prompter.h"
#include "records/datasets/dataset_file.h"
#include "records/table_names.h"

namespace varo {

Datasets::Datasets(const QDir& folder, RecordSets& record_sets, DatasetView& view, Prompter& prompter)
    : folder_(folder), record_sets_(record_sets), view_(view), prompter_(prompter) {}

QString Datasets::path_of(const RecordSet& set) const {
    return dataset_path(folder_, set.descript);
}

bool Datasets::has_table(const RecordSet& set) const {
    return !set.descript.isEmpty() && QFile::exists(path_of(set));
}

Datasets::Loaded Datasets::choose(const SyncKey& key) {
    record_sets_.mark_active(key);
    const std::optional<RecordSet> set = record_sets_.find(key);
    if (set)
        record_sets_.synchronise(*set);
    view_.show(set.value_or(RecordSet{}), std::make_shared<Dataset>());
    if (!set || !has_table(*set))
        return Loaded::missing;
    const bool read =
        attempt(prompter_, [&] { view_.replace_rows(std::make_shared<Dataset>(read_dataset(path_of(*set)))); });
    return read ? Loaded::yes : Loaded::failed;
}

std::optional<SyncKey> Datasets::add(const RecordSet& set, const SharedDataset& rows,
                                     const std::function<bool(const RecordSet&)>& replaces) {
    if (!attempt(prompter_, [&] { write_dataset(path_of(set), *rows); }))
        return std::nullopt;
    const std::optional<SyncKey> key = record_sets_.add(set, replaces);
    if (key)
        view_.show(record_sets_.find(*key).value_or(set), rows);
    return key;
}

void Datasets::purge_masters_of_nonexistant_files() {
    if (record_sets_.remove_if([&](const RecordSet& set) { return !has_table(set); }))
        record_sets_.remove_unused_channel_records();
}

void Datasets::fix_dataset() {
    prompter_.tell({"Dataset file corrupt. Fixing dataset", "Fixing Dataset File", Icon::information, 1s});
    view_.clear();
    attempt(prompter_, [&] { write_dataset(table_path(folder_, "dataset"), Dataset{}); });
}

} // namespace varo
