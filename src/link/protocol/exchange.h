// One command and its reply: sending, the reply timer with its resends, and handing on what the logger says.
#pragma once

#include "link/line/line.h"
#include "link/protocol/framer.h"
#include "platform/prompter.h"

#include <deque>

namespace varo {

struct Request {
    /// The whole command.
    QByteArray bytes;
    Reply awaited = Reply::OK;
};

/// There is one reply slot: a command replaces the one before it, and only the later is resent. The timer stops for
/// the reply that the slot awaits, for a refusal and for a code that is not known, so the answer to an earlier command
/// cannot hide a silence.
class Exchange : public QObject {
    Q_OBJECT

public:
    Exchange(Line& line, UsbCable& usb, Clock& clock, StatusLine& status, Prompter& prompter,
             Framer::PayloadSize payload_size);

    /// `resend` goes out in place of the request after a time-out, where repeating that would do harm.
    void output(const Request& request, const std::optional<Request>& resend = {});

    /// Keeps the slot for a conversation: a command that awaits anything else is sent, but not watched over.
    /// With `quiet`, silence is the conversation's to report, and the USB cable is not reopened for it.
    void reserve(std::optional<Reply> awaited, bool quiet = false);
    /// The reply just handed on was not the awaited one after all.
    void keep_waiting();
    void stop_waiting();

    /// Throws away what is already on its way from the logger, such as the rest of a reply to a program that has since
    /// ended, and calls `then` once the line has been quiet for a moment. Nothing thrown away is reported.
    void clear_line(std::function<void()> then);
    /// Ends a clearing of the line without calling its `then`.
    void stop_clearing();
    /// The conversation that the reply under way was for has been ended: what is still missing of it is not told in
    /// a box when it does not come.
    void abandon_reply();

    /// Whether a reply is awaited.
    bool comm_busy() const { return waiting_; }
    /// Whether an answer was awaited when the reply that is being handed on came. One that came after every resend
    /// had been given up, or after its conversation had ended, is late.
    bool was_awaited() const { return reply_awaited_; }
    /// Whether the last command went out more than once, so that it may be answered more than once.
    bool was_resent() const { return attempt_ > 1 || cable_reopened_; }
    /// How long a logger has to answer, once the command has left the line.
    Milliseconds reply_time() const;
    /// False from a reopening of the USB cable until it brings bytes again.
    bool usb_ok_flag() const { return usb_ok_; }
    /// As in "$HELLO".
    QString last_command() const { return QString::fromLatin1(slot_.bytes.left(6)); }
    /// How long nothing has gone out or come in.
    Milliseconds quiet_time() const { return clock_.steady_time() - std::max(line_free_at_, last_received_); }

signals:
    /// The command in the slot has gone out, the first time or again.
    void sent(Reply awaited);
    void reply_framed(Reply reply, const QByteArray& payload, bool intact);
    /// No answer is awaited any more, and none came that could be used: there was none after every resend, or the
    /// code of the one that came is not known.
    void gave_up();
    /// Comes just before gave_up() when the reply's code is not known, which the status line has said. `code` is as
    /// the logger sent it.
    void not_understood(const QString& code);

private:
    void write(const QByteArray& bytes);
    void send_slot();
    void set_waiting(bool waiting);
    void start_reply_timer();
    void on_reply_timeout();
    void on_payload_timeout();
    void on_clearing_tick();
    void frame_replies();
    void hand_on(const Frame& frame);
    void notify(const Prompt& notice);
    void show_notices();

    Line& line_;
    UsbCable& usb_;
    Clock& clock_;
    StatusLine& status_;
    Prompter& prompter_;
    Framer::PayloadSize payload_size_;
    Framer framer_;
    Timer reply_timer_;
    Timer payload_timer_;
    Timer notice_timer_;
    Timer clearing_timer_;

    Request slot_;
    Request resend_;
    std::optional<Reply> reserved_;
    /// When all that has been written will have left the line.
    Milliseconds line_free_at_{0};
    /// By when the awaited reply must have passed, even as noise.
    Milliseconds noise_limit_{0};
    Milliseconds last_received_{0};
    std::function<void()> after_clearing_;
    Milliseconds clearing_since_{0};
    int attempt_ = 0;
    bool waiting_ = false;
    bool reply_awaited_ = false;
    bool quiet_ = false;
    bool cable_reopened_ = false;
    bool usb_ok_ = true;
    bool framing_ = false;
    bool payload_abandoned_ = false;
    /// The rest of a reply that a change of link type cut off is let pass until the line falls quiet.
    bool cut_off_by_link_change_ = false;
    /// Whether anything has been sent in this run.
    bool has_spoken_ = false;
    std::deque<Prompt> notices_;
    bool showing_notices_ = false;
};

} // namespace varo
