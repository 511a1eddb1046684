// The one message box of both programs.
#pragma once

#include "platform/prompter.h"

namespace varo {

/// A question that times out, or is cut short by the end of the program, counts as refused.
class MessageBoxes final : public Prompter {
public:
    enum class Blocks { other_windows, nothing };

    /// A box waits for its answer either way. A program whose only presence is a small window or an icon's menu
    /// keeps that usable while a box waits, with boxes that block nothing.
    explicit MessageBoxes(Blocks blocks = Blocks::other_windows) : blocks_(blocks) {}

    void ring_bell() override;

private:
    bool show(const Prompt& prompt) override;

    Blocks blocks_;
};

} // namespace varo
