/*
 * Moves a conversation on from event to event: run() sends the first step, and each awaited reply
 * that is accepted advances step_ and sends the next. Success, failure and takeover all pass
 * through end(), which clears the shared state before it runs the handler. Functions that call
 * into a step hold their own copy of current_, since the step may end the conversation.
 */
#include "link/conversations/sequencer.h"

namespace varo {

Sequencer::Sequencer(Exchange& exchange, Commands& commands, Replies& replies, Clock& clock)
    : exchange_(exchange), commands_(commands), settle_timer_(clock, [this] { send_step(); }) {
    connect(&replies, &Replies::handled, this, &Sequencer::on_reply);
    connect(&replies, &Replies::unexpected_ok, this, [this] {
        exchange_.stop_waiting();
        fail(Conversation::Failure::told);
    });
    connect(&exchange, &Exchange::gave_up, this, &Sequencer::on_silence);
}

void Sequencer::run(Conversation conversation) {
    fail(Conversation::Failure::cut_off);
    current_ = std::make_shared<Conversation>(std::move(conversation));
    step_ = 0;
    if (current_->wait != WaitText::none)
        emit wait_changed(current_->wait);
    // A slot on wait_changed can end the conversation before its first step, so current_ is tested
    // again.
    if (!current_ || current_->steps.empty())
        return;
    if (current_->clears_line)
        exchange_.clear_line([this, conversation = current_] {
            // The line may be clear only after another conversation has taken over, and then
            // nothing must be sent for this one.
            if (current_ == conversation)
                send_step();
        });
    else
        send_step();
}

void Sequencer::finish() {
    end(std::nullopt);
}

void Sequencer::abort() {
    fail(Conversation::Failure::cut_off);
}

void Sequencer::fail(Conversation::Failure failure) {
    // A command of a conversation that has failed must not go on being resent.
    if (is_running())
        exchange_.stop_waiting();
    if (current_ && failure == Conversation::Failure::cut_off)
        exchange_.abandon_reply();
    end(failure);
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
        return fail(Conversation::Failure::told);
    if (reply != awaited_)
        return;
    // Until the next step is sent nothing is awaited, so an echo that arrives while settle_timer_
    // runs is dropped by the test above.
    awaited_.reset();
    lingering_ = false;
    const auto conversation = current_;
    const Step& step = conversation->steps[step_];
    const bool accepted = good && (!step.accept || step.accept());
    if (current_ != conversation)
        return;
    if (!accepted)
        fail(Conversation::Failure::told);
    else if (++step_ == conversation->steps.size())
        finish();
    else if (exchange_.was_resent() && conversation->steps[step_].awaited == reply)
        // A command that went out twice may be answered twice, and the echo must not pass for the next answer.
        settle_timer_.start_once(exchange_.reply_time());
    else
        send_step();
}

void Sequencer::on_silence() {
    if (!current_)
        return;
    switch (current_->silence) {
    case Conversation::Silence::lingers:
        // is_running() turns false, but current_ and awaited_ stay, so a late reply still finds
        // its step.
        lingering_ = true;
        exchange_.reserve(std::nullopt);
        return;
    case Conversation::Silence::waits:
        return;
    case Conversation::Silence::fails:
    case Conversation::Silence::fails_quietly:
        fail(Conversation::Failure::told);
    }
}

void Sequencer::end(std::optional<Conversation::Failure> failure) {
    // current_ is emptied first, so a call to abort() or finish() from a slot or handler finds
    // nothing to end twice.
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
    // The handlers come last because either may call run(), whose new state the clearing above
    // would wipe.
    if (!failure && conversation->done)
        conversation->done();
    else if (failure && conversation->failed)
        conversation->failed(*failure);
}

} // namespace varo
