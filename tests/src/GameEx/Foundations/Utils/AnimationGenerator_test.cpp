/*
 * Runs the shake actions from AnimationGenerator on a live scene and steps the frames by hand, so
 * that the scene's position can be compared after every offset. SetUp makes that scene the running
 * one before an action starts.
 */
#include "GameEx/Foundations/Utils/AnimationGenerator.h"

#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/TestEnv.h"

using engine::Vec2;

class AnimationGeneratorTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = engine::Scene::create();
        engine::Director::instance().run_with_scene(scene_.get());
    }
    engine::Ptr<engine::Scene> scene_;
};

// The offsets of each level add up to zero, which brings the scene back: for level 2, x is -4 + 6
// - 5 + 3 = 0 and y is 3 - 2 + 4 - 5 = 0.
TEST_F(AnimationGeneratorTest, ShakesStepByStepAndEndWhereTheyStarted) {
    struct Case {
        int level;
        double step;
        std::vector<Vec2> offsets;
    } cases[] = {
        {AnimationGenerator::SHAKE_ANIMATION_LEVEL_1, 0.066,
         {{8, -4}, {-12, 8}, {4, -12}, {-6, 10}, {8, -4}, {-10, 8}, {10, -8}, {-2, 2}}},
        {AnimationGenerator::SHAKE_ANIMATION_LEVEL_2, 0.05, {{-4, 3}, {6, -2}, {-5, 4}, {3, -5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        auto shake = AnimationGenerator::get_instance().get_shake_action(c.level);
        EXPECT_NEAR(shake->duration(), c.step * c.offsets.size(), 1e-12);
        scene_->set_position(540, 960);
        scene_->run_action(shake.get());
        Vec2 at(540, 960);
        for (const Vec2& offset : c.offsets) {
            // One frame as long as one step finishes exactly one offset, so the scene stands on
            // the running sum, at (536, 963) after the first step of level 2.
            step_frames(1, c.step);
            at += offset;
            EXPECT_NEAR(scene_->position().x, at.x, 1e-9);
            EXPECT_NEAR(scene_->position().y, at.y, 1e-9);
        }
        EXPECT_EQ(scene_->running_action_count(), 0u);
        EXPECT_NEAR(scene_->position().x, 540, 1e-9);
        EXPECT_NEAR(scene_->position().y, 960, 1e-9);
    }
}

TEST_F(AnimationGeneratorTest, OtherLevelsAreAnEmptyMoveAndEveryCallIsANewAction) {
    auto& generator = AnimationGenerator::get_instance();
    auto none = generator.get_shake_action(3);
    EXPECT_EQ(none->duration(), 0);
    scene_->run_action(none.get());
    step_frames(1);
    EXPECT_EQ(scene_->position(), Vec2(0, 0));
    EXPECT_NE(generator.get_shake_action(1), generator.get_shake_action(1));
}
