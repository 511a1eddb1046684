/*
 * Turns the two letters of a code into a Reply and back. Both ways use one table in which a code's
 * place is its value in the enum, so the two orders must stay the same.
 */
#include "link/protocol/reply.h"

#include <algorithm>
#include <array>

namespace varo {
namespace {

constexpr std::array<QByteArrayView, 31> codes{"OK", "RT", "DA", "DN", "DZ", "PS", "CB", "AK", "DT", "PT", "PW",
                                               "PL", "GC", "PC", "LS", "ET", "DL", "E1", "E2", "E3", "E4", "G1",
                                               "G2", "G3", "G4", "G5", "G6", "G7", "G8", "G9", "GA"};
// Compares only the lengths; the order has to be kept by hand.
static_assert(codes.size() == static_cast<int>(Reply::GA) + 1);

} // namespace

std::optional<Reply> reply_of(QByteArrayView code) {
    const auto found = std::ranges::find(codes, code);
    return found == codes.end() ? std::nullopt : std::optional(static_cast<Reply>(found - codes.begin()));
}

QByteArrayView code_of(Reply reply) {
    return codes.at(static_cast<std::size_t>(reply));
}

} // namespace varo
