// The baud codes 1 to 7, shared by the options table and the logger's own baud command.
#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>

namespace varo {

constexpr std::array<int, 7> baud_rates{1200, 2400, 9600, 19200, 38400, 57600, 115200};
constexpr int default_baud_code = 4;

/// A code outside 1 to 7 stands for the default rate.
constexpr int baud_rate_of(int code) {
    return baud_rates[(code >= 1 && code <= std::ssize(baud_rates) ? code : default_baud_code) - 1];
}

/// 0 for a rate that has no code.
constexpr int baud_code_of(int rate) {
    const auto found = std::find(baud_rates.begin(), baud_rates.end(), rate);
    return found == baud_rates.end() ? 0 : static_cast<int>(found - baud_rates.begin()) + 1;
}

/// How long bytes take on the wire, with a start bit and two stop bits each.
constexpr std::chrono::milliseconds time_on_wire(std::int64_t bytes, int rate) {
    return std::chrono::milliseconds{(bytes * 11 * 1000 + rate - 1) / rate};
}

} // namespace varo
