// The real desktop, which opens files in the user's own programs.
#pragma once

#include "platform/desktop.h"

namespace varo {

class SystemDesktop final : public Desktop {
public:
    bool open_file(const QString& path) override;
};

} // namespace varo
