#include "link/conversations/trips.h"

#include "link/protocol/pages.h"
#include "platform/files.h"
#include "records/datasets/dataset_file.h"
#include "records/status_line.h"
#include "records/texts.h"

namespace varo {
namespace {

/// The template, with what belongs to the logger itself put back.
RecordSet with_identity_of(const RecordSet& logger, RecordSet source) {
    source.serialnum = logger.serialnum;
    source.firmmajor = logger.firmmajor;
    source.firmminor = logger.firmminor;
    for (int number = 1; number <= logger.channel_count(); ++number) {
        source.channel(number).offset = logger.channel(number).offset;
        source.channel(number).gain = logger.channel(number).gain;
    }
    return source;
}

void append(std::vector<Step>& steps, const std::vector<Step>& more) {
    steps.insert(steps.end(), more.begin(), more.end());
}

} // namespace

Trips::Trips(DlProcess& process, Sequencer& sequencer, Commands& commands, ConnectedLogger& logger, Records records,
             const Clock& clock, StatusLine& status, Prompter& prompter)
    : process_(process), sequencer_(sequencer), commands_(commands), logger_(logger), records_(records), clock_(clock),
      status_(status), prompter_(prompter) {}

bool Trips::has_rows(const RecordSet& set) const {
    return records_.datasets.has_table(set) &&
           QFileInfo(records_.datasets.path_of(set)).size() != dataset_structure().file_size(0);
}

Prompt samples_not_downloaded(std::size_t in_logger, std::size_t in_dataset, const QString& question) {
    const QString text = QString("There are %1 samples in the Logger \nThere are only %2 samples in the Dataset \n\n"
                                 "All Data that has NOT been Downloaded will be LOST\n\n")
                             .arg(in_logger)
                             .arg(in_dataset) +
                         question;
    return {text, "Some data not downloaded - Warning", Icon::question, {}, Buttons::ok_cancel};
}

Prompt Trips::not_done(Wipe wipe, const QString& why) {
    if (wipe == Wipe::start)
        return {why + "\nThis Logger has not been Started", "Logger NOT Started", Icon::stop};
    return {why + "\nThis Logger has not been Setup", "Logger NOT Setup", Icon::stop};
}

bool Trips::with_fresh_count(Wipe wipe, std::function<void()> then) {
    return process_.with_fresh_count(std::move(then),
                                     [this, wipe](const QString& why) { prompter_.tell(not_done(wipe, why)); });
}

bool Trips::is_whole(const RecordSet& set) const {
    return records_.record_sets.synchronise(set) == 0;
}

bool Trips::may_lose_samples(const RecordSet& set, Wipe wipe) {
    std::size_t rows = 0;
    if (records_.view.key() == set.sync)
        rows = records_.view.rows()->size();
    else if (records_.datasets.has_table(set))
        // A table that cannot be read counts as empty, so that the user is asked rather than not.
        attempt(prompter_, [&] { rows = read_dataset(records_.datasets.path_of(set)).size(); });
    if (set.totsamples <= rows)
        return true;
    // OK starts nothing: it stops the logger, sets its samples to zero and writes the new set-up.
    const QString question = wipe == Wipe::channels
                                 ? "Do you want to Stop the Logger and Setup its Channels ?\n\n"
                                   "Click OK to Stop the Logger and Setup the Channels\nCancel to Abort (Don't Setup)"
                                 : "Do you want to Setup the Connected Logger ?\n\n"
                                   "Click OK to Setup the Logger     Cancel to Abort (Don't Setup)";
    return prompter_.ask(samples_not_downloaded(set.totsamples, rows, question));
}

bool Trips::begin_trip(RecordSet next, bool reuse_prepared) {
    const RecordSet current = logger_.record();
    next.lastprog = clock_.now();
    next.totsamples = 0;
    next.mem_point = 0;
    next.trips = reuse_prepared ? current.trips : current.trips + 1;
    // A trip number that has samples here already, as after the logger's count was set back, would mix two trips.
    const auto is_same_trip = [&](const RecordSet& other) { return other.identity() == next.identity(); };
    const auto holds_samples = [&](const RecordSet& other) { return is_same_trip(other) && has_rows(other); };
    for (;; ++next.trips) {
        next.descript = make_datafile_name(next, records_.lookups);
        if (!has_rows(next) && !records_.record_sets.find_first(holds_samples))
            break;
    }
    // What it replaces is the prepared record set, or one left by a start that broke off.
    const std::optional<SyncKey> key = records_.record_sets.add(next, is_same_trip);
    if (!key)
        return false;
    logger_.hold(*key);
    records_.datasets.choose(*key);
    return true;
}

bool Trips::startlogger(const RecordSet& planned) {
    return start(planned, Logging::periodic);
}

bool Trips::start_event_only(const RecordSet& planned) {
    return start(planned, Logging::events_only);
}

bool Trips::start(const RecordSet& planned, Logging logging) {
    if (!process_.may_begin() || !is_whole(planned))
        return false;
    const bool periodic = logging == Logging::periodic;
    const LoggerIdentity stored = logger_.record().identity();

    const auto is_same_logger = [this, stored] {
        return logger_.hello == stored || (logger_.rdytostrt == stored && logger_.hello.is_same_logger(stored)) ||
               process_.refuse_changed_logger();
    };
    // A logger that is a trip behind its record set was put to sleep when that was prepared.
    const auto halt = [this, stored] {
        logger_.hello == stored ? commands_.Stop_logger() : commands_.Set_Samples_to_Zero();
    };
    // Nothing is wiped until the new trip's record set is on the disk. It counts as prepared until the start has
    // ended, so that one that breaks off can simply be tried again.
    const auto make_record_set = [this, planned] {
        if (!begin_trip(planned, logger_.is_prepared()))
            return false;
        logger_.rdytostrt = logger_.record().identity();
        logger_.logger_ready_to_start = true;
        return true;
    };
    // With its table the record set outlasts the connection, and can take what the logger sends by SMS or FTP.
    const auto set_going = [this, periodic] {
        attempt(prompter_, [&] { write_dataset(records_.datasets.path_of(logger_.record()), Dataset{}); });
        periodic ? commands_.Start_logger() : commands_.Stop_logger();
    };

    std::vector<Step> steps{
        process_.hello_step(is_same_logger),
        {halt, Reply::OK, make_record_set},
        {[this] { commands_.Set_Samples_to_Zero(); }, Reply::OK},
        {[this] { commands_.Sync_Date_Time(); }, Reply::DT},
        process_.page_step(1),
        process_.page_step(2),
        process_.page_step(3),
    };
    append(steps, process_.channel_steps());
    steps.push_back({set_going, Reply::OK});

    const auto started = [this, periodic] {
        logger_.logger_ready_to_start = false;
        logger_.rdytostrt.reset();
        const RecordSet set = logger_.record();
        status_.disp_line("Logger type " + QString::number(set.logtype) + "  Serial Number " + set.serialnum.text() +
                          (periodic ? " Started OK" : " Started (Event Only) OK"));
    };
    const auto not_started = [this](Conversation::Failure) {
        const QString why = logger_.has_been_changed ? DlProcess::changed_text
                                                     : "The start broke off before the Logger had confirmed it";
        prompter_.tell(not_done(Wipe::start, why));
    };
    sequencer_.run(
        {periodic ? WaitText::starting_logger : WaitText::starting_event_only, std::move(steps), started, not_started});
    return true;
}

bool Trips::clone_logger(const Template& source) {
    return resetlogger(source, true, Asked::not_yet);
}

bool Trips::copy_logger(const Template& source) {
    return resetlogger(source, false, Asked::not_yet);
}

bool Trips::resetlogger(const Template& source, bool ready_afterwards, Asked asked) {
    const RecordSet current = logger_.record();
    if (!process_.may_begin() || !is_whole(current) || records_.templates.synchronise(source) != 0)
        return false;
    if (source.logtype != current.logtype) {
        prompter_.tell({"The Logger Type of the connected logger and the\nLogger Type of the information to be copied\n"
                        "into it are different\n\n",
                        "Operation could not be performed", Icon::stop});
        return false;
    }
    // The set-up goes in with the samples set to zero.
    if (asked == Asked::not_yet && !may_lose_samples(current, Wipe::setup))
        return false;

    const auto is_same_logger = [this, stored = current.identity()] {
        return logger_.hello.is_same_logger(stored) || process_.refuse_changed_logger();
    };
    const auto make_record_set = [this, next = with_identity_of(current, source), ready_afterwards] {
        if (!begin_trip(next, logger_.logger_ready_to_start))
            return false;
        logger_.logger_ready_to_start |= ready_afterwards;
        return true;
    };
    std::vector<Step> steps{
        process_.hello_step(is_same_logger),
        {[this] { commands_.Hibernate_logger(); }, Reply::OK, make_record_set},
        {[this] { commands_.Sync_Date_Time(); }, Reply::DT},
        {[this] { commands_.Set_Samples_to_Zero(); }, Reply::OK},
    };
    // A type 1 logger is not sent the white list or the expansion page.
    for (int page = 1; page <= (current.logtype == 1 ? white_list_page - 1 : page_count); ++page)
        steps.push_back(process_.page_step(page));
    append(steps, process_.channel_steps());

    const auto not_set_up = [this](Conversation::Failure) {
        const QString why = logger_.has_been_changed ? DlProcess::changed_text
                                                     : "The setup broke off before the Logger had confirmed it";
        prompter_.tell(not_done(Wipe::setup, why));
    };
    sequencer_.run({WaitText::setting_up_logger, std::move(steps), [this] { process_.reconnect(); }, not_set_up});
    return true;
}

bool Trips::new_location(const QString& name, const QString& comment) {
    Template location{logger_.record()};
    if (!process_.may_begin() || !is_whole(location))
        return false;
    location.is_loc = true;
    location.location = name;
    location.user = comment;
    // In a location template this field is the location's status, and a new one is current.
    location.logstatus = 1;
    const std::optional<SyncKey> key = records_.templates.add(location);
    // Whoever renames the location has warned of samples that would be lost already.
    return key && resetlogger(records_.templates.find(*key).value_or(location), true, Asked::already);
}

bool Trips::ok_to_start() {
    if (!process_.may_begin())
        return false;
    return logger_.rdytostrt == logger_.record().identity() ||
           prompter_.ask({.text = "Changing the Channel Setup will effect the current dataset\n"
                                  "Do you want Varolog to Stop the logger and\n"
                                  "Save and Close the current dataset,\n"
                                  "and create a new empty dataset for the new Channel Setup ?\n"
                                  "This new Dataset will be used for data after the logger has been started\n\n"
                                  "'Yes' to Stop the logger, save and close the current dataset\n"
                                  "'No' to leave the existing dataset as it is",
                          .title = "Logger Ready to be Started ?",
                          .icon = Icon::question,
                          .buttons = Buttons::yes_no,
                          .default_refuses = true});
}

bool Trips::Ready_To_Start(std::function<void()> then) {
    // A logger that does not answer the status read is not wiped.
    const auto prepare = [this, then = std::move(then)] {
        const RecordSet current = logger_.record();
        if (!may_lose_samples(current, Wipe::channels) || !begin_trip(current, logger_.logger_ready_to_start))
            return;
        logger_.rdytostrt = logger_.record().identity();
        commands_.Hibernate_logger();
        commands_.Set_Samples_to_Zero();
        if (then)
            then();
    };
    return with_fresh_count(Wipe::channels, prepare);
}

} // namespace varo
