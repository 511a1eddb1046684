// Stands in for the user at message boxes, and for the desktop that opens files.
#pragma once

#include "platform/desktop.h"
#include "platform/prompter.h"

#include <QStringList>

#include <deque>
#include <functional>
#include <ostream>
#include <vector>

namespace varo {

class FakePrompter final : public Prompter {
public:
    std::vector<Prompt> shown;
    /// The answers to the next questions. Once they are used up the answer is OK or Yes.
    std::deque<bool> answers;
    /// Runs while a box is open, as events would.
    std::function<void(const Prompt&)> while_showing;
    int bells = 0;

    QStringList texts() const {
        QStringList result;
        for (const Prompt& prompt : shown)
            result << prompt.text;
        return result;
    }

    /// An empty prompt when no box has been shown.
    Prompt last() const { return shown.empty() ? Prompt{} : shown.back(); }

    void ring_bell() override { ++bells; }

private:
    bool show(const Prompt& prompt) override {
        shown.push_back(prompt);
        if (while_showing)
            while_showing(prompt);
        if (prompt.buttons == Buttons::ok || answers.empty())
            return true;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

inline void PrintTo(Opened opened, std::ostream* out) {
    *out << (opened == Opened::yes ? "yes" : opened == Opened::no_program ? "no_program" : "failed");
}

class FakeDesktop final : public Desktop {
public:
    QStringList opened;
    Opened answer = Opened::yes;

    Opened open_file(const QString& path, std::function<void()> failed_later) override {
        opened << path;
        failed_later_ = std::move(failed_later);
        return answer;
    }

    /// The program that the last file was handed to ends with an error.
    void fail_later() const {
        if (failed_later_)
            failed_later_();
    }

private:
    std::function<void()> failed_later_;
};

} // namespace varo
