#pragma once
#include <functional>

#include "engine/scene/Scene.h"
#include "engine/ui/Timeline.h"
#include "engine/ui/Widget.h"

// The pen that marks the day just claimed on the sign-in board ("sign_in_anim.csb"): it plays
// "sign_pen" once from its creation and, at "sign_pen_end", runs the callback if one is set.
class SignPenWidget : public engine::Layer {
public:
    SignPenWidget();
    static engine::Ptr<SignPenWidget> create() { return engine::make<SignPenWidget>(); }
    void set_sign_callback(std::function<void()> callback) { callback_ = std::move(callback); }

private:
    engine::Ptr<engine::Widget> root_;
    engine::Ptr<engine::Timeline> timeline_;
    std::function<void()> callback_;
};
