/*
 * Runs delayed actions on Qt timers, one timer for each ticket, and builds single and repeating
 * timers on top of them. Actions run from the event loop of the thread, so nothing fires while
 * that loop is blocked.
 */
#include "platform/clock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QTimer>

namespace varo {

SystemClock::~SystemClock() {
    for (const auto& [ticket, timer] : timers_)
        delete timer;
}

Milliseconds SystemClock::wall_time() const {
    const QDateTime local = QDateTime::currentDateTime();
    return std::chrono::seconds{LoggerTime::of(local.date(), local.time()).seconds} + Milliseconds{local.time().msec()};
}

Milliseconds SystemClock::steady_time() const {
    return std::chrono::duration_cast<Milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

Clock::Ticket SystemClock::schedule(Milliseconds delay, std::function<void()> action) {
    const Ticket ticket = ++last_ticket_;
    auto* timer = timers_[ticket] = new QTimer;
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer, &QTimer::timeout, [this, ticket, action = std::move(action)] {
        // The ticket is dropped before the action runs, so the action may schedule or cancel
        // freely. The timer is still emitting its signal here, which is why cancel uses
        // deleteLater.
        cancel(ticket);
        action();
    });
    timer->start(std::max(delay, 0ms));
    return ticket;
}

void SystemClock::cancel(Ticket ticket) {
    // A ticket that is 0, finished or already cancelled yields an empty node, and nothing happens.
    if (const auto entry = timers_.extract(ticket)) {
        entry.mapped()->stop();
        entry.mapped()->deleteLater();
    }
}

void SystemClock::pause(Milliseconds length) {
    QEventLoop loop;
    QTimer::singleShot(length, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

void SystemClock::let_events_run() {
    QCoreApplication::processEvents();
}

Timer::Timer(Clock& clock, std::function<void()> action) : clock_(clock), action_(std::move(action)) {}

Timer::~Timer() {
    stop();
}

void Timer::start_once(Milliseconds delay) {
    start(delay, false);
}

void Timer::start_repeating(Milliseconds interval) {
    start(interval, true);
}

void Timer::stop() {
    clock_.cancel(std::exchange(ticket_, 0));
}

void Timer::start(Milliseconds interval, bool repeating) {
    stop();
    // The action is copied because it may destroy this timer.
    ticket_ = clock_.schedule(interval, [this, interval, repeating, action = action_] {
        // The ticket is spent, so it is cleared first. A repeating timer is started again before
        // its action, which can then stop it, and the ticks go on while the action waits.
        ticket_ = 0;
        if (repeating)
            start(interval, true);
        action();
    });
}

} // namespace varo
