/*
 * Builds a signed-in profile by replacing the clock, cutting the protocol's endpoint and loading
 * player data for "p1". Recorders for sounds, collects and notification events are attached before
 * the load, and what the load itself produced is then cleared, so a test starts from zero. The
 * clock and presentation callbacks capture the fixture, so tear-down takes them off.
 */
#include "support/ProfileTest.h"

#include "GameEx/Foundations/Utils/FileManipulator.h"
#include "core/AppGlobals.h"
#include "core/GameKernel.h"
#include "core/Mission_Data.h"
#include "core/NotificationUtil.h"
#include "core/Player.h"
#include "core/RPC.h"
#include "core/TaskManager.h"
#include "engine/events/EventRouter.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Director.h"

namespace testenv {

void ProfileTest::SetUp() {
    EngineTest::SetUp();
    // The source reads now_ at each call, so advance_clock takes effect at once.
    engine::Clock::instance().set_source([this] { return now_; });
    engine::Clock::instance().set_zone_offset(0);
    RPC::get_instance().set_endpoint(std::nullopt);
    RPC::get_instance().init();
    AppGlobals::instance().set_player_id("p1");
    Player::getInstance().set_presentation({[this](const std::string& k) { sounds_.push_back(k); },
                                            [this](const std::string& a) { collects_.push_back(a); }});
    auto& dispatcher = engine::Director::instance().event_dispatcher();
    for (auto& [key, name] : NotificationUtil::keys()) {
        // Each listener captures its own copy of the name, which it needs as the key after this
        // loop has ended.
        std::string n = name;
        dispatcher.add_custom_listener(n, [this, n](engine::EventCustom&) { ++events_[n]; });
    }
    TaskManager::getInstance().start();
    GameKernel::getInstance().readPlayerData();
    // Must stay last, or events and sounds of the sign-in would count in the test.
    clear_records();
}

void ProfileTest::TearDown() {
    Player::getInstance().set_presentation({});
    engine::Clock::instance().set_source(nullptr);
    engine::Clock::instance().set_zone_offset(std::nullopt);
    EngineTest::TearDown();
}

void ProfileTest::sign_in_again() { GameKernel::getInstance().readPlayerData(); }

int ProfileTest::events(const std::string& name) const {
    // A lookup with find adds no entry, and a name that was never dispatched gives 0.
    auto it = events_.find(name);
    return it == events_.end() ? 0 : it->second;
}

void ProfileTest::clear_records() {
    events_.clear();
    sounds_.clear();
    collects_.clear();
}

engine::Ptr<engine::Scene> ProfileTest::run_empty_scene() {
    auto scene = engine::Scene::create();
    engine::Director::instance().run_with_scene(scene.get());
    step_frames(1);
    return scene;
}

std::string ProfileTest::save_path(const std::string& group) const {
    return FileManipulator::getInstance().pathFor("p1" + group);
}

void ProfileTest::pass_levels(int n, int stars, bool next_walk_shown) {
    Player& p = Player::getInstance();
    // With n = 3 and next_walk_shown, levels 1 to 4 are visited: 1 to 3 get stars, a pass and a
    // shown walk, while 4 gets only the walk. Without the flag the loop ends at 3.
    for (int level = 1; level <= n + (next_walk_shown ? 1 : 0); ++level) {
        const std::string id = Mission_Data::getInstance().get_mission_info_by_level(level)["mission_id"].as_string();
        if (level <= n) {
            p.set_player_mission_star_by_id(id, stars);
            p.set_player_mission_is_pass(id);
        }
        p.set_player_mission_move_action(id, false);
    }
}

}  // namespace testenv
