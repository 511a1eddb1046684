// What is to go wrong on a simulated logger's line, and when.
#pragma once

#include "platform/clock.h"

#include <QByteArray>

#include <iosfwd>
#include <optional>
#include <random>
#include <vector>

namespace varo::sim {

enum class Fault {
    bad_crc,       ///< A payload byte is damaged; in a reply without payload, the header.
    bad_header,    ///< The header's CR is damaged; at random, any of its four bytes.
    cut_reply,     ///< Only the first half arrives; at random, any beginning.
    lost_reply,    ///< The logger acts, but nothing arrives.
    lost_command,  ///< The logger neither acts nor answers.
    late_reply,    ///< Held for `Faults::lateness`; later replies queue behind it.
    error_reply,   ///< The logger does not act and answers E2.
    silence,       ///< This command and all later ones are lost, until `Faults::clear`.
    unknown_reply, ///< The logger does not act and answers with a code that no logger sends, XY.
};

std::ostream& operator<<(std::ostream& out, Fault fault);

/// Commands are counted from 0 and from now on, resends included. `times` hits that many in a row.
class Faults {
public:
    void at_reply(Fault fault, int index = 0, int times = 1);
    /// Counts GDATA, NEXTP and PREVP.
    void at_packet(Fault fault, int index = 0, int times = 1);
    /// Counts the commands of one name, such as "GINF3".
    void at_command(Fault fault, const QByteArray& name, int index = 0, int times = 1);
    /// Each command meets one of `kinds` with the given probability.
    void at_random(unsigned seed, double probability,
                   std::vector<Fault> kinds = {Fault::bad_crc, Fault::bad_header, Fault::cut_reply, Fault::lost_reply,
                                               Fault::lost_command, Fault::late_reply});
    /// The line is sound again.
    void clear();

    /// How many commands have met a fault.
    int struck() const { return struck_; }

    /// For the logger: the fault that this command meets, if any.
    std::optional<Fault> draw(const QByteArray& command);
    /// For the logger: what the fault just drawn leaves of a reply.
    QByteArray spoil(QByteArray reply, Fault fault);

    Milliseconds lateness = 1500ms;

private:
    struct Planned {
        Fault fault;
        /// Empty for every command.
        std::vector<QByteArray> commands;
        int to_pass;
        int times;
    };

    std::optional<Fault> draw_planned(const QByteArray& command);
    qsizetype place(qsizetype usual, qsizetype first, qsizetype last);

    std::vector<Planned> planned_;
    std::mt19937 random_;
    std::vector<Fault> random_kinds_;
    double probability_ = 0;
    bool drawn_at_random_ = false;
    bool silent_ = false;
    int struck_ = 0;
};

} // namespace varo::sim
