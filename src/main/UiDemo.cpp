#include "UiDemo.h"

#include <algorithm>

#include "UI/Layer/BagLayer.h"
#include "UI/Layer/BookLayer.h"
#include "UI/Layer/BuyItemLayer.h"
#include "UI/Layer/CdkeyLayer.h"
#include "UI/Layer/CommonDialogLayer.h"
#include "UI/Layer/CommonPopupLayer.h"
#include "UI/Layer/FriendAddLayer.h"
#include "UI/Layer/FriendLayer.h"
#include "UI/Layer/LimitGiftLayer.h"
#include "UI/Layer/LuckyGiftLayer.h"
#include "UI/Layer/MailLayer.h"
#include "UI/Layer/MissionLayer.h"
#include "UI/Layer/RequestEnergyLayer.h"
#include "UI/Layer/RoleInfoLayer.h"
#include "UI/Layer/SettingLayer.h"
#include "UI/Layer/ShareLayer.h"
#include "UI/Layer/ShopEnergyLayer.h"
#include "UI/Layer/ShopLayer.h"
#include "UI/Layer/SignBoardLayer.h"
#include "UI/Layer/SpecialGiftLayer.h"
#include "UI/Layer/SpringsaleLayer.h"
#include "UI/Layer/StarRewardLayer.h"
#include "UI/Layer/WheelLayerEx.h"
#include "UI/Layer/WarningLayer.h"
#include "UI/Scene/TestScene.h"
#include "core/AppGlobals.h"
#include "core/LayerManager.h"
#include "core/Player.h"
#include "core/ResourceManager.h"
#include "engine/base/Log.h"
#include "engine/events/EventRouter.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Director.h"

namespace {
std::string text(const std::string& key) { return ResourceManager::getInstance().getTextStringByKey(key).value_or(key); }
}  // namespace

const std::vector<std::string>& UiDemo::names() {
    static const std::vector<std::string> list = {
        "popup",        "popup2",        "bubble",       "toast",         "setting",          "test",
        "mail",         "friend",        "friend_add",   "request_energy", "share",
        "mission",      "sign",          "wheel",        "cdkey",         "role",             "star",    "bag", "book",
        "shop",         "buy_item",      "shop_energy",  "special_gold",  "special_jewel",    "special_energy",
        "special_treasure", "limit_gift", "springsale",  "lucky_gift",    "jewel_shortage"};
    return list;
}

bool UiDemo::known(const std::string& name) {
    return std::find(names().begin(), names().end(), name) != names().end();
}

// The shop's screens as their openers push them.
bool UiDemo::open_sale(const std::string& name) {
    auto& stack = LayerManager::getInstance();
    if (name == "shop") {
        ShopLayer::open(ShopLayer::GIFT);
    } else if (name == "buy_item") {
        auto buy = BuyItemLayer::create();
        buy->set_item("item_301");
        buy->set_last_layer("GameBackgroundLayer");
        stack.add_layer_to_scene(buy.get());
    } else if (name == "shop_energy") {
        stack.add_layer_to_scene(ShopEnergyLayer::create().get());
    } else if (name.rfind("special_", 0) == 0) {
        const std::string kind = name.substr(8);
        const int type = kind == "gold"     ? SpecialGiftLayer::Gold
                         : kind == "jewel"  ? SpecialGiftLayer::Jewel
                         : kind == "energy" ? SpecialGiftLayer::Energy
                                            : SpecialGiftLayer::Treasure;
        stack.add_layer_to_scene(SpecialGiftLayer::create(type).get());
    } else if (name == "limit_gift") {
        stack.add_layer_to_scene(LimitGiftLayer::create().get());
    } else if (name == "springsale") {
        SpringsaleLayer::open_if_open();
    } else if (name == "lucky_gift") {
        stack.add_layer_to_scene(LuckyGiftLayer::create().get());
    } else if (name == "jewel_shortage") {
        // As the role screen meets one: the day's offers first, then the jewel offer.
        Player::getInstance().check_is_buy_gift([] {
            LayerManager::getInstance().add_layer_to_scene(SpecialGiftLayer::create(SpecialGiftLayer::Jewel).get());
        });
    } else {
        return false;
    }
    return true;
}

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
    director.event_dispatcher().add_back_key_listener([] { ModalLayer::close_top_layer(); }, scene);
    engine::Size visible = director.visible_size();
    // The screens that the hub opens with the server's time get the game's clock, which the
    // embedded server shares.
    const int64_t now = engine::Clock::instance().now_seconds();
    if (name == "popup" || name == "popup2") {
        auto popup = CommonPopupLayer::create();
        CommonPopupLayer* p = popup.get();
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
    } else if (name == "mail") {
        LayerManager::getInstance().add_layer_to_scene(MailLayer::create().get());
    } else if (name == "friend") {
        LayerManager::getInstance().add_layer_to_scene(FriendLayer::create().get());
    } else if (name == "friend_add") {
        LayerManager::getInstance().add_layer_to_scene(FriendAddLayer::create().get());
    } else if (name == "request_energy") {
        LayerManager::getInstance().add_layer_to_scene(RequestEnergyLayer::create().get());
    } else if (name == "share") {
        LayerManager::getInstance().add_layer_to_scene(ShareLayer::create("WIN").get());
    } else if (name == "mission") {
        LayerManager::getInstance().add_layer_to_scene(MissionLayer::create(now).get());
    } else if (name == "sign") {
        LayerManager::getInstance().add_layer_to_scene(SignBoardLayer::create(now).get());
    } else if (name == "role") {
        LayerManager::getInstance().add_layer_to_scene(RoleInfoLayer::create().get());
    } else if (name == "star") {
        LayerManager::getInstance().add_layer_to_scene(StarRewardLayer::create().get());
    } else if (name == "bag") {
        LayerManager::getInstance().add_layer_to_scene(BagLayer::create().get());
    } else if (name == "book") {
        LayerManager::getInstance().add_layer_to_scene(BookLayer::create().get());
    } else if (name == "cdkey") {
        LayerManager::getInstance().add_layer_to_scene(CdkeyLayer::create().get());
    } else if (name == "wheel") {
        LayerManager::getInstance().add_layer_to_scene(WheelLayerEx::create(now).get());
    } else if (open_sale(name)) {
    } else {
        auto toast = WarningLayer::create();
        toast->set_text_string(text("ShopLayer_3"));
        LayerManager::getInstance().add_layer_to_scene(toast.get());
    }
    return true;
}
