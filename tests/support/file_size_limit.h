// A nearly full disk for the test's own process: no file may grow beyond a size, and a write past it fails.
#pragma once

#include <QtGlobal>

namespace varo {

/// Holds for as long as it lives. A write that would pass `bytes` writes what fits, then fails with "File too large".
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 bytes);
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit();

private:
    quint64 earlier_limit_ = 0;
    void (*earlier_signal_handler_)(int) = nullptr;
};

} // namespace varo
