#include "link/protocol/exchange.h"

#include "codec/number_text.h"
#include "records/status_line.h"

#include <QScopedValueRollback>

namespace varo {
namespace {

constexpr int attempts = 4;
/// How long a payload may stall, from its last byte.
constexpr Milliseconds serial_stall = 5s;
constexpr Milliseconds usb_stall = 1s;
/// A reply's header and CRC.
constexpr int reply_frame = 6;
/// The line counts as clear after this long without a byte. It is longer than the USB cable's idle poll.
constexpr Milliseconds quiet_line = 300ms;
/// The longest reply, a download packet on the serial port.
constexpr int longest_reply = 2048 + reply_frame;

QString byte_codes(const QByteArray& bytes) {
    constexpr int most_shown = 256;
    QString codes;
    for (const char byte : bytes.left(most_shown))
        codes += QString::number(static_cast<unsigned char>(byte)) + "...";
    return codes;
}

} // namespace

Exchange::Exchange(Line& line, UsbCable& usb, Clock& clock, StatusLine& status, Prompter& prompter,
                   Framer::PayloadSize payload_size)
    : line_(line), usb_(usb), clock_(clock), status_(status), prompter_(prompter),
      payload_size_(std::move(payload_size)), framer_(payload_size_),
      reply_timer_(clock, [this] { on_reply_timeout(); }), payload_timer_(clock, [this] { on_payload_timeout(); }),
      notice_timer_(clock, [this] { show_notices(); }), clearing_timer_(clock, [this] { on_clearing_tick(); }) {
    // What came on the line before cannot be continued by what comes on another. The serial port may stay, as from
    // RS-232 to the GSM modem, and then the rest of the reply under way still comes on it, where it is no header.
    connect(&line, &Line::connection_type_changed, this, [this] {
        cut_off_by_link_change_ = framer_.is_in_payload();
        framer_.clear();
        payload_timer_.stop();
    });
    connect(&line, &Line::received, this, [this](const QByteArray& bytes) {
        usb_ok_ = true;
        const Milliseconds now = clock_.steady_time();
        const Milliseconds since_last = now - std::exchange(last_received_, now);
        if (cut_off_by_link_change_ && since_last < quiet_line)
            return;
        cut_off_by_link_change_ = false;
        // Before this program has said anything, what comes is the rest of what an earlier run asked for.
        if (after_clearing_ || !has_spoken_)
            return;
        framer_.add(bytes);
        // A reply whose header was damaged goes by as noise, which takes as long as the reply would have.
        if (waiting_ && clock_.steady_time() < noise_limit_)
            start_reply_timer();
        frame_replies();
    });
}

Milliseconds Exchange::reply_time() const {
    return line_.connection_type() == LinkType::gsm_modem ? 10s : 1s;
}

void Exchange::output(const Request& request, const std::optional<Request>& resend) {
    if (reserved_ && *reserved_ != request.awaited) {
        write(request.bytes);
        return;
    }
    slot_ = request;
    resend_ = resend.value_or(request);
    attempt_ = 1;
    cable_reopened_ = false;
    send_slot();
}

void Exchange::reserve(std::optional<Reply> awaited, bool quiet) {
    reserved_ = awaited;
    quiet_ = quiet;
}

void Exchange::write(const QByteArray& bytes) {
    has_spoken_ = true;
    line_free_at_ = std::max(line_free_at_, clock_.steady_time()) + time_on_wire(bytes.size(), line_.baud_rate());
    line_.write(bytes);
}

void Exchange::send_slot() {
    // Writing can show a box, and the reply can come while it is open.
    set_waiting(true);
    reply_timer_.stop();
    write(slot_.bytes);
    emit sent(slot_.awaited);
    noise_limit_ =
        line_free_at_ + reply_time() + time_on_wire(payload_size_(slot_.awaited) + reply_frame, line_.baud_rate());
    if (waiting_)
        start_reply_timer();
}

void Exchange::keep_waiting() {
    set_waiting(true);
    start_reply_timer();
}

void Exchange::stop_waiting() {
    set_waiting(false);
    reply_timer_.stop();
}

void Exchange::set_waiting(bool waiting) {
    waiting_ = waiting;
    usb_.set_awaiting_reply(waiting || after_clearing_);
}

void Exchange::clear_line(std::function<void()> then) {
    framer_.clear();
    payload_timer_.stop();
    after_clearing_ = std::move(then);
    clearing_since_ = clock_.steady_time();
    // A command that still awaits its answer is given up, as the next command would replace it. The cable is read at
    // once meanwhile, so that the quiet that is waited for is the logger's.
    stop_waiting();
    clearing_timer_.start_once(quiet_line);
}

void Exchange::on_clearing_tick() {
    // A line that never falls quiet is given as long as the answers to a command and its resends take, back to back
    // as a slow logger sends them, and then it is spoken to anyway.
    const Milliseconds now = clock_.steady_time();
    const Milliseconds quiet = now - std::max(last_received_, clearing_since_);
    const Milliseconds longest = attempts * time_on_wire(longest_reply, line_.baud_rate()) + quiet_line;
    if (quiet < quiet_line && now - clearing_since_ < longest) {
        clearing_timer_.start_once(quiet_line - quiet);
        return;
    }
    const std::function<void()> then = std::exchange(after_clearing_, nullptr);
    set_waiting(waiting_);
    framer_.clear();
    then();
}

void Exchange::abandon_reply() {
    payload_abandoned_ = framer_.is_in_payload();
}

void Exchange::stop_clearing() {
    clearing_timer_.stop();
    if (std::exchange(after_clearing_, nullptr))
        set_waiting(waiting_);
}

void Exchange::start_reply_timer() {
    reply_timer_.start_once(std::max(line_free_at_ - clock_.steady_time(), 0ms) + reply_time());
}

void Exchange::on_reply_timeout() {
    // A payload has a time-out of its own, and while a handler shows a box the reply may be waiting unread.
    if (framer_.is_in_payload() || framing_) {
        start_reply_timer();
        return;
    }
    // The stump of a header would spoil the next one.
    framer_.clear();
    slot_ = resend_;
    if (attempt_ < attempts) {
        status_.disp_line(QString("Retry %1").arg(++attempt_));
        send_slot();
        return;
    }
    if (!quiet_) {
        status_.disp_line("No Reply to  " + last_command() + "  After 1 Try and 3 Retries with timeout of " +
                          fixed_text(std::chrono::duration<double>(reply_time()).count(), 2) + " Secs");
        if (line_.connection_type() == LinkType::usb && !std::exchange(cable_reopened_, true)) {
            usb_.usb_fix();
            usb_ok_ = false;
            attempt_ = 1;
            send_slot();
            return;
        }
    }
    stop_waiting();
    emit gave_up();
}

void Exchange::frame_replies() {
    if (framing_)
        return;
    const QScopedValueRollback framing(framing_, true);
    payload_timer_.stop();
    for (;;) {
        const std::optional<Frame> frame = framer_.next();
        if (!frame)
            break;
        hand_on(*frame);
        payload_abandoned_ = false;
    }
    if (framer_.is_in_payload())
        payload_timer_.start_once(line_.connection_type() == LinkType::usb ? usb_stall : serial_stall);
}

void Exchange::on_payload_timeout() {
    if (line_.connection_type() != LinkType::usb && !std::exchange(payload_abandoned_, false)) {
        notify(
            {QString("Timeout waiting for %1\n%2 in buffer").arg(framer_.bytes_wanted()).arg(framer_.bytes_waiting()),
             "Comms Error", Icon::stop, 1s});
        notify({"Too few bytes", "Too Short", Icon::stop, 1s});
    }
    {
        const QScopedValueRollback framing(framing_, true);
        hand_on(framer_.cut_short());
    }
    frame_replies();
}

void Exchange::hand_on(const Frame& frame) {
    switch (frame.kind) {
    case Frame::Kind::noise:
        status_.disp_line("*** Unexpected Characters Received !!!");
        if (line_.connection_type() != LinkType::usb)
            notify({"Received String = " + byte_codes(frame.bytes), "Debug", Icon::information});
        return;
    case Frame::Kind::unknown_code:
        notify({"Reply " + from_logger_bytes(frame.bytes) + " not understood", "Incomming Reply", Icon::information});
        // The command has had an answer, if not one that can be used: it is not sent again, and the conversation
        // goes on as after a silence.
        if (waiting_) {
            stop_waiting();
            // The line would otherwise go on with what was said before, a success or an attempt.
            status_.disp_line("Reply " + from_logger_bytes(frame.bytes) + " from the Logger not understood");
            emit not_understood(from_logger_bytes(frame.bytes));
            emit gave_up();
        }
        return;
    case Frame::Kind::reply:
        reply_awaited_ = waiting_;
        if (answers(frame.reply, slot_.awaited) || is_refusal(frame.reply))
            stop_waiting();
        else if (waiting_ && !frame.bytes.isEmpty() && frame.intact)
            start_reply_timer();
        emit reply_framed(frame.reply, frame.bytes, frame.intact);
    }
}

void Exchange::notify(const Prompt& notice) {
    // The boxes wait until framing is over, so that a box left open cannot hold up a conversation. One that comes
    // while another is open is shown after it.
    notices_.push_back(notice);
    if (!showing_notices_)
        notice_timer_.start_once(0ms);
}

void Exchange::show_notices() {
    if (showing_notices_)
        return;
    const QScopedValueRollback showing(showing_notices_, true);
    while (!notices_.empty()) {
        const Prompt notice = notices_.front();
        notices_.pop_front();
        prompter_.tell(notice);
    }
}

} // namespace varo
