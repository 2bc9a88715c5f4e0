/*
 * Gives dialog tests a running scene and feeds touches and keys straight into the director's event
 * dispatcher, so no window or input queue takes part. Set-up goes from the base fixture to the
 * scene to the sound recorder, and tear-down starts with the recorder and ends with the base. The
 * layer stack is cleared at both ends because the layer manager is a singleton that outlives a
 * test.
 */
#include "support/UiTest.h"

#include <memory>

#include "UI/Layer/ModalLayer.h"
#include "core/LayerManager.h"
#include "core/UiEffects.h"
#include "engine/events/EventRouter.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"

namespace testenv {

engine::Ptr<engine::Scene> run_dialog_scene() {
    LayerManager::getInstance().clear_layer();
    auto scene = engine::Scene::create();
    engine::Director::instance().run_with_scene(scene.get());
    engine::Director::instance().event_dispatcher().add_back_key_listener([] { ModalLayer::close_top_layer(); },
                                                                          scene.get());
    return scene;
}

int backs_from_backspace(engine::Scene* scene) {
    // The listener stays with the scene, so it counts into storage that outlives this call.
    auto backs = std::make_shared<int>(0);
    auto& events = engine::Director::instance().event_dispatcher();
    events.add_back_key_listener([backs] { ++*backs; }, scene);
    // The count is read right after this call, so only a listener run inside it is counted.
    events.backspace_key();
    return *backs;
}

void UiTest::SetUp() {
    EngineTest::SetUp();
    scene = run_dialog_scene();
    UiEffects::set_player([this](const std::string& key, const std::string&) { sounds.push_back(key); });
}

void UiTest::TearDown() {
    // The player captures this fixture, so it is taken out first: a later click would write into a
    // destroyed list.
    UiEffects::set_player(nullptr);
    LayerManager::getInstance().clear_layer();
    scene = nullptr;
    EngineTest::TearDown();
}

engine::Vec2 UiTest::centre_of(const engine::Node* node) {
    const engine::Size& s = node->content_size();
    // A 200 by 100 node gives the local point (100, 50), which is then converted.
    return node->convert_to_world_space(engine::Vec2(s.width / 2, s.height / 2));
}

void UiTest::touch_down(engine::Vec2 at, int id) { engine::Director::instance().event_dispatcher().touch_began(id, at); }

void UiTest::touch_up(engine::Vec2 at, int id) { engine::Director::instance().event_dispatcher().touch_ended(id, at); }

void UiTest::add_ground() {
    auto ground = engine::make<engine::ImageView>();
    ground->set_content_size(scene->content_size());
    ground->set_anchor_point(engine::Vec2(0, 0));
    ground->set_touch_enabled(true);
    ground->set_touch_callback([this](engine::Widget*, engine::Widget::TouchEvent e) {
        if (e == engine::Widget::TouchEvent::Began) ++ground_touches;
    });
    // Order -1 puts it below siblings of order 0 or more.
    scene->add_child(ground.get(), -1);
}

void UiTest::back_key() { engine::Director::instance().event_dispatcher().back_key(); }

}  // namespace testenv
