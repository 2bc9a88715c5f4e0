/*
 * Ties a dialog's registration as a call target to its stay in the scene and offers helpers for
 * its lists and buttons.
 */
#include "UI/Layer/ServerBoundLayer.h"

#include "UI/Widget/ButtonWrap.h"
#include "core/RPC.h"
#include "core/UiEffects.h"
#include "engine/ui/ListView.h"

void ServerBoundLayer::on_enter() {
    ModalLayer::on_enter();
    RPC::get_instance().register_target(this);
}

void ServerBoundLayer::on_exit() {
    // Mirrors on_enter in reverse, so the target is registered only while the base layer is
    // entered.
    RPC::get_instance().unregister_target(this);
    ModalLayer::on_exit();
}

engine::ListView* ServerBoundLayer::prepare_list(engine::Widget* list) {
    auto* view = dynamic_cast<engine::ListView*>(list);
    if (!view) return nullptr;
    view->remove_all_items();
    const engine::Size& s = view->content_size();
    view->set_clip_rect(engine::Rect(0, 0, s.width, s.height));
    return view;
}

void ServerBoundLayer::grow_list(engine::ListView* list, double extra, double delay) {
    list->schedule_once([list, extra](double) {
        // Positions count from the bottom, so the rows must rise by the same amount. With height
        // 400, a row at 350 and extra 100, the result is 500 and 450: still 50 below the top.
        list->set_inner_size({list->inner_size().width, list->inner_size().height + extra});
        for (const auto& item : list->items()) item->set_position(item->position().x, item->position().y + extra);
    }, "grow_list", delay);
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
