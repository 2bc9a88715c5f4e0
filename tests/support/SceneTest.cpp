/*
 * Drives a full game scene the way a player would. Set-up registers classes, seeds the generator,
 * makes the scene and sends the messages that bring the level to wait for input; tests then place
 * pieces, touch the screen through the event dispatcher and read the link back from the scene's
 * components. Touches share finger 0, whose last position is kept so that a drag can go on from
 * it.
 */
#include "support/SceneTest.h"

#include <cmath>

#include "GameEx/Components/BoardClasses.h"
#include "GameEx/Components/Scene/SceneClasses.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Selectors/LinkSelector.h"
#include "GameEx/Foundations/ConfigManager.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/MessagePool.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "GameEx/Foundations/RandomGenerator.h"
#include "GameEx/Foundations/ResourceManagerEx.h"
#include "engine/events/EventRouter.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Director.h"

namespace testenv {

// Both class sets are registered before the factory is asked for "GameScene", and the generator is
// seeded before the scene exists. The scene is also published in GameGlobals.
GameScene* begin_level_with_scene(int64_t seed) {
    testenv::begin_session();
    ConfigManager::get_instance().load_default_config();
    ResourceManagerEx::get_instance().load_key_path_map();
    BoardClasses::register_all();
    SceneClasses::register_all();
    auto generator = RandomGenerator::create();
    generator->seed(seed);
    GameGlobals::get().RandomGenerator = generator;
    auto* scene = static_cast<GameScene*>(ObjectFactory::get_instance().get("GameScene"));
    GameGlobals::get().Scene = scene;
    return scene;
}

void SceneTest::SetUp() {
    EngineTest::SetUp();
    scene = begin_level_with_scene(11);
    // A level that goes on: a goal no piece of these tests carries, and moves to spare.
    scene->set("level_config", engine::Value::record({{"reqs", engine::Value::record({{"key", 99}})}, {"move_limit", 99}}));
    scene->send_message(MessagePool::get_free_ex("run", engine::Value(), Message::N_TUNNEL));
    // The HUD's intro ends: the level waits for input.
    scene->send_message(MessagePool::get_free_ex("start_animation_finish"));
    // Without gravity, pieces are not pulled away from where a test puts them.
    scene->physics_world()->set_gravity({0, 0});
    step_frames(1);
}

void SceneTest::TearDown() {
    // The scene is destroyed while its session is still open.
    scene->destroy();
    scene = nullptr;
    testenv::end_session();
    EngineTest::TearDown();
}

GameObject* SceneTest::get(const std::string& key) { return ObjectFactory::get_instance().get(key); }

// Colour and position are set before "add_sugar" is sent, so whoever handles the message sees a
// finished piece.
GameObject* SceneTest::piece(const std::string& color, const engine::Vec2& at) {
    GameObject* p = get("NormalSugar");
    p->set("dynamic", false);
    p->set("color", color);
    p->set_position(at);
    SceneMail::send(scene.get(), "add_sugar", p, Message::N_TUNNEL);
    return p;
}

// From x = 100 with a gap of 50 and n = 3, the pieces stand at x = 100, 150 and 200, all at the
// same y.
std::vector<GameObject*> SceneTest::row(const std::string& color, const engine::Vec2& from, int n, double gap) {
    std::vector<GameObject*> out;
    for (int i = 0; i < n; ++i) out.push_back(piece(color, {from.x + gap * i, from.y}));
    return out;
}

Recorder& SceneTest::watch(const std::vector<std::string>& names) {
    auto recorder = engine::make<Recorder>(names);
    // The component name joins the count and the first name: {"a", "b"} gives "test_watch_2a". So
    // names must not be empty, and two watches in one test need a different count or first name to
    // be told apart.
    scene->add_component(recorder.get(), "test_watch_" + std::to_string(names.size()) + names.front());
    return *recorder;
}

engine::Value SceneTest::ask(const char* name, const engine::Value& param) {
    return SceneMail::send(scene.get(), name, param);
}

void SceneTest::down(const engine::Vec2& p) {
    finger_ = p;
    engine::Director::instance().event_dispatcher().touch_began(0, p);
}
void SceneTest::move(const engine::Vec2& p) {
    finger_ = p;
    engine::Director::instance().event_dispatcher().touch_moved(0, p);
}
// Leaves finger_ at the last down or move.
void SceneTest::up(const engine::Vec2& p) { engine::Director::instance().event_dispatcher().touch_ended(0, p); }
void SceneTest::cancel() { engine::Director::instance().event_dispatcher().touch_cancelled(0); }

void SceneTest::drag(std::initializer_list<engine::Vec2> points) { drag(std::vector<engine::Vec2>(points)); }

// Presses at the first point and moves through the rest, but never lifts: the test ends the touch
// with up() or cancel(), and can look at the link before that. A single point is just a press.
void SceneTest::drag(const std::vector<engine::Vec2>& points) {
    if (points.empty()) return;
    down(points.front());
    for (std::size_t i = 1; i < points.size(); ++i) {
        // A copy, because every move below overwrites finger_ while the segment is still measured
        // from its start.
        const engine::Vec2 a = finger_, b = points[i];
        // Steps are at most 30 long, so the path between two points is sampled and not jumped: a
        // segment of 100 gives ceil(3.33) = 4 moves of 25. Two equal points still give one move.
        const int steps = std::max(1, static_cast<int>(std::ceil((b - a).length() / 30)));
        for (int s = 1; s <= steps; ++s) move({a.x + (b.x - a.x) * s / steps, a.y + (b.y - a.y) * s / steps});
    }
}

// Positions in the order of the pieces, ready to be passed to drag().
std::vector<engine::Vec2> SceneTest::centres(const std::vector<GameObject*>& pieces) {
    std::vector<engine::Vec2> out;
    for (GameObject* p : pieces) out.push_back(p->position());
    return out;
}

GameObject* SceneTest::link_tool() const { return scene->get_component("link_handler"); }
GameObject* SceneTest::link_part(const char* name) const { return link_tool()->get_component(name); }

// Reads the selector's own list, so the pieces come in link order. The cast is unchecked: the
// "selector" part must be a LinkSelector.
std::vector<GameObject*> SceneTest::link() const {
    std::vector<GameObject*> out;
    auto* selector = static_cast<LinkSelector*>(link_part("selector"));
    for (const engine::Value& v : selector->link().as_table().sequence()) out.push_back(v.as<GameObject>());
    return out;
}

}  // namespace testenv
