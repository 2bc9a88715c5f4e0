/*
 * Builds the shop fixture on top of the scripted server: a scene, an empty archive, standard
 * answers and payment hooks. The managers are singletons that outlive the test, so TearDown takes
 * each hook out by hand before the base class's teardown. A test taps nodes to start a purchase
 * and then reports the payment's outcome as a custom event.
 */
#include "support/ShopTest.h"

#include "UI/Layer/SpringsaleLayer.h"
#include "core/LayerManager.h"
#include "core/RemoteArchiveManager.h"
#include "core/TradeManager.h"
#include "engine/events/EventRouter.h"
#include "engine/scene/Director.h"
#include "support/UiTest.h"

void ShopTest::SetUp() {
    ScriptedRpcTest::SetUp();
    scene = testenv::run_dialog_scene();
    RemoteArchiveManager::getInstance().clear();
    answer("sns/createOrder", R"({"errCode": 0, "result": "B-1"})");
    answer("account/archive", R"({"errCode": 0, "result": null})");
    answer("account/loadArchive", R"({"errCode": 0, "result": ""})");
    auto& trade = TradeManager::getInstance();
    trade.start();
    // Calls the first callback at once, so no test has to wait for the check; the second is
    // ignored.
    trade.set_cloud_check([](TradeManager::Callback done, TradeManager::Callback) { done(); });
    // As the game's start-up installs it.
    p.set_offer_opener(SpringsaleLayer::open_for_shortage);
    // Only notes the product index and reports no result, which is left to pay_success and
    // pay_failure. It captures the fixture, so it must be removed in TearDown.
    trade.set_native_pay([this](const std::string& index, const std::string&, const std::string&) { pays.push_back(index); });
}

void ShopTest::TearDown() {
    auto& trade = TradeManager::getInstance();
    trade.start();  // ends a purchase the test left running
    trade.set_native_pay(nullptr);
    trade.set_cloud_check(nullptr);
    p.set_offer_opener(nullptr);
    RemoteArchiveManager::getInstance().clear();
    LayerManager::getInstance().clear_layer();
    scene = nullptr;
    ScriptedRpcTest::TearDown();
}

void ShopTest::back_key() { engine::Director::instance().event_dispatcher().back_key(); }

void ShopTest::tap(const engine::Node* node) {
    const engine::Size& s = node->content_size();
    // Taken in the node's own space and then converted, so the scale and place of its parents
    // count. The events carry only this point, not the node.
    const engine::Vec2 centre = node->convert_to_world_space({s.width / 2, s.height / 2});
    auto& events = engine::Director::instance().event_dispatcher();
    events.touch_began(0, centre);
    events.touch_ended(0, centre);
}

void ShopTest::pay_success() {
    // Frames before the event let the answer to the order be handed over first; those after it let
    // the result be picked up.
    settle();
    engine::Director::instance().event_dispatcher().dispatch_custom(TradeManager::PAY_SUCCESS);
    settle();
}

void ShopTest::pay_failure() {
    settle();
    engine::Director::instance().event_dispatcher().dispatch_custom(TradeManager::PAY_FAILURE);
    settle();
}

std::vector<std::string> ShopTest::stack() const {
    std::vector<std::string> names;
    for (engine::Node* layer : LayerManager::getInstance().layers()) names.push_back(layer->name());
    return names;
}
