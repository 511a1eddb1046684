/*
 * Finds the connected logger's values by key among the record sets, or in a draft while a new
 * logger is being read, so that callers read and change both alike.
 */
#include "link/connected_logger.h"

namespace varo {

void ConnectedLogger::set_connection_status(ConnectionStatus status) {
    status_ = status;
    emit connection_status_set();
}

bool ConnectedLogger::has_record() const {
    return key_ != SyncKey{} && record_sets_.find(key_);
}

RecordSet ConnectedLogger::record() const {
    return (has_record() ? record_sets_.find(key_) : draft_).value_or(RecordSet{});
}

// A change to the draft emits nothing; hold() emits record_changed() when it ends the draft.
bool ConnectedLogger::update(const std::function<void(RecordSet&)>& change) {
    if (draft_) {
        change(*draft_);
        return true;
    }
    if (!has_record() || !record_sets_.update(key_, change))
        return false;
    emit record_changed();
    return true;
}

void ConnectedLogger::hold(const SyncKey& key) {
    draft_.reset();
    key_ = key;
    emit record_changed();
}

void ConnectedLogger::begin_draft() {
    key_ = {};
    draft_.emplace();
}

bool ConnectedLogger::is_prepared() const {
    return logger_ready_to_start || rdytostrt == record().identity();
}

} // namespace varo
