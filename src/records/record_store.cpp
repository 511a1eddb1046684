/*
 * Holds three tables in memory in two forms, the raw tables in stored_ and the sets made from them
 * in content_. The functions that change something hand a function to commit(), which runs it on a
 * copy, turns the copy into tables, writes the tables that differ from stored_ and only then takes
 * the copy over as content_. Searches read content_ and return copies. Removing a set moves its
 * channel records to the unused lists, and next_key() avoids the keys that still stand there.
 */
#include "records/record_store.h"

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/prompter.h"
#include "records/table_names.h"

#include <QSet>

namespace varo {
namespace {

template <class Set> constexpr bool is_template = std::is_same_v<Set, Template>;

TableTrio load_tables(const QDir& folder, const std::array<QString, 3>& names) {
    const auto load = [&](int index) { return dbf::Table::load(table_path(folder, names[index])); };
    return {load(0), load(1), load(2)};
}

// The predicate has a side effect, which works because std::erase_if tests each element once. A
// half without a channel record is skipped, so no record is made up for a table that had none.
template <class Set> void remove_sets(TrioContent<Set>& content, const std::function<bool(const Set&)>& matches) {
    std::erase_if(content.sets, [&](const Set& set) {
        if (!matches(set))
            return false;
        for (const int half : {0, 1})
            if (!set.lacks_channel_record[half])
                content.unused[half].push_back(set);
        return true;
    });
}

// Compares the fields that decide whether committed() hears of a changed list; a difference in the
// flags or in other settings does not count.
bool is_listed_alike(const RecordSet& one, const RecordSet& other) {
    return one.sync == other.sync && one.descript == other.descript && one.logtype == other.logtype;
}

} // namespace

// content_ is built from stored_, so stored_ has to stay declared ahead of it in the class.
template <class Set>
RecordStore<Set>::RecordStore(const QDir& folder, const Clock& clock, Prompter& prompter)
    : folder_(folder), clock_(clock), prompter_(prompter), stored_(load_tables(folder, table_names())),
      content_(TrioContent<Set>::from_tables(stored_)) {}

template <class Set> std::array<QString, 3> RecordStore<Set>::table_names() {
    const QString ending = is_template<Set> ? "reset" : "";
    return {"master1" + ending, "master2" + ending, "master3" + ending};
}

template <class Set> std::optional<Set> RecordStore<Set>::find(const SyncKey& key) const {
    return find_first([&](const Set& set) { return set.sync == key; });
}

// The result is a copy, so it outlives later commits, which a reference into all() does not.
template <class Set>
std::optional<Set> RecordStore<Set>::find_first(const std::function<bool(const Set&)>& matches) const {
    const auto found = std::ranges::find_if(content_.sets, matches);
    return found == content_.sets.end() ? std::nullopt : std::optional(*found);
}

template <class Set> SyncKey RecordStore<Set>::next_key() {
    // Several sets can be made in one second, and the clock can be set back, so take the next second that is free.
    // Nor is a key given twice in one run: a window may still hold that of a set that has gone.
    for (LoggerTime time = std::max(clock_.now(), last_key_time_ + 1);; time = time + 1) {
        // The key is the Julian day and the second of the day, each padded with spaces on the
        // left: 1 January 2000 at 01:01:01 gives "2451545. 3661".
        const SyncKey key =
            QString("%1.%2").arg(time.date().toJulianDay(), 7).arg(time - time.floor_to(seconds_per_day), 5);
        const auto has_key = [&](const auto& sets) { return std::ranges::count(sets, key, &RecordSet::sync) > 0; };
        // Keys of unused channel records count as taken, since the new set gets records of its own
        // in those same tables and the key would stand there twice.
        if (!has_key(content_.sets) && !has_key(content_.unused[0]) && !has_key(content_.unused[1])) {
            // The time moves on even if the commit that uses the key fails, so the next attempt
            // gets a later key.
            last_key_time_ = time;
            return key;
        }
    }
}

template <class Set>
std::optional<SyncKey> RecordStore<Set>::add(Set set, const std::function<bool(const Set&)>& replaces) {
    set.sync = next_key();
    set.active = !is_template<Set>;
    set.live = false;
    // A copy of a set whose channel record had gone still gets records of its own in both channel tables.
    set.lacks_channel_record = {};
    const bool added = commit([&](TrioContent<Set>& content) {
        // The removal comes before the push_back, so a `replaces` that also matches the new set
        // cannot take it out again.
        if (replaces)
            remove_sets(content, replaces);
        for (Set& other : content.sets)
            other.active = false;
        content.sets.push_back(set);
    });
    return added ? std::optional(set.sync) : std::nullopt;
}

template <class Set> bool RecordStore<Set>::update(const SyncKey& key, const std::function<void(Set&)>& change) {
    return find(key) && commit([&](TrioContent<Set>& content) {
               // The search cannot miss, because find() has just seen the key in content_ and
               // `content` is a copy of it. If a key is repeated, the first set with it is
               // changed.
               Set& set = *std::ranges::find(content.sets, key, &RecordSet::sync);
               change(set);
               set.sync = key;
           });
}

// A predicate that matches nothing still goes through commit(), so true tells that the commit
// succeeded, not that a set has gone.
template <class Set> bool RecordStore<Set>::remove_if(const std::function<bool(const Set&)>& matches) {
    return commit([&](TrioContent<Set>& content) { remove_sets(content, matches); });
}

template <class Set> bool RecordStore<Set>::remove(const SyncKey& key) {
    return remove_if([&](const Set& set) { return set.sync == key; });
}

template <class Set> bool RecordStore<Set>::remove_unused_channel_records() {
    return commit([](TrioContent<Set>& content) { content.unused = {}; });
}

template <class Set> bool RecordStore<Set>::remove_duplicate_keys() {
    return commit([](TrioContent<Set>& content) {
        QSet<QString> seen;
        // Adding a key that is already there leaves the size as it was, which marks the record as
        // a repeat.
        const auto is_repeated = [](QSet<QString>& keys, const RecordSet& set) {
            const qsizetype before = keys.size();
            keys += set.sync.text();
            return keys.size() == before;
        };
        std::erase_if(content.sets, [&](const Set& set) { return is_repeated(seen, set); });
        for (auto& unused : content.unused) {
            // Each channel table starts from the keys of the remaining sets, so an unused record
            // that shares a set's key goes. The separate copies let one key stand in both channel
            // tables.
            QSet<QString> in_table = seen;
            std::erase_if(unused, [&](const RecordSet& record) { return is_repeated(in_table, record); });
        }
    });
}

// The blank key is tested first, so such a set gives 1 even if it lacks channel records too.
template <class Set> int RecordStore<Set>::broken_table(const Set& set) {
    return set.sync == SyncKey{} ? 1 : set.lacks_channel_record[0] ? 2 : set.lacks_channel_record[1] ? 3 : 0;
}

template <class Set> int RecordStore<Set>::synchronise(const Set& set) const {
    const int table = broken_table(set);
    if (table != 0)
        prompter_.tell(
            {QString("Synchronisation problem with Master %1File %2").arg(is_template<Set> ? "Reset " : "").arg(table),
             "Problem", Icon::stop});
    return table;
}

template <class Set> bool RecordStore<Set>::replace_tables(const TableTrio& tables) {
    return commit([&](TrioContent<Set>& content) { content = TrioContent<Set>::from_tables(tables); });
}

// Returns false with content_ untouched when a store fails, and committed() is not called then.
template <class Set> bool RecordStore<Set>::commit(const std::function<void(TrioContent<Set>&)>& change) {
    TrioContent<Set> changed = content_;
    change(changed);
    const TableTrio tables = changed.tables();
    // The channels go first: a crash in between leaves unused channel records, never a set without its channels.
    const bool written = attempt(prompter_, [&] {
        for (const int index : {2, 1, 0})
            if (tables[index] != stored_[index]) {
                tables[index].store(table_path(folder_, table_names()[index]));
                // Taken over right after each store, so when a later table fails, stored_ still
                // matches those already written and the next commit compares with them.
                stored_[index] = tables[index];
            }
    });
    if (written) {
        // After the swap `changed` holds the former content, which the next line compares with the
        // new one. committed() therefore already sees the new sets through all().
        std::swap(content_, changed);
        committed(!std::ranges::equal(content_.sets, changed.sets, is_listed_alike));
    }
    return written;
}

// The member functions are defined in this source file, so a further kind of set needs its own
// instantiation here to link.
template class RecordStore<RecordSet>;
template class RecordStore<Template>;

} // namespace varo
