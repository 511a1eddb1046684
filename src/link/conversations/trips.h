// Whatever wipes the logger and begins a new trip: starting it, giving it a template, changing its channels.
#pragma once

#include "link/conversations/dl_process.h"
#include "platform/prompter.h"

namespace varo {

/// The question asked before a logger is wiped while it holds samples that its dataset lacks. `question` says what
/// the user is to allow, and how to answer.
Prompt samples_not_downloaded(std::size_t in_logger, std::size_t in_dataset, const QString& question);

/// Every function that returns bool says whether it went ahead. If not, nothing has changed and the user knows why.
/// A start or a reset makes its record set only when the logger has shown that it is the connected one.
class Trips {
public:
    /// What wipes the logger's samples.
    enum class Wipe { start, channels, setup };

    struct Records {
        const Lookups& lookups;
        RecordSets& record_sets;
        Templates& templates;
        Datasets& datasets;
        const DatasetView& view;
    };

    Trips(DlProcess& process, Sequencer& sequencer, Commands& commands, ConnectedLogger& logger, Records records,
          const Clock& clock, StatusLine& status, Prompter& prompter);

    /// `planned` is the connected logger's record set with the modes, period and times of the new trip.
    bool startlogger(const RecordSet& planned);
    bool start_event_only(const RecordSet& planned);

    /// Writes a template into the logger, which keeps its identity and calibration, and connects again.
    /// clone_logger() leaves the record set ready for the next start; copy_logger() does not.
    bool clone_logger(const Template& source);
    bool copy_logger(const Template& source);
    /// Saves the logger's set-up as a location template, and writes that into the logger. The caller has asked about
    /// samples that the dataset lacks; the other writes of a set-up ask themselves.
    bool new_location(const QString& name, const QString& comment);

    /// Reads the logger's sample count for `wipe`, then runs `then`, which asks of samples not downloaded. A logger
    /// that is not the record set's, or whose count cannot be read, is not wiped, and a box says why.
    bool with_fresh_count(Wipe wipe, std::function<void()> then);

    /// Asks whether the dataset may be closed for a changed channel set-up, unless that has been done already.
    bool ok_to_start();
    /// Reads the logger's sample count, then prepares the record set for a changed channel set-up, stops the logger,
    /// zeroes its samples and runs `then`, which stores the channels, sends them at once and sets
    /// `logger_ready_to_start`. A logger that holds samples which its dataset lacks is wiped only once the user has
    /// agreed; one that does not answer is not wiped, and a box says so. True when the count is being read.
    bool Ready_To_Start(std::function<void()> then);

private:
    enum class Logging { periodic, events_only };
    enum class Asked { not_yet, already };

    bool start(const RecordSet& planned, Logging logging);
    bool resetlogger(const Template& source, bool ready_afterwards, Asked asked);
    bool begin_trip(RecordSet next, bool reuse_prepared);
    bool has_rows(const RecordSet& set) const;
    bool is_whole(const RecordSet& set) const;
    /// The box that tells why the logger has not been started or set up.
    static Prompt not_done(Wipe wipe, const QString& why);
    /// True when the logger holds no sample that its dataset lacks, or when the user lets them go.
    bool may_lose_samples(const RecordSet& set, Wipe wipe);

    DlProcess& process_;
    Sequencer& sequencer_;
    Commands& commands_;
    ConnectedLogger& logger_;
    Records records_;
    const Clock& clock_;
    StatusLine& status_;
    Prompter& prompter_;
};

} // namespace varo
