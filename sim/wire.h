// One direction of a serial line: what is put in comes out in order, as fast as its baud rate allows.
#pragma once

#include "platform/clock.h"

#include <QByteArray>

#include <deque>

namespace varo::sim {

/// A steady time, finer than the clock's so that the rounding of many short messages does not add up.
using Microseconds = std::chrono::microseconds;

class Wire {
public:
    /// Gets the bytes, their rate and the exact moment at which the last of them arrived.
    using Receiver = std::function<void(const QByteArray& bytes, int baud, Microseconds arrival)>;

    Wire(Clock& clock, Receiver receiver);

    /// The bytes set out at `earliest`, or behind those that are still on their way.
    void send(const QByteArray& bytes, int baud, Microseconds earliest);
    /// Unpaced bytes take no time, but still arrive from the clock.
    void set_paced(bool paced) { paced_ = paced; }
    /// How long the bytes that have arrived so far kept the wire busy.
    Microseconds busy_time() const { return busy_time_; }

private:
    struct Burst {
        QByteArray bytes;
        int baud;
        bool paced;
        Microseconds start;
        qsizetype delivered = 0;

        Microseconds arrival_of(qsizetype count) const;
    };

    void deliver();
    void wait_for_next_chunk();

    Clock& clock_;
    Receiver receiver_;
    Timer timer_;
    std::deque<Burst> bursts_;
    Microseconds free_at_{0};
    Microseconds busy_time_{0};
    bool paced_ = true;
};

} // namespace varo::sim
