#include "UI/Layer/ServerBoundLayer.h"

#include "UI/Widget/ButtonWrap.h"
#include "core/RPC.h"
#include "core/UiEffects.h"

void ServerBoundLayer::on_enter() {
    ModalLayer::on_enter();
    RPC::get_instance().register_target(this);
}

void ServerBoundLayer::on_exit() {
    RPC::get_instance().unregister_target(this);
    ModalLayer::on_exit();
}

engine::Ptr<ButtonWrap> ServerBoundLayer::wrap_widget(engine::Widget* w) {
    auto b = ButtonWrap::create();
    b->wrap(w, ButtonWrap::EASEIN);
    return b;
}

engine::Ptr<ButtonWrap> ServerBoundLayer::wire_button(const std::string& path, const char* sound, std::function<void()> action) {
    auto b = wrap_button(path);
    b->addTouchEndCallback([sound, action = std::move(action)] {
        UiEffects::play(sound);
        action();
    });
    return b;
}
