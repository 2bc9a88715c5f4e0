/*
 * Lets execute() run once per start: further updates, and any without a target, do nothing.
 */
#include "engine/actions/ActionInstant.h"

namespace engine {

void ActionInstant::start_with_target(Node* target) {
    FiniteTimeAction::start_with_target(target);
    fired_ = false;
}

void ActionInstant::update(double) {
    if (fired_ || !target_) return;
    fired_ = true;
    execute();
}

}  // namespace engine
