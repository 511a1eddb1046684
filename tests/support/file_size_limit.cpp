/*
 * Lowers the soft RLIMIT_FSIZE of the process and puts it back at the end, together with the
 * earlier SIGXFSZ handler. The hard limit stays untouched, which is what allows the soft one to be
 * raised again.
 */
#include "support/file_size_limit.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace varo {

FileSizeLimit::FileSizeLimit(qint64 bytes) {
    rlimit limit{};
    EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    earlier_limit_ = limit.rlim_cur;
    // Without this the system ends the process instead of failing the write.
    earlier_signal_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0) << "the limit could not be set";
}

FileSizeLimit::~FileSizeLimit() {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(earlier_limit_);
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, earlier_signal_handler_);
}

} // namespace varo
