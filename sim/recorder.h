// The measuring half of a simulated logger: its clock, its inputs and the logging into its memory.
#pragma once

#include "platform/clock.h"
#include "sim/configuration.h"
#include "sim/memory.h"

#include <map>
#include <optional>

namespace varo::sim {

/// The numbers are those of the status reply.
enum class Status { hibernating = 0, stopped = 1, logging = 2, awaiting_start = 3, awaiting_restart = 4 };

/// For `event_every`: periodic samples only, or so many events that 33 records hold all twelve types.
constexpr int no_events = 0;
constexpr int all_types = 3;

/// It runs no timer. Each of the accessors first logs what has fallen due since the last look.
class Recorder {
public:
    /// Logging, with an empty memory.
    Recorder(const Clock& clock, const Identity& identity);

    Configuration& configuration();
    Memory& memory();
    const std::vector<Sample>& samples() { return memory().samples(); }
    Status status();
    void set_status(Status status);

    /// The logger's own clock, which runs with the computer's.
    LoggerTime time() const;
    void set_time(LoggerTime time);

    /// Replaces the samples by `count` records that end now, and moves the start time to the first of them. Every
    /// `event_every`-th record is of one of the types 2 to 12, in turn. What does not fit is left out.
    void fill(int count, int event_every = no_events);
    /// Adds `count` records whatever the status, moving the logger's clock on by the periods that they take.
    void log_more(int count, int event_every = no_events);

    /// Holds a channel's raw input at a value, or lets it follow its curve again.
    void hold_input(int channel, std::optional<double> raw) { held_inputs_[channel] = raw; }
    double raw_now(int channel);
    /// Of each channel that has a probe.
    std::vector<double> present_values(bool raw);
    int periodic_record_length();

private:
    struct Input {
        int number;
        Channel channel;
    };

    void catch_up();
    std::vector<Input> used_inputs() const;
    double raw_at(const Input& input, LoggerTime time, int period) const;
    std::vector<double> outputs(const std::vector<Input>& inputs, LoggerTime time, int period) const;
    void log_records(int count, int event_every, LoggerTime first);
    void log_event(int type, LoggerTime time);

    const Clock& clock_;
    Configuration configuration_;
    Memory memory_;
    std::map<int, std::optional<double>> held_inputs_;
    Milliseconds clock_error_{0};
    Status status_ = Status::logging;
    LoggerTime logged_until_;
};

} // namespace varo::sim
