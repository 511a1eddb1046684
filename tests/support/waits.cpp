/*
 * Polls a condition from a nested event loop, which serves the thread's events between two
 * askings.
 */
#include "support/waits.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace varo {

bool comes_within(std::chrono::milliseconds limit, const std::function<bool()>& done,
                  std::chrono::milliseconds interval) {
    const QDeadlineTimer deadline(limit);
    QEventLoop loop;
    QTimer again;
    again.setInterval(interval);
    QObject::connect(&again, &QTimer::timeout, &loop, &QEventLoop::quit);
    while (!done()) {
        // The limit is checked only after a failed asking, so `done` is asked at least once even
        // with a limit of zero.
        if (deadline.hasExpired())
            return false;
        again.start();
        loop.exec();
    }
    return true;
}

} // namespace varo
