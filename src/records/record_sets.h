// The record sets of `master1`, `master2` and `master3`: which one is active, and which the Data page lists.
#pragma once

#include "records/record_store.h"

#include <QObject>

namespace varo {

enum class ListFilter { none, logger_datasets, location_datasets };

class RecordSets : public QObject, public RecordStore<RecordSet> {
    Q_OBJECT

public:
    RecordSets(const QDir& folder, const Clock& clock, Prompter& prompter) : RecordStore(folder, clock, prompter) {}

    /// The record set that the program works on.
    std::optional<RecordSet> active() const;
    bool mark_active(const SyncKey& key);
    /// Marks the record set of the latest download.
    bool mark_live(const SyncKey& key);

    /// The first record set of that trip of that logger.
    std::optional<RecordSet> find_trip(const LoggerIdentity& identity) const;

    /// The filter decides what listed() gives and nothing else: every search sees every record set.
    ListFilter list_filter() const { return filter_; }
    void set_list_filter(ListFilter filter);
    std::vector<RecordSet> listed() const;

signals:
    /// What listed() gives has other members or other names now.
    void list_changed();

private:
    void committed(bool changed_list) override;
    bool mark_only(const SyncKey& key, bool RecordSet::*flag);

    ListFilter filter_ = ListFilter::logger_datasets;
};

} // namespace varo
