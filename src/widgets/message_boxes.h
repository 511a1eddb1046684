// The one message box of both programs.
#pragma once

#include "platform/prompter.h"

namespace varo {

/// A question that times out, or is cut short by the end of the program, counts as refused.
class MessageBoxes final : public Prompter {
public:
    void ring_bell() override;

private:
    bool show(const Prompt& prompt) override;
};

} // namespace varo
