/*
 * Holds one function taking the node; a function without arguments is adapted to that form.
 */
#pragma once
#include <functional>

#include "engine/actions/ActionInstant.h"

namespace engine {

// Calls a function, with or without the target node.
class CallFunc : public ActionInstant {
public:
    // An empty function is passed on as null, not wrapped, so execute() finds nothing to call.
    static Ptr<CallFunc> create(std::function<void()> fn);
    static Ptr<CallFunc> create(std::function<void(Node*)> fn) { return make<CallFunc>(std::move(fn)); }
    explicit CallFunc(std::function<void(Node*)> fn) : fn_(std::move(fn)) {}
    Ptr<CallFunc> clone() const { return Ptr<CallFunc>::adopt(do_clone()); }

protected:
    CallFunc* do_clone() const override;
    void execute() override;

private:
    std::function<void(Node*)> fn_;
};

}  // namespace engine
