// What every fuzz target shares: the application object that Qt wants, and stopping with a reason when a check fails.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

namespace varo::fuzz {

/// Makes the application object once, with no display. Call it at the start of each input.
void start_qt();

/// A folder of this process's own, in which the temporary working folders made after it are made, so that a target
/// can see whether anything was written beside them.
class Surroundings {
public:
    Surroundings();
    /// Takes what the folder holds now as what it should hold.
    void settle();
    bool are_untouched() const { return entries() == settled_; }

private:
    QStringList entries() const;

    QTemporaryDir folder_;
    QStringList settled_;
};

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
