// The two-letter codes with which a logger answers.
#pragma once

#include <QByteArrayView>

#include <optional>

namespace varo {

enum class Reply {
    OK,
    RT,
    DA,
    DN,
    DZ,
    PS,
    CB,
    AK,
    DT,
    PT,
    PW,
    PL,
    GC,
    PC,
    LS,
    ET,
    DL,
    E1,
    E2,
    E3,
    E4,
    G1,
    G2,
    G3,
    G4,
    G5,
    G6,
    G7,
    G8,
    G9,
    GA
};

std::optional<Reply> reply_of(QByteArrayView code);
QByteArrayView code_of(Reply reply);

/// Whether the logger says that it will not carry out the command.
constexpr bool is_refusal(Reply reply) {
    return reply >= Reply::DL && reply <= Reply::E4;
}

constexpr bool is_packet(Reply reply) {
    return reply == Reply::DA || reply == Reply::DN || reply == Reply::DZ;
}

/// Whether `reply` answers a command that awaits `awaited`. A logger may send DZ in place of DN.
constexpr bool answers(Reply reply, Reply awaited) {
    return (reply == Reply::DZ ? Reply::DN : reply) == awaited;
}

/// Pages count from 1 to 10, which is page A.
constexpr Reply page_reply(int page) {
    return static_cast<Reply>(static_cast<int>(Reply::G1) + page - 1);
}

/// 0 for a reply that carries no configuration page.
constexpr int page_of(Reply reply) {
    return reply >= Reply::G1 ? static_cast<int>(reply) - static_cast<int>(Reply::G1) + 1 : 0;
}

} // namespace varo
