// DlProcess: finding out which logger is on the link.
#include "link/conversations/dl_process.h"

#include "link/protocol/pages.h"
#include "records/status_line.h"
#include "records/texts.h"

namespace varo {

// Runs steps that only read from the logger. They may linger after a silence, since an answer that
// comes late does no harm here.
void DlProcess::listen(std::vector<Step> steps, std::function<void()> done, bool clears_line) {
    sequencer_.run({.steps = std::move(steps),
                    .done = std::move(done),
                    .silence = Conversation::Silence::lingers,
                    .clears_line = clears_line});
}

// The type is set to 0 just before sending, so a type other than 0 afterwards proves that this
// HELLO was answered. An earlier reply cannot pass for a new one.
Step DlProcess::hello_step(std::function<bool()> accept) {
    const auto send = [this] {
        logger_.hello.logtype = 0;
        commands_.Hello();
    };
    return {send, Reply::AK, std::move(accept)};
}

bool DlProcess::has_answered() {
    if (logger_.hello.logtype == 0)
        status_.disp_line("No Logger found");
    return logger_.hello.logtype != 0;
}

// Returns false so that it can end a condition or a return statement. The flag it sets lasts until
// reconnect() or disconnect_logger() clears it.
bool DlProcess::refuse_changed_logger() {
    logger_.has_been_changed = true;
    status_.disp_line(changed_text);
    return false;
}

// The line is built from the record set, or from the draft while a new logger is read, once the LS
// reply is in. It only informs, so the step accepts every such reply.
Step DlProcess::status_step() {
    const auto show = [this] {
        const RecordSet set = logger_.record();
        status_.disp_line(
            QString("Logger Status is %1  Total Samples = %2  Mem Pointer = %3  Logger Date Time is %4  PC Time is %5")
                .arg(set.logstatus)
                .arg(set.totsamples)
                .arg(set.mem_point)
                .arg(records_.options.dates().date_time_text(set.logtime), DateStyle{}.time_text(clock_.now())));
        return true;
    };
    return {[this] { commands_.Get_log_status(); }, Reply::LS, show};
}

// Stops a running conversation and forgets a prepared start, then connects. reconnect() by itself
// leaves logger_ready_to_start alone.
void DlProcess::connect_logger() {
    sequencer_.abort();
    logger_.logger_ready_to_start = false;
    reconnect();
}

void DlProcess::reconnect() {
    logger_.has_been_changed = false;
    logger_.realtime = {};
    // Also drops a draft left by an attempt that broke off. It comes before the status is set, so
    // whoever hears connection_status_set() no longer finds the old logger's key.
    logger_.hold({});
    logger_.set_connection_status(ConnectionStatus::connecting);
    status_.disp_line("Attempting Connection - Please wait");
    const auto show_identity = [this] {
        const LoggerIdentity& hello = logger_.hello;
        status_.disp_line(
            QString("Logtype is %1     Serial Number is %2     Trips = %3")
                .arg(QString::number(hello.logtype), hello.serialnum.text(), QString::number(hello.trips)));
        return has_answered();
    };
    // The logger may still be sending a reply that was asked for before this program started, and would go on doing
    // so into the answer to HELLO.
    listen(
        {hello_step(show_identity)}, [this] { read_identified_logger(); }, true);
}

// Taken up when HELLO has been answered. A logger and trip with a record set need only a status
// read; otherwise all pages and channels are fetched.
void DlProcess::read_identified_logger() {
    const std::optional<RecordSet> known = records_.record_sets.find_trip(logger_.hello);
    if (!known)
        return read_new_logger();
    // Held before the status is asked for, because status_step() shows the values of the held
    // record set.
    logger_.hold(known->sync);
    listen({status_step()}, [this, set = *known] {
        complete_connection(set.sync, " Trip " + trips_to_text(set) + "...Known Logger Connected");
    });
}

// The channels are read in a second conversation, as their number follows from the logger type,
// which is known only once the pages are in.
void DlProcess::read_new_logger() {
    logger_.begin_draft();
    std::vector<Step> steps;
    for (int page = 1; page <= page_count; ++page)
        steps.push_back({[this, page] { commands_.Get_logger_info(page); }, page_reply(page)});
    steps.push_back(status_step());
    listen(std::move(steps), [this] { read_new_channels(); });
}

void DlProcess::read_new_channels() {
    const int logtype = logger_.record().logtype;
    const LogType* type = logtype < archived_logtype ? records_.lookups.find_logtype(logtype) : nullptr;
    if (!type)
        return status_.disp_line("Logger Type not found in Logger table");
    // The channel count comes from the logger type table, and must be set before the loop below
    // asks for it.
    logger_.update([&](RecordSet& set) { set.numofch = type->channels; });

    std::vector<Step> steps;
    // At least channel 1 is read: a count of 0 gives one request, a count of 4 gives four.
    for (int channel = 1; channel <= std::max(1, logger_.record().channel_count()); ++channel)
        steps.push_back({[this, channel] { commands_.Get_Ch_setup(channel); }, Reply::GC});
    listen(std::move(steps), [this] {
        const RecordSet set = logger_.record();
        // Only now does the draft enter the tables. Without a key from add() the connection is not
        // completed.
        if (const std::optional<SyncKey> key = records_.record_sets.add(set)) {
            records_.trigger_names.update_con_trigger_dbf(set);
            complete_connection(*key, " New Logger Connected");
        }
    });
}

void DlProcess::complete_connection(const SyncKey& key, const QString& how) {
    // For a new logger this ends the draft, so the update below goes to the stored record set.
    logger_.hold(key);
    const RecordSet set = logger_.record();
    // Only a vrefch of 0 is filled in from the logger type; a value already there is kept.
    if (const LogType* type = records_.lookups.find_logtype(set.logtype); type && set.vrefch == 0)
        logger_.update([&](RecordSet& stored) { stored.vrefch = type->vrefch; });
    status_.disp_line(logtype_to_shortname(set, records_.lookups) + "  Serial Number " + set.serialnum.text() + how);
    records_.datasets.choose(key);
    // Set after the dataset is chosen, so that listeners find it in place. The real-time request
    // that follows is sent outside the sequencer, and no step waits for its reply.
    logger_.set_connection_status(ConnectionStatus::connected);
    commands_.Get_Realtime();
}

// The conversation is stopped first, so that none of its steps acts on a logger already let go.
// The status is set last, when everything else has been cleared.
void DlProcess::disconnect_logger() {
    sequencer_.abort();
    logger_.hold({});
    logger_.logger_ready_to_start = false;
    logger_.has_been_changed = false;
    logger_.local_packet_size = 0;
    records_.datasets.purge_masters_of_nonexistant_files();
    logger_.set_connection_status(ConnectionStatus::not_connected);
}

// HELLO goes first, so that the status of another logger is not asked for on behalf of this record
// set.
std::vector<Step> DlProcess::fresh_count_steps() {
    const auto is_same_trip = [this] {
        const LoggerIdentity stored = logger_.record().identity();
        // If the record set was prepared for trip 8 while the logger still answers with trip 7,
        // the identities differ, but the same logger is accepted.
        const bool same = stored == logger_.hello || (logger_.is_prepared() && stored.is_same_logger(logger_.hello));
        // The order matters: a silence ends at has_answered() and is not taken for a changed
        // logger. Without a record set there is nothing to compare, so any answer will do.
        return has_answered() &&
               (!logger_.has_record() || (same && !logger_.has_been_changed) || refuse_changed_logger());
    };
    return {hello_step(is_same_trip), {[this] { commands_.Get_log_status(); }, Reply::LS}};
}

// Returns false without a message when the link is busy, unlike may_begin(). True means only that
// the reading has begun; `then` runs after both replies.
bool DlProcess::refresh_num_sams(std::function<void()> then) {
    if (sequencer_.is_running())
        return false;
    listen(fresh_count_steps(), [this, then = std::move(then)] {
        emit status_refreshed();
        if (then)
            then();
    });
    return true;
}

// Runs `then` only after a fresh status read. When it returns false, not_done has been called only
// for a changed logger; in the other cases may_begin() has already put its reason on the status
// line.
bool DlProcess::with_fresh_count(std::function<void()> then, std::function<void(const QString& why)> not_done) {
    if (!may_begin()) {
        if (logger_.has_been_changed)
            not_done(changed_text);
        return false;
    }
    // Unlike a refresh, the read does not linger after a silence: an answer that comes once the user has been told
    // that nothing was done must not wipe the logger after all.
    const auto failed = [this, not_done](Conversation::Failure failure) {
        // Other kinds of failure end without a call to not_done.
        if (failure == Conversation::Failure::told)
            not_done(logger_.has_been_changed ? changed_text : "The Logger's Status could not be read");
    };
    const auto done = [this, then = std::move(then)] {
        emit status_refreshed();
        then();
    };
    sequencer_.run({.steps = fresh_count_steps(), .done = done, .failed = failed});
    return true;
}

} // namespace varo
