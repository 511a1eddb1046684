// The time of day, timers and pauses. Everything that waits does so through a Clock, which the tests move by hand.
#pragma once

#include "codec/logger_time.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class QTimer;

namespace varo {

using Milliseconds = std::chrono::milliseconds;
using namespace std::chrono_literals;

class Clock {
public:
    /// Names one scheduled action; never 0.
    using Ticket = std::uint64_t;

    virtual ~Clock() = default;

    /// What the wall clock shows, counted from the logger's zero time.
    virtual Milliseconds wall_time() const = 0;
    /// Counts on evenly, whatever is done to the wall clock.
    virtual Milliseconds steady_time() const = 0;

    /// Runs `action` once from the event loop. Use a Timer, which cannot outlive its owner.
    virtual Ticket schedule(Milliseconds delay, std::function<void()> action) = 0;
    virtual void cancel(Ticket ticket) = 0;

    /// Waits while events run. Returns early when the program is told to end.
    virtual void pause(Milliseconds length) = 0;
    /// Lets waiting events run, in the middle of a long loop.
    virtual void let_events_run() = 0;

    LoggerTime now() const { return {std::chrono::floor<std::chrono::seconds>(wall_time()).count()}; }
};

class SystemClock final : public Clock {
public:
    ~SystemClock() override;

    Milliseconds wall_time() const override;
    Milliseconds steady_time() const override;
    Ticket schedule(Milliseconds delay, std::function<void()> action) override;
    void cancel(Ticket ticket) override;
    void pause(Milliseconds length) override;
    void let_events_run() override;

private:
    std::map<Ticket, QTimer*> timers_;
    Ticket last_ticket_ = 0;
};

/// Runs its action once or again and again, until it is stopped or destroyed. The action may do either.
class Timer {
public:
    Timer(Clock& clock, std::function<void()> action);
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    ~Timer();

    /// Starting a running timer starts it afresh.
    void start_once(Milliseconds delay);
    /// A tick can come while an earlier one still shows a message box or pauses.
    void start_repeating(Milliseconds interval);
    void stop();
    bool is_running() const { return ticket_ != 0; }

private:
    void start(Milliseconds interval, bool repeating);

    Clock& clock_;
    std::function<void()> action_;
    Clock::Ticket ticket_ = 0;
};

/// Measures a bounded wait. It counts on across midnight.
class Stopwatch {
public:
    explicit Stopwatch(const Clock& clock) : clock_(clock), start_(clock.steady_time()) {}

    void zero() { start_ = clock_.steady_time(); }
    Milliseconds elapsed() const { return clock_.steady_time() - start_; }

private:
    const Clock& clock_;
    Milliseconds start_;
};

} // namespace varo
