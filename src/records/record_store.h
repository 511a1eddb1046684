// What the record sets and the templates have in common: three tables, held in memory and written at every change.
#pragma once

#include "records/record_set_tables.h"

#include <QDir>

#include <functional>
#include <optional>

namespace varo {

class Clock;
class Prompter;

/// A change is on the disk when its function returns true. Otherwise the user has been told, and nothing has changed.
template <class Set> class RecordStore {
public:
    /// Reads the tables, or throws a FileError.
    RecordStore(const QDir& folder, const Clock& clock, Prompter& prompter);
    virtual ~RecordStore() = default;

    /// The tables' names, without an extension.
    static std::array<QString, 3> table_names();

    /// In table order. Any change ends the life of references into it, and a message box can bring a change.
    const std::vector<Set>& all() const { return content_.sets; }
    std::optional<Set> find(const SyncKey& key) const;
    std::optional<Set> find_first(const std::function<bool(const Set&)>& matches) const;

    /// Appends the set under a new key, which it returns, and in the same step removes those that it `replaces`.
    /// A record set becomes the active one.
    std::optional<SyncKey> add(Set set, const std::function<bool(const Set&)>& replaces = {});
    /// The set keeps its key whatever `change` does. False, without a message, when there is no such set.
    bool update(const SyncKey& key, const std::function<void(Set&)>& change);
    /// Their channel records stay until remove_unused_channel_records().
    bool remove_if(const std::function<bool(const Set&)>& matches);
    bool remove(const SyncKey& key);

    bool remove_unused_channel_records();
    /// Keeps the first record of each key, in each table.
    bool remove_duplicate_keys();

    /// 0 for a whole set; otherwise 1 for a blank key, or 2 or 3 for the table that lacks its record.
    static int broken_table(const Set& set);
    /// broken_table(), with a message unless it is 0.
    int synchronise(const Set& set) const;

    /// The raw tables, for backups and the table browser.
    const TableTrio& tables() const { return stored_; }
    bool replace_tables(const TableTrio& tables);

protected:
    bool commit(const std::function<void(TrioContent<Set>&)>& change);

private:
    /// Runs after each change, which may have added sets, removed them or renamed them.
    virtual void committed(bool /*list_changed*/) {}
    SyncKey next_key();

    QDir folder_;
    const Clock& clock_;
    Prompter& prompter_;
    TableTrio stored_;
    TrioContent<Set> content_;
    LoggerTime last_key_time_;
};

/// `master1reset`, `master2reset` and `master3reset`.
using Templates = RecordStore<Template>;

} // namespace varo
