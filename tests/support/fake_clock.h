// A clock that moves only when it is told to, running what falls due on the way.
#pragma once

#include "platform/clock.h"

namespace varo {

class FakeClock final : public Clock {
public:
    explicit FakeClock(LoggerTime start = LoggerTime::of(2026, 3, 14, 10, 0, 0)) { set_time(start); }

    /// Sets the wall clock; timers take no notice.
    void set_time(LoggerTime time, Milliseconds fraction = 0ms);
    void advance(Milliseconds length);
    /// Advances until `done`, which is asked after every action. False when `limit` has passed first.
    bool advance_until(const std::function<bool()>& done, Milliseconds limit = 10min);

    Milliseconds wall_time() const override { return wall_offset_ + steady_; }
    Milliseconds steady_time() const override { return steady_; }
    Ticket schedule(Milliseconds delay, std::function<void()> action) override;
    void cancel(Ticket ticket) override;
    void pause(Milliseconds length) override { advance(length); }
    void let_events_run() override;

private:
    std::map<std::pair<Milliseconds, Ticket>, std::function<void()>> due_;
    Milliseconds steady_{0};
    Milliseconds wall_offset_{0};
    Ticket last_ticket_ = 0;
};

} // namespace varo
