/*
 * Keeps pending actions ordered by due time and then by ticket, and runs them one at a time as the
 * steady time moves up to each. Wall time is steady time plus an offset, so setting it shifts no
 * timer.
 */
#include "support/fake_clock.h"

#include <QCoreApplication>

namespace varo {

void FakeClock::set_time(LoggerTime time, Milliseconds fraction) {
    wall_offset_ = std::chrono::seconds{time.seconds} + fraction - steady_;
}

void FakeClock::advance(Milliseconds length) {
    advance_until([] { return false; }, length);
}

bool FakeClock::advance_until(const std::function<bool()>& done, Milliseconds limit) {
    const Milliseconds end = steady_ + limit;
    while (!done()) {
        if (due_.empty() || due_.begin()->first.first > end) {
            steady_ = std::max(steady_, end);
            return false;
        }
        // Taken out before it runs, so the action may itself schedule, cancel or advance.
        const auto entry = due_.extract(due_.begin());
        // An action that pauses can move time past later entries; time must not run back.
        steady_ = std::max(steady_, entry.key().first);
        entry.mapped()();
    }
    return true;
}

Clock::Ticket FakeClock::schedule(Milliseconds delay, std::function<void()> action) {
    due_[{steady_ + delay, ++last_ticket_}] = std::move(action);
    return last_ticket_;
}

void FakeClock::cancel(Ticket ticket) {
    std::erase_if(due_, [&](const auto& entry) { return entry.first.second == ticket; });
}

void FakeClock::let_events_run() {
    advance(0ms);
    QCoreApplication::processEvents();
}

} // namespace varo
