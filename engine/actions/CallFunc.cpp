#include "engine/actions/CallFunc.h"

namespace engine {

Ptr<CallFunc> CallFunc::create(std::function<void()> fn) {
    if (!fn) return make<CallFunc>(nullptr);
    return make<CallFunc>([fn = std::move(fn)](Node*) { fn(); });
}

CallFunc* CallFunc::do_clone() const { return new CallFunc(fn_); }

void CallFunc::execute() {
    // A copy: the function may drop the last other hold on this action.
    auto fn = fn_;
    if (fn) fn(target_);
}

}  // namespace engine
