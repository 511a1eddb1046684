#include "link/conversations/sequencer.h"

namespace varo {

Sequencer::Sequencer(Exchange& exchange, Commands& commands, Replies& replies, Clock& clock)
    : exchange_(exchange), commands_(commands), settle_timer_(clock, [this] { send_step(); }) {
    connect(&replies, &Replies::handled, this, &Sequencer::on_reply);
    connect(&replies, &Replies::unexpected_ok, this, [this] {
        exchange_.stop_waiting();
        abort();
    });
    connect(&exchange, &Exchange::gave_up, this, &Sequencer::on_silence);
}

void Sequencer::run(Conversation conversation) {
    abort();
    current_ = std::make_shared<Conversation>(std::move(conversation));
    step_ = 0;
    if (current_->wait != WaitText::none)
        emit wait_changed(current_->wait);
    if (!current_ || current_->steps.empty())
        return;
    if (current_->clears_line)
        exchange_.clear_line([this, conversation = current_] {
            if (current_ == conversation)
                send_step();
        });
    else
        send_step();
}

void Sequencer::finish() {
    end(&Conversation::done);
}

void Sequencer::abort() {
    // A command of a conversation that has failed must not go on being resent.
    if (is_running())
        exchange_.stop_waiting();
    end(&Conversation::failed);
}

void Sequencer::send_step() {
    const auto conversation = current_;
    const Step& step = conversation->steps[step_];
    awaited_ = step.awaited;
    exchange_.reserve(awaited_, conversation->silence == Conversation::Silence::fails_quietly);
    step.send();
}

void Sequencer::on_reply(Reply reply, bool good) {
    if (is_refusal(reply))
        return abort();
    if (reply != awaited_)
        return;
    awaited_.reset();
    lingering_ = false;
    const auto conversation = current_;
    const Step& step = conversation->steps[step_];
    const bool accepted = good && (!step.accept || step.accept());
    if (current_ != conversation)
        return;
    if (!accepted)
        abort();
    else if (++step_ == conversation->steps.size())
        finish();
    else if (exchange_.was_resent() && conversation->steps[step_].awaited == reply)
        // A command that went out twice may be answered twice, and the echo must not pass for the next answer.
        settle_timer_.start_once(exchange_.reply_time());
    else
        send_step();
}

void Sequencer::on_silence() {
    if (current_ && current_->silence == Conversation::Silence::lingers) {
        lingering_ = true;
        exchange_.reserve(std::nullopt);
    } else {
        abort();
    }
}

void Sequencer::end(std::function<void()> Conversation::*outcome) {
    const auto conversation = std::exchange(current_, nullptr);
    if (!conversation)
        return;
    awaited_.reset();
    lingering_ = false;
    settle_timer_.stop();
    exchange_.stop_clearing();
    commands_.cancel_sync();
    exchange_.reserve(std::nullopt);
    if (conversation->wait != WaitText::none)
        emit wait_changed(WaitText::none);
    if (const auto& action = (*conversation).*outcome)
        action();
}

} // namespace varo
