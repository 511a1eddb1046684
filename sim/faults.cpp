/*
 * Decides for each command whether a fault meets it, and damages the reply to match. Planned
 * faults go first, a random one is drawn only when none applies, and silence holds until clear.
 * draw must come before spoil, which places its damage by whether the last fault was random.
 */
#include "sim/faults.h"

#include <algorithm>
#include <array>
#include <ostream>

namespace varo::sim {

std::ostream& operator<<(std::ostream& out, Fault fault) {
    static constexpr std::array names{"bad_crc",    "bad_header",  "cut_reply", "lost_reply",   "lost_command",
                                      "late_reply", "error_reply", "silence",   "unknown_reply"};
    return out << names[static_cast<std::size_t>(fault)];
}

void Faults::at_reply(Fault fault, int index, int times) {
    planned_.push_back({fault, {}, index, times});
}

void Faults::at_packet(Fault fault, int index, int times) {
    planned_.push_back({fault, {"GDATA", "NEXTP", "PREVP"}, index, times});
}

void Faults::at_command(Fault fault, const QByteArray& name, int index, int times) {
    planned_.push_back({fault, {name}, index, times});
}

void Faults::at_random(unsigned seed, double probability, std::vector<Fault> kinds) {
    random_.seed(seed);
    probability_ = probability;
    random_kinds_ = std::move(kinds);
}

void Faults::clear() {
    planned_.clear();
    random_kinds_.clear();
    silent_ = false;
}

std::optional<Fault> Faults::draw(const QByteArray& command) {
    std::optional<Fault> fault = silent_ ? Fault::silence : draw_planned(command);
    // The generator is not advanced when a planned fault struck, so plans shift the random
    // sequence that a seed gives.
    drawn_at_random_ = !fault && !random_kinds_.empty() && random_() < probability_ * std::mt19937::max();
    if (drawn_at_random_)
        fault = random_kinds_[random_() % random_kinds_.size()];
    silent_ = fault == Fault::silence;
    struck_ += fault.has_value();
    return fault;
}

std::optional<Fault> Faults::draw_planned(const QByteArray& command) {
    std::optional<Fault> fault;
    // The loop runs on after a hit so that each matching plan counts this command; the last hit
    // wins. A plan with index 2 and times 2 passes commands 0 and 1 and strikes 2 and 3.
    for (Planned& plan : planned_) {
        if (!plan.commands.empty() && std::ranges::count(plan.commands, command) == 0)
            continue;
        if (plan.to_pass > 0) {
            --plan.to_pass;
        } else if (plan.times > 0) {
            --plan.times;
            fault = plan.fault;
        }
    }
    return fault;
}

QByteArray Faults::spoil(QByteArray reply, Fault fault) {
    constexpr qsizetype header = 4;
    constexpr char noise = '\x80';
    // For a 19-byte reply this is 18: bad_crc flips a bit of byte 11, and cut_reply keeps 9 bytes.
    // At random, a cut still leaves at least one byte and drops at least one.
    const qsizetype last = reply.size() - 1;
    if (fault == Fault::lost_reply)
        reply.clear();
    else if (fault == Fault::unknown_reply)
        reply = "$XY\r";
    else if (fault == Fault::cut_reply)
        reply.truncate(place(reply.size() / 2, 1, last));
    else if (fault == Fault::bad_crc && reply.size() > header)
        reply[place((header + last) / 2, header, last)] ^= noise;
    else if (fault == Fault::bad_crc || fault == Fault::bad_header)
        reply[place(header - 1, 0, header - 1)] ^= noise;
    return reply;
}

qsizetype Faults::place(qsizetype usual, qsizetype first, qsizetype last) {
    return drawn_at_random_ ? first + static_cast<qsizetype>(random_() % (last - first + 1)) : usual;
}

} // namespace varo::sim
