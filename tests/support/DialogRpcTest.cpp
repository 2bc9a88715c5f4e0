/*
 * Runs dialogs on a fresh scene on top of the scripted RPC set-up. The layer stack is shared by
 * the whole process, so it is emptied both before the scene starts and before it is taken down.
 * Presses go to the widgets directly, while pushes settle so that answers can arrive first.
 */
#include "support/DialogRpcTest.h"

#include <gtest/gtest.h>

#include "core/LayerManager.h"
#include "core/Player.h"
#include "engine/scene/Director.h"
#include "engine/ui/ListView.h"

namespace testenv {

void DialogRpcTest::SetUp() {
    ScriptedRpcTest::SetUp();
    LayerManager::getInstance().clear_layer();
    scene = engine::Scene::create();
    engine::Director::instance().run_with_scene(scene.get());
}

void DialogRpcTest::TearDown() {
    LayerManager::getInstance().clear_layer();
    scene->remove_all_children();
    settle();
    scene = nullptr;
    ScriptedRpcTest::TearDown();
}

void DialogRpcTest::push(engine::Node* layer) {
    LayerManager::getInstance().add_layer_to_scene(layer);
    settle(30);
}

// Sent to the widget itself and not through the event dispatcher, so no hit-testing takes part.
void DialogRpcTest::press(engine::Widget* w) {
    w->send_touch_event(engine::Widget::TouchEvent::Began);
    w->send_touch_event(engine::Widget::TouchEvent::Ended);
}

engine::Widget* DialogRpcTest::in_row(ModalLayer* layer, const std::string& list, std::size_t i, const std::string& path) {
    auto* view = layer->widget_as<engine::ListView>(list);
    EXPECT_LT(i, view->item_count()) << list;
    // The path is looked up inside the layout named "row" of that item.
    return ModalLayer::layout_widget(view->item(i), "row", path);
}

std::size_t DialogRpcTest::rows(ModalLayer* layer, const std::string& list) {
    return layer->widget_as<engine::ListView>(list)->item_count();
}

int DialogRpcTest::bag(const std::string& item) const {
    engine::Value row = Player::getInstance().get_player_bag_info_by_id(item);
    // An item with no row in the bag counts as 0.
    return row.is_table() ? row.get("item_num").to_int() : 0;
}

}  // namespace testenv
