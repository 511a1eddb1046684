/*
 * Queues bursts of bytes and hands them to the receiver in chunks, at the moments when a serial
 * line would. `send` sets a burst behind the one before it through `free_at_`, and one timer
 * serves the burst at the front: `deliver` takes the bytes that have arrived, and
 * `wait_for_next_chunk` sets the timer for the next ones.
 */
#include "sim/wire.h"

#include <algorithm>

namespace varo::sim {

namespace {

constexpr int bits_per_byte = 11;
constexpr Milliseconds chunk_time = 16ms;
/// Timers count whole milliseconds, so a byte is handed over at the nearest one.
constexpr Microseconds rounding = 500us;

} // namespace

Microseconds Wire::Burst::arrival_of(qsizetype count) const {
    // Counted from the start of the burst each time, so that rounding does not add up: at 1200
    // baud one byte takes 9166 us and 120 bytes take 1.1 s.
    return paced ? start + Microseconds{Microseconds{1s} * count * bits_per_byte / baud} : start;
}

Wire::Wire(Clock& clock, Receiver receiver)
    : clock_(clock), receiver_(std::move(receiver)), timer_(clock, [this] { deliver(); }) {}

void Wire::send(const QByteArray& bytes, int baud, Microseconds earliest) {
    if (bytes.isEmpty() || baud <= 0)
        return;
    bursts_.push_back({bytes, baud, paced_, std::max(earliest, free_at_)});
    free_at_ = bursts_.back().arrival_of(bytes.size());
    if (!timer_.is_running())
        wait_for_next_chunk();
}

void Wire::deliver() {
    const Microseconds now = clock_.steady_time() + rounding;
    Burst& burst = bursts_.front();
    const qsizetype first = burst.delivered;
    while (burst.delivered < burst.bytes.size() && burst.arrival_of(burst.delivered + 1) <= now)
        ++burst.delivered;

    // What the receiver needs is copied out first, since `burst` dangles once the front is popped.
    const QByteArray chunk = burst.bytes.mid(first, burst.delivered - first);
    const int baud = burst.baud;
    const Microseconds arrival = burst.arrival_of(burst.delivered);
    busy_time_ += arrival - burst.arrival_of(first);
    if (burst.delivered == burst.bytes.size())
        bursts_.pop_front();

    // The receiver comes last: it may show a message box, and the line runs on meanwhile.
    wait_for_next_chunk();
    if (!chunk.isEmpty())
        receiver_(chunk, baud, arrival);
}

void Wire::wait_for_next_chunk() {
    if (bursts_.empty())
        return;
    const Burst& burst = bursts_.front();
    // The next byte plus 16 ms, or the end of the burst if that comes sooner. For a long burst at
    // 1200 baud the timer first fires after 25 ms and finds two bytes.
    const Microseconds due =
        std::min(burst.arrival_of(burst.delivered + 1) + chunk_time, burst.arrival_of(burst.bytes.size()));
    timer_.start_once(std::max(std::chrono::ceil<Milliseconds>(due - rounding) - clock_.steady_time(), 0ms));
}

} // namespace varo::sim
