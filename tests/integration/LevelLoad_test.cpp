#include <gtest/gtest.h>


#include "GameEx/Components/BoardClasses.h"
#include "GameEx/Components/Scene/GameScene.h"
#include "GameEx/Components/Scene/SceneClasses.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/LevelBuilder.h"
#include "GameEx/Foundations/MessagePool.h"
#include "GameEx/Foundations/ResourceManagerEx.h"
#include "GameEx/SceneBuilder/SceneBuilder.h"
#include "engine/events/EventRouter.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "support/LevelTest.h"

using engine::Value;

namespace {

// A level built from its map through the real pieces, walls and frame, under real physics.
class LevelLoadTest : public testenv::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        BoardClasses::register_all();
        SceneClasses::register_all();
        LevelBuilder::new_instance();
        engine::Director::instance().event_dispatcher().add_custom_listener(
            "GAME_START", [this](engine::EventCustom&) { started_ = true; });
    }

    // Builds the level with the seed, waits for its start and lets it play for `seconds`.
    GameScene* play(int level, int seed, double seconds) {
        started_ = false;
        // Levels are built while the loading scene shows.
        loading_ = engine::Scene::create();
        engine::Director::instance().run_with_scene(loading_.get());
        step_frames(1);
        LevelStartRecord record;
        record.level = level;
        record.random_seed = seed;
        SceneBuilder::build(record);
        step_until([&] { return started_; });
        EXPECT_TRUE(started_);
        step_frames(static_cast<int>(seconds * 60));
        return dynamic_cast<GameScene*>(GameGlobals::get().Scene.get());
    }
    Value ask(GameScene* scene, const char* name, const Value& param) {
        engine::Ptr<Message> m = MessagePool::get_free_ex(name, param);
        scene->send_message(m);
        return m->x_result;
    }
    Value pieces(GameScene* scene) {
        Value only_normal = Value::record({{"type", "and"}});
        only_normal.push(Value::list({"normal", "=", true}));
        return ask(scene, "query_filter", Value::record({{"t_category_filter", only_normal}, {"no_pos_limitation", true}}));
    }

    bool started_ = false;
    engine::Ptr<engine::Scene> loading_;
};

TEST_F(LevelLoadTest, ALevelsPiecesFallIntoItsFrameAndAreFoundWhereTheyRest) {
    GameScene* scene = play(906, 5, 4);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(engine::Director::instance().running_scene(), scene->engine_scene());
    const Value normal = pieces(scene);
    ASSERT_EQ(normal.len(), 24);
    EXPECT_EQ(scene->sugar_count(), 24);
    int red = 0;
    for (const Value& v : normal.as_table().sequence()) {
        auto* piece = v.as<GameObject>();
        const engine::Vec2 p = piece->position();
        SCOPED_TRACE(p.x);
        // Inside the frame (level space shifted by the board's offset), resting on its floor or a wall.
        EXPECT_GT(p.x, 50);
        EXPECT_LT(p.x, 1042);
        EXPECT_GT(p.y, 220);
        EXPECT_LT(p.y, 1000);
        red += piece->get("color") == Value("red");
        const Value hit = ask(scene, "query_point", Value::record({{"t_p", Value::record({{"x", p.x}, {"y", p.y}})}}));
        bool found = false;
        for (const Value& h : hit.as_table().sequence()) found |= h.as<GameObject>() == piece;
        EXPECT_TRUE(found);
    }
    EXPECT_EQ(red, 12);
}

TEST_F(LevelLoadTest, TheSameSeedPlaysTheSameLevel) {
    auto rest = [this] {
        GameScene* scene = play(906, 9, 2);
        std::vector<std::pair<double, double>> out;
        for (const Value& v : pieces(scene).as_table().sequence())
            out.emplace_back(v.as<GameObject>()->position().x, v.as<GameObject>()->position().y);
        testenv::begin_session();  // the next level in a session of its own
        return out;
    };
    const auto first = rest();
    ASSERT_EQ(first.size(), 24u);
    EXPECT_EQ(rest(), first);
}

// The key level's floor carries the tag "bottom": a key is collected when it reaches the bottom
// line, counts for the goal, and the last one decides the level at once.
TEST_F(LevelLoadTest, AKeyReachingTheFloorOfTheKeyLevelCountsAndTheLastOneWins) {
    GameScene* scene = play(108, 1, 3);
    ASSERT_NE(scene, nullptr);
    step_until([&] { return scene->section() == "hold_section"; });
    Value key_tag = Value::record({{"type", "and"}});
    key_tag.push(Value::list({"key", "=", true}));
    const Value found =
        ask(scene, "query_filter", Value::record({{"t_category_filter", key_tag}, {"no_pos_limitation", true}}));
    std::vector<engine::Ptr<GameObject>> keys;
    for (const Value& v : found.as_table().sequence()) keys.emplace_back(v.as<GameObject>());
    ASSERT_EQ(keys.size(), 4u);
    auto keys_left = [&] { return scene->level_progress()["t_req_remain"]["key"].to_int(-1); };
    EXPECT_EQ(keys_left(), 4);  // held up by the ice, far from the floor
    for (std::size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(scene->verdict().empty());
        GameObject* key = keys[i].get();
        key->set("dynamic", false);
        key->set_position({key->position().x, 220 + 62});  // the bottom line, over its ice
        step_frames(7);
        EXPECT_EQ(keys_left(), 3 - static_cast<int>(i));
    }
    EXPECT_EQ(scene->verdict(), "win");
}

// The two fences of the level that asks for two red transform pieces hold exactly those.
TEST_F(LevelLoadTest, TheFencesOfTheTransformRedLevelHoldRedTransformPieces) {
    GameScene* scene = play(118, 1, 1);
    ASSERT_NE(scene, nullptr);
    Value fenced = Value::record({{"type", "and"}});
    fenced.push(Value::list({"fenced", "=", true}));
    const Value hosts =
        ask(scene, "query_filter", Value::record({{"t_category_filter", fenced}, {"no_pos_limitation", true}}));
    ASSERT_EQ(hosts.len(), 2);
    for (const Value& v : hosts.as_table().sequence()) {
        auto* host = v.as<GameObject>();
        EXPECT_EQ(host->class_key(), "TransformSugar");
        EXPECT_TRUE(host->get_category().has("transform_red"));
    }
}

}  // namespace
