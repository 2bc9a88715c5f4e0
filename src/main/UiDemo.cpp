/*
 * Opens one dialog by name over a running scene with sample contents, for looking at it outside
 * play. open checks the name against names(), handles "test" apart because it replaces the scene,
 * then builds the chosen dialog.
 */
#include "UiDemo.h"

#include <algorithm>

#include "UI/Layer/CommonDialogLayer.h"
#include "UI/Layer/CommonPopupLayer.h"
#include "UI/Layer/SettingLayer.h"
#include "UI/Layer/WarningLayer.h"
#include "UI/Scene/TestScene.h"
#include "core/AppGlobals.h"
#include "core/LayerManager.h"
#include "core/ResourceManager.h"
#include "engine/base/Log.h"
#include "engine/events/EventRouter.h"
#include "engine/scene/Director.h"

namespace {
// A key without a text shows as the key itself, so a gap in the text table is visible on screen.
std::string text(const std::string& key) { return ResourceManager::getInstance().getTextStringByKey(key).value_or(key); }
}  // namespace

const std::vector<std::string>& UiDemo::names() {
    static const std::vector<std::string> list = {"popup", "popup2", "bubble", "toast", "setting", "test"};
    return list;
}

bool UiDemo::known(const std::string& name) {
    return std::find(names().begin(), names().end(), name) != names().end();
}

// False also comes back for a null scene, and for "test" while test mode is off.
bool UiDemo::open(const std::string& name, engine::Scene* scene) {
    if (!known(name) || !scene) return false;
    auto& director = engine::Director::instance();
    if (name == "test") {
        // The developer scene replaces the title card, and only in a developer's data folder.
        if (AppGlobals::instance().test_mode() != 1) {
            engine::log("the developer scene needs {\"game_config\": {\"TEST_MODE\": 1}} in native_settings.json");
            return false;
        }
        TestScene::open();
        return true;
    }
    // Registered on the scene rather than on a dialog, so it outlives each dialog it closes.
    // "test" has returned before this point.
    director.event_dispatcher().add_back_key_listener([] { ModalLayer::close_top_layer(); }, scene);
    engine::Size visible = director.visible_size();
    if (name == "popup" || name == "popup2") {
        auto popup = CommonPopupLayer::create();
        CommonPopupLayer* p = popup.get();
        // A plain pointer, so the callback doesn't itself keep the popup alive.
        auto close = [p] { p->close_self(); };
        if (name == "popup") {
            popup->showMessage("体力", text("BagLayer_2"), text("BagLayer_3"), close, nullptr);
        } else {
            popup->showMessageWithTwoButton(text("HomeScene_2"), text("HomeScene_3"), text("HomeScene_4"), "取消",
                                            close, close);
        }
    } else if (name == "bubble") {
        auto bubble = CommonDialogLayer::create();
        bubble->show_on_left({{"item_02", 1500}, {"item_03", 20}, {"item_101", 2}});
        bubble->set_position(visible.width / 2, visible.height * 0.42);
    } else if (name == "setting") {
        LayerManager::getInstance().add_layer_to_scene(SettingLayer::create().get());
    } else {
        // The rest is "toast", as known() has refused names off the list. A name added there
        // without a branch of its own would land here.
        auto toast = WarningLayer::create();
        toast->set_text_string(text("ShopLayer_3"));
        LayerManager::getInstance().add_layer_to_scene(toast.get());
    }
    return true;
}
