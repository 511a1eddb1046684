// What every fuzz target shares: the application object that Qt wants, and stopping with a reason when a check fails.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <QByteArray>

namespace varo::fuzz {

/// Makes the application object once, with no display. Call it at the start of each input.
void start_qt();

/// Prints the reason and aborts, which the fuzzer reports as a crash with this input.
[[noreturn]] void fail(const char* what);

inline void require(bool sound, const char* what) {
    if (!sound)
        fail(what);
}

inline QByteArray remaining_bytes(FuzzedDataProvider& input) {
    const std::vector<char> bytes = input.ConsumeRemainingBytes<char>();
    return QByteArray(bytes.data(), std::ssize(bytes));
}

inline QByteArray bytes_of(FuzzedDataProvider& input, std::size_t most) {
    const std::vector<char> bytes = input.ConsumeBytes<char>(input.ConsumeIntegralInRange<std::size_t>(0, most));
    return QByteArray(bytes.data(), std::ssize(bytes));
}

} // namespace varo::fuzz
