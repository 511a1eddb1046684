// The real desktop, which opens files in the user's own programs.
#pragma once

#include "platform/desktop.h"

#include <QObject>

namespace varo {

class Clock;

class SystemDesktop final : public Desktop {
public:
    explicit SystemDesktop(Clock& clock) : clock_(clock) {}
    SystemDesktop(const SystemDesktop&) = delete;
    SystemDesktop& operator=(const SystemDesktop&) = delete;
    ~SystemDesktop() override;

    /// Waits a few seconds at most, while events other than the user's run, to learn whether the program started.
    Opened open_file(const QString& path, std::function<void()> failed_later) override;

private:
    Clock& clock_;
    /// Openers that were still running the program when the wait was over.
    QObject running_;
};

} // namespace varo
