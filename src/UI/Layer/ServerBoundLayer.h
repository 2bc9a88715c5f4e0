#pragma once
#include <functional>
#include <string>

#include "UI/Layer/ModalLayer.h"

namespace engine {
class ListView;
}

// A dialog whose server calls are bound to it: it is a target of the protocol while it is in
// the scene, so an answer that arrives after it has left is dropped with all its effects.
//
//   class FriendLayer : public ServerBoundLayer { ... RPC::get_instance().call_bind(route, args, this, cb); };
class ServerBoundLayer : public ModalLayer {
public:
    using ModalLayer::ModalLayer;

    // A new wrapper of the widget with the elastic press (rows made at run time).
    static engine::Ptr<ButtonWrap> wrap_widget(engine::Widget* w);

    // Empties a list of the layout and clips its drawing to its own box, so rows scrolled out
    // of it do not show; null when the widget is not a list.
    static engine::ListView* prepare_list(engine::Widget* list);
    // delay seconds later, lets the list scroll extra units further (room below its last row
    // for a panel that opens there); the rows stay where they stand.
    static void grow_list(engine::ListView* list, double extra, double delay);

    void on_enter() override;
    void on_exit() override;

protected:
    // The button at that path: a press plays the sound, then runs the action.
    engine::Ptr<ButtonWrap> wire_button(const std::string& path, const char* sound, std::function<void()> action);
};
