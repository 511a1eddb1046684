/*
 * Produces the records that a logger would have written by now, and computes them only when
 * someone looks. Accessors such as `memory` call `catch_up`, which finds the samples due between
 * `logged_until_` and the logger's time and has `log_records` append them; `fill` and `log_more`
 * use the same routine for records made on demand. The logger's time is the computer's plus
 * `clock_error_`, so whatever moves that error has to move `logged_until_` too, or periods would
 * be logged twice or wrongly filled in.
 */
#include "sim/recorder.h"

#include "sim/packing.h"
#include "sim/sensors.h"

#include <cmath>

namespace varo::sim {

namespace {

enum RecordType {
    periodic = 1,
    event_profile = 2,
    alarm_set = 3,
    alarm_reset = 4,
    time_sync = 5,
    output_on = 8,
    output_off = 9,
    tamper_change = 12,
};
constexpr int event_types = 11;

/// How far the extremes of a period lie from its point value, as a share of it.
constexpr double swing = 0.03;

/// Samples fall a whole number of periods after the start time.
LoggerTime first_due_after(LoggerTime time, const Schedule& schedule) {
    if (time < schedule.start)
        return schedule.start;
    // The result is later than `time`, so a sample already logged at that very moment is not due
    // again: with start 0 and period 900, both 900 and 1000 give 1800.
    return schedule.start + ((time - schedule.start) / schedule.period + 1) * schedule.period;
}

int periodic_among(int count, int event_every) {
    return event_every == no_events ? count : count - count / event_every;
}

} // namespace

// `logged_until_` is initialised by `time()`, which reads `clock_` and `clock_error_`, so it has
// to stay declared after both.
Recorder::Recorder(const Clock& clock, const Identity& identity)
    : clock_(clock), configuration_(identity), logged_until_(time()) {
    configuration_.set_schedule({.start = time().floor_to(Schedule{}.period)});
    configuration_.set_last_sync(time());
}

// Catching up first logs the past under the old settings, before the caller can change them.
Configuration& Recorder::configuration() {
    catch_up();
    return configuration_;
}

Memory& Recorder::memory() {
    catch_up();
    return memory_;
}

Status Recorder::status() {
    catch_up();
    return status_;
}

void Recorder::set_status(Status status) {
    catch_up();
    status_ = status;
}

LoggerTime Recorder::time() const {
    return {std::chrono::floor<std::chrono::seconds>(clock_.wall_time() + clock_error_).count()};
}

// Samples due by the old time are logged first. With `logged_until_` at the new time, a jump
// forward leaves no records for the skipped span, and a jump back resumes from the earlier time.
void Recorder::set_time(LoggerTime time) {
    catch_up();
    clock_error_ = std::chrono::seconds{time.seconds} - clock_.wall_time();
    logged_until_ = time;
}

void Recorder::catch_up() {
    const LoggerTime now = time();
    // The mark moves on even while nothing is logged, so the time spent stopped or hibernating is
    // not filled in later.
    const LoggerTime from = std::exchange(logged_until_, std::max(logged_until_, now));
    if (status_ == Status::hibernating || status_ == Status::stopped)
        return;

    const Schedule schedule = configuration_.schedule();
    // A zero stop time means no stop. A sample due exactly at the stop is still logged, since
    // `last` is inclusive.
    const bool over = schedule.stop != LoggerTime{} && schedule.stop <= now;
    const LoggerTime first = first_due_after(from, schedule);
    const LoggerTime last = over ? schedule.stop : now;
    if (first <= last)
        log_records(static_cast<int>((last - first) / schedule.period + 1), no_events, first);
    if (over)
        status_ = Status::stopped;
    else if (schedule.start <= now)
        status_ = Status::logging;
}

void Recorder::fill(int count, int event_every) {
    memory().zero();
    Schedule schedule = configuration_.schedule();
    // The samples span one period fewer than their number: 2880 records with each 200th an event
    // hold 2866 samples, which start 2865 periods back. The last falls on `logged_until_` rounded
    // down to a period.
    const std::int64_t periods = std::max(periodic_among(count, event_every) - 1, 0);
    schedule.start = logged_until_.floor_to(schedule.period) - periods * schedule.period;
    configuration_.set_schedule(schedule);
    log_records(count, event_every, schedule.start);
}

void Recorder::log_more(int count, int event_every) {
    const Schedule schedule = configuration().schedule();
    log_records(count, event_every, first_due_after(logged_until_, schedule));
    // Events take no time: 10 records with each third an event hold 7 samples, so clock and mark
    // move on by 7 periods. Moving both keeps `catch_up` from logging these periods again.
    const std::int64_t taken = std::int64_t{periodic_among(count, event_every)} * schedule.period;
    clock_error_ += std::chrono::seconds{taken};
    logged_until_ = logged_until_ + taken;
}

void Recorder::log_records(int count, int event_every, LoggerTime first) {
    const std::vector<Input> inputs = used_inputs();
    const int period = configuration_.schedule().period;
    // One period early, because each periodic record steps on before it is written. An event keeps
    // the time of the sample before it.
    LoggerTime time = first - period;
    for (int record = 1; record <= count; ++record) {
        if (event_every != no_events && record % event_every == 0) {
            // With an event at each third record, record 3 is of type 2, record 33 of type 12 and
            // record 36 of type 2 again.
            log_event(event_profile + (record / event_every - 1) % event_types, time);
            continue;
        }
        time = time + period;
        if (!memory_.append(periodic, time, outputs(inputs, time, period)))
            return;
    }
}

/// Tells of profile A, alarm 1, output 1 or the tamper contact of channel 4, with event 1 active.
void Recorder::log_event(int type, LoggerTime time) {
    const QByteArray event_map = packed(1, 2);
    std::vector<double> values;
    QByteArray before;
    QByteArray after;
    switch (type) {
    case event_profile:
        for (const Input& input : used_inputs())
            if (input.channel.profiles & 1)
                values.push_back(input.channel.reading_of(raw_at(input, time, configuration_.schedule().period)));
        before = packed(34, 1);
        after = event_map;
        break;
    case alarm_set:
    case alarm_reset:
        before = packed(type == alarm_set ? 1 : 101, 1) + event_map + packed(type == alarm_set, 1);
        break;
    case time_sync:
        values = {2};
        break;
    case output_on:
    case output_off:
        before = packed(type == output_on ? 11 : 111, 1) + event_map;
        break;
    case tamper_change:
        before = packed(4, 1) + packed(1, 1);
        break;
    default:
        break;
    }
    memory_.append(type, time, values, before, after);
}

/// The mode bits alone decide what is logged, also on a channel without a probe.
std::vector<Recorder::Input> Recorder::used_inputs() const {
    std::vector<Input> inputs;
    for (int number = 1; number <= configuration_.channel_count(); ++number)
        if (const Channel channel = configuration_.channel(number); channel.probe != Probe::off || channel.mode != 0)
            inputs.push_back({number, channel});
    return inputs;
}

double Recorder::raw_at(const Input& input, LoggerTime time, int period) const {
    const auto held = held_inputs_.find(input.number);
    if (held != held_inputs_.end())
        if (const std::optional<double>& value = held->second)
            return *value;
    return raw_input(input.channel.probe, input.number, time, period);
}

std::vector<double> Recorder::outputs(const std::vector<Input>& inputs, LoggerTime time, int period) const {
    std::vector<double> values;
    for (const Input& input : inputs) {
        const double now = input.channel.reading_of(raw_at(input, time, period));
        // A reading of 10 gives 10, 9.97, 10.3 and 9.7, and the mode bits pick among them in this
        // order. The absolute value keeps the maximum above the minimum for negative readings.
        const double reach = std::abs(now) * swing;
        for (const auto& [mode, value] : {std::pair{Mode::point, now},
                                          {Mode::average, now - reach / 10},
                                          {Mode::maximum, now + reach},
                                          {Mode::minimum, now - reach}})
            if (input.channel.mode & mode)
                values.push_back(value);
    }
    return values;
}

double Recorder::raw_now(int channel) {
    return raw_at({channel, configuration().channel(channel)}, time(), configuration_.schedule().period);
}

std::vector<double> Recorder::present_values(bool raw) {
    std::vector<double> values;
    for (const Input& input : used_inputs())
        if (input.channel.probe != Probe::off)
            values.push_back(raw ? raw_now(input.number) : input.channel.reading_of(raw_now(input.number)));
    return values;
}

int Recorder::periodic_record_length() {
    // Just the number of values counts here, so the period of 1 has no effect on the result.
    return Memory::record_frame + 4 * static_cast<int>(outputs(used_inputs(), time(), 1).size());
}

} // namespace varo::sim
