/*
 * Checks the flight of a collected piece to its target. A target_animation message carries the
 * piece; the visual then holds the round with one action, flies a copy in the scene's child layer
 * and sends sugar_target_animation_finish on landing, with a payload telling what was collected.
 * The tests step frames and read the message log and the scene's action count.
 */
#include "GameEx/Components/Visuals/TargetVisual.h"

#include <gtest/gtest.h>

#include "src/GameEx/Components/Scene/SceneComponentTest.h"
#include "GameEx/Components/Scene/ScoreHandler.h"
#include "GameEx/Foundations/MessagePool.h"
#include "engine/scene/Director.h"
#include "src/GameEx/Foundations/LevelTestPieces.h"

using engine::Value;
using leveltest::TestPiece;

namespace {

class TargetVisualTest : public SceneComponentTest {
protected:
    void SetUp() override {
        SceneComponentTest::SetUp();
        visual_ = engine::make<TargetVisual>();
        log_ = attach_log({"sugar_target_animation_finish", "start_action", "finish_action"});
        // The scene must be the Director's running scene for stepped frames to move the flights;
        // the first frame lets it start before a test sends anything.
        engine::Director::instance().run_with_scene(scene_->engine_scene());
        step_frames(1);
    }
    void fly(GameObject& piece) {
        visual_->send_message(MessagePool::get_free_ex("target_animation", Value(&piece)));
    }
    engine::Ptr<TargetVisual> visual_;
    engine::Ptr<testenv::MessageLog> log_;
};

TEST_F(TargetVisualTest, EveryFlightLandsOnceWithItsKindAndHoldsTheRoundUntilThen) {
    // A normal piece reports its colour, while ice and chocolate report their tag although every
    // piece here is also given the colour red.
    const std::pair<std::vector<const char*>, const char*> cases[] = {
        {{"normal", "red"}, "red"}, {{"ice"}, "ice"}, {{"chocolate"}, "chocolate"}, {{"soil"}, ""}};
    for (const auto& [tags, payload] : cases) {
        auto piece = engine::make<TestPiece>(std::initializer_list<const char*>{});
        for (const char* t : tags) piece->get_category().add(t);
        piece->set("color", Value("red"));
        scene_->game_layer()->add_child(piece.get());
        // The log grows over the whole loop, so the total is compared with its value before the
        // flight. The count by payload can be absolute, as no payload occurs in two cases.
        const int before = log_->count("sugar_target_animation_finish");
        fly(*piece);
        // The hold is already in place when the message returns, before a frame has passed, so the
        // round cannot go on in between.
        EXPECT_EQ(scene_->action_count(), 1) << tags.front();
        step_frames(120);
        EXPECT_EQ(log_->count("sugar_target_animation_finish") - before, 1) << tags.front();
        EXPECT_EQ(log_->count("sugar_target_animation_finish", Value(payload)), 1) << tags.front();
        EXPECT_EQ(scene_->action_count(), 0) << tags.front();
        piece->remove_from_parent();
    }
}

TEST_F(TargetVisualTest, APieceOffTheBoardStillFliesAndLandsOnce) {
    auto fence = engine::make<TestPiece>(std::initializer_list<const char*>{"fenced"});
    fence->set_position(300, 400);  // a broken fence has left its host: it has no parent
    fly(*fence);
    step_frames(60);
    EXPECT_EQ(log_->count("sugar_target_animation_finish", Value("fenced")), 1);
    EXPECT_EQ(scene_->action_count(), 0);
}

TEST_F(TargetVisualTest, OnABossLevelAFlightLandsWithItsDamageShare) {
    scene_->set("has_boss", true);
    auto piece = engine::make<TestPiece>(std::initializer_list<const char*>{"normal", "blue"});
    piece->set("color", Value("blue"));
    // The share is stored on the piece before the flight starts. On a boss level the landing
    // message carries this number, 42, where it would otherwise carry the colour.
    ScoreHandler::set_damage_share(*piece, 42);
    scene_->game_layer()->add_child(piece.get());
    fly(*piece);
    step_frames(60);
    EXPECT_EQ(log_->count("sugar_target_animation_finish", Value(42)), 1);
}

// A conch waits 0.99 s at its place before it flies, pulsing through 1.5, 1.05, 1.2 to 1.1 in
// steps of 0.2 s.
TEST_F(TargetVisualTest, AConchPulsesAtItsPlaceBeforeItFlies) {
    auto conch = engine::make<TestPiece>(std::initializer_list<const char*>{"conch"});
    scene_->game_layer()->add_child(conch.get());
    fly(*conch);
    ASSERT_FALSE(scene_->child_layer()->children().empty());
    // The copy was added last, so it is at the back of the layer. This plain pointer does not keep
    // it alive; the four steps below take 0.8 s and stay within the 0.99 s wait, while the copy is
    // still in its place.
    engine::Node* copy = scene_->child_layer()->children().back().get();
    EXPECT_DOUBLE_EQ(copy->scale_x(), 1.1);
    const double expected[] = {1.5, 1.05, 1.2, 1.1};
    // Each value is read at the end of its 0.2 s step, where that part of the pulse has just
    // arrived at its target scale.
    for (double scale : expected) {
        step_frames(12);  // 0.2 s
        EXPECT_NEAR(copy->scale_x(), scale, 1e-6);
    }
    step_frames(120);
    EXPECT_EQ(log_->count("sugar_target_animation_finish", Value("conch")), 1);
}

}  // namespace
