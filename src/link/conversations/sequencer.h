// Runs one conversation at a time: a series of commands, each sent when the one before it has been answered.
#pragma once

#include "link/protocol/replies.h"

namespace varo {

/// The wait window of a conversation. A positive value is the number that `please_wait` is opened with.
enum class WaitText {
    downloading = -2,
    setting_up_logger = -1,
    none = 0,
    changing_baud_rate = 1,
    refreshing_channels = 4,
    starting_event_only = 7,
    starting_logger = 8,
    updating_pages_6_7 = 9,
    zeroing_pressure = 10,
};

struct Step {
    std::function<void()> send;
    Reply awaited;
    /// Runs when the reply has been stored. False ends the conversation as a failure.
    std::function<bool()> accept = {};
};

struct Conversation {
    enum class Failure {
        /// The logger refused, answered what was not awaited, or fell silent, and the user has been told.
        told,
        /// It was ended from outside, by abort() or by a conversation that took the link over, and nothing has been
        /// said about it.
        cut_off,
    };

    WaitText wait = WaitText::none;
    /// Without steps it only keeps the link, until finish() or abort().
    std::vector<Step> steps;
    /// One of these two runs, after the wait window has closed. Either may run the next conversation.
    std::function<void()> done = {};
    std::function<void(Failure)> failed = {};

    enum class Silence {
        /// The reply timer reports it, and the conversation has failed.
        fails,
        /// The reply timer reports it and the link is free, but a reply that still comes continues the conversation.
        lingers,
        /// The conversation has failed, and reports that itself.
        fails_quietly,
        /// The reply timer reports it, and the conversation keeps the link and its wait window: a reply that still
        /// comes continues it.
        waits,
    } silence = Silence::fails;

    /// Before the first command, what is still on its way from the logger is thrown away, so that it cannot pass for
    /// an answer.
    bool clears_line = false;
};

class Sequencer : public QObject {
    Q_OBJECT

public:
    Sequencer(Exchange& exchange, Commands& commands, Replies& replies, Clock& clock);

    /// Takes the link over from whatever conversation has it.
    void run(Conversation conversation);
    void finish();
    /// Ends the conversation under way, if there is one, as a failure that has been cut off.
    void abort();

    bool is_running() const { return current_ && !lingering_; }

signals:
    /// WaitText::none closes the window that is open.
    void wait_changed(WaitText wait);

private:
    void send_step();
    void on_reply(Reply reply, bool good);
    void on_silence();
    void fail(Conversation::Failure failure);
    /// Nothing for a conversation that is done.
    void end(std::optional<Conversation::Failure> failure);

    Exchange& exchange_;
    Commands& commands_;
    Timer settle_timer_;
    /// Shared, because a step can end its own conversation while it runs.
    std::shared_ptr<const Conversation> current_;
    std::size_t step_ = 0;
    std::optional<Reply> awaited_;
    bool lingering_ = false;
};

} // namespace varo
