#pragma once
#include <functional>
#include <string>

#include "UI/Layer/ModalLayer.h"

// A dialog whose server calls are bound to it: it is a target of the protocol while it is in
// the scene, so an answer that arrives after it has left is dropped with all its effects.
//
//   class FriendLayer : public ServerBoundLayer { ... RPC::get_instance().call_bind(route, args, this, cb); };
class ServerBoundLayer : public ModalLayer {
public:
    using ModalLayer::ModalLayer;

    // A new wrapper of the widget with the elastic press (rows made at run time).
    static engine::Ptr<ButtonWrap> wrap_widget(engine::Widget* w);

    void on_enter() override;
    void on_exit() override;

protected:
    // The button at that path: a press plays the sound, then runs the action.
    engine::Ptr<ButtonWrap> wire_button(const std::string& path, const char* sound, std::function<void()> action);
};
