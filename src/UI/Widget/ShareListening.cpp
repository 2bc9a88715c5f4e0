/*
 * Turns share events into one of two stored steps: the listeners just write result_, and the poll
 * scheduled on the owner reads it and calls the step. running_ tells stop whether there is
 * anything to undo.
 */
#include "UI/Widget/ShareListening.h"

#include "SDK/Orka/OrkaJava.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

void ShareListening::start(std::function<void()> on_success, std::function<void()> on_failure) {
    // Without this a second start would add another pair of listeners beside the first.
    stop();
    on_success_ = std::move(on_success);
    on_failure_ = std::move(on_failure);
    auto& events = engine::Director::instance().event_dispatcher();
    listeners_.push_back(events.add_custom_listener(OrkaJava::kShareSuccess, [this](engine::EventCustom&) { result_ = Result::Success; }, owner_));
    listeners_.push_back(events.add_custom_listener(OrkaJava::kShareFailure, [this](engine::EventCustom&) { result_ = Result::Failure; }, owner_));
    running_ = true;
    owner_->schedule([this](double) { check(); }, "check_share_result", kPollInterval);
}

void ShareListening::stop() {
    // Cleared ahead of the running_ test, so stopping while idle discards a leftover result too.
    result_ = Result::None;
    if (!running_) return;
    running_ = false;
    owner_->unschedule("check_share_result");
    for (auto id : listeners_) engine::Director::instance().event_dispatcher().remove_listener(id);
    listeners_.clear();
}

void ShareListening::check() {
    if (result_ == Result::None) return;
    const Result r = result_;
    // Reset before the step runs, so a result recorded during the step is kept for the next poll.
    result_ = Result::None;
    // A step may stop the listening (and close its screen): the steps are copied first.
    auto step = r == Result::Success ? on_success_ : on_failure_;
    if (step) step();
}
