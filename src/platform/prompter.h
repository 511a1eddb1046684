// Message boxes, for code that has no widgets and for tests that answer them.
#pragma once

#include <QString>

#include <chrono>

namespace varo {

enum class Icon { none, stop, question, warning, information };
enum class Buttons { ok, ok_cancel, yes_no };

struct Prompt {
    /// Plain text, with "\n" between its lines.
    QString text;
    /// Empty for the program's own name.
    QString title;
    Icon icon = Icon::none;
    /// The box closes itself after this long; 0 waits for the user.
    std::chrono::milliseconds timeout{0};
    Buttons buttons = Buttons::ok;
    /// Whether No or Cancel is the default button.
    bool default_refuses = false;
};

/// A box is modal and lets events run: timers tick and replies arrive before the call returns.
class Prompter {
public:
    virtual ~Prompter() = default;

    /// True for OK and Yes.
    bool ask(const Prompt& prompt) {
        ++open_boxes_;
        const bool agreed = show(prompt);
        --open_boxes_;
        return agreed;
    }

    void tell(const Prompt& prompt) { ask(prompt); }

    bool is_showing() const { return open_boxes_ > 0; }

    virtual void ring_bell() = 0;

protected:
    virtual bool show(const Prompt& prompt) = 0;

private:
    int open_boxes_ = 0;
};

} // namespace varo
