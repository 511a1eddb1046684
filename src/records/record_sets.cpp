/*
 * Finds record sets in memory and moves each of two flags to one key, clearing it on all other
 * sets in the same commit. list_changed() goes out when the filter takes another value or a commit
 * alters the sets' number, keys, descript or logtype.
 */
#include "records/record_sets.h"

namespace varo {

std::optional<RecordSet> RecordSets::active() const {
    return find_first(&RecordSet::active);
}

bool RecordSets::mark_active(const SyncKey& key) {
    return mark_only(key, &RecordSet::active);
}

bool RecordSets::mark_live(const SyncKey& key) {
    return mark_only(key, &RecordSet::live);
}

// An unknown key fails before the commit, so the set marked until then keeps its flag.
bool RecordSets::mark_only(const SyncKey& key, bool RecordSet::*flag) {
    return find(key) && commit([&](TrioContent<RecordSet>& content) {
               for (RecordSet& set : content.sets)
                   set.*flag = set.sync == key;
           });
}

std::optional<RecordSet> RecordSets::find_trip(const LoggerIdentity& identity) const {
    return find_first([&](const RecordSet& set) { return set.identity() == identity; });
}

void RecordSets::set_list_filter(ListFilter filter) {
    if (std::exchange(filter_, filter) != filter)
        emit list_changed();
}

std::vector<RecordSet> RecordSets::listed() const {
    std::vector<RecordSet> sets;
    std::ranges::copy_if(all(), std::back_inserter(sets), [&](const RecordSet& set) {
        // Under logger_datasets the right side is false, so the same comparison then passes the
        // sets that are no location.
        return filter_ == ListFilter::none || set.is_location() == (filter_ == ListFilter::location_datasets);
    });
    return sets;
}

void RecordSets::committed(bool changed_list) {
    if (changed_list)
        emit list_changed();
}

} // namespace varo
