/*
 * Runs particle emitters in a live scene and steps frames to check emission, finishing, removal
 * and repeatable randomness. The add helper parses inline JSON and hangs the node in the fixture's
 * scene, which the Director runs. Positions are read back by visiting a node with a
 * RecordingRenderer.
 */
#include "engine/anim/ParticleSystemNode.h"

#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/RecordingRenderer.h"
#include "support/TestEnv.h"

using namespace engine;
using testenv::RecordingRenderer;

namespace {

// At 60 frames a second this emits for 30 frames, and with life_var 0 each particle lives 18, so
// the last one is gone at about frame 48.
const char* kSparks = R"({"duration": 0.5, "count": 50, "rate": 40, "life": 0.3, "life_var": 0,
                         "speed": 100, "color": "#ffcc00"})";

class ParticleSystemNodeTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        testenv::EngineTest::SetUp();
        scene_ = Scene::create();
        Director::instance().run_with_scene(scene_.get());
    }
    // The key goes to the node as well as to parse, because it decides the node's random draws.
    // The returned Ptr keeps the node alive after it leaves the scene, so a test can still read
    // its parent.
    Ptr<ParticleSystemNode> add(const char* json, const std::string& key = "test/sparks") {
        auto p = ParticleSystemNode::create(ParticleData::parse(key, json, nullptr), key);
        scene_->add_child(p.get());
        return p;
    }
    // Takes the first point of each drawing call, which is enough to compare positions between
    // visits.
    static std::vector<Vec2> centres(ParticleSystemNode& p) {
        RecordingRenderer r;
        p.visit(r, Affine(), 255);
        std::vector<Vec2> out;
        for (auto& c : r.calls) out.push_back(c.points.front());
        return out;
    }
    Ptr<Scene> scene_;
};

TEST_F(ParticleSystemNodeTest, EmitsForItsDurationThenRemovesItselfOnceTheLastParticleDied) {
    auto p = add(kSparks);
    p->set_auto_remove_on_finish(true);
    step_frames(29);
    EXPECT_TRUE(p->is_active());
    EXPECT_GT(p->particle_count(), 0u);
    step_frames(2);
    EXPECT_FALSE(p->is_active());
    EXPECT_EQ(p->parent(), scene_.get());  // the last particles still fly
    // Frame 51 in total, past the 48 at which the last particle dies.
    step_frames(20);
    EXPECT_EQ(p->parent(), nullptr);
    EXPECT_EQ(scene_->child_count(), 0u);
}

TEST_F(ParticleSystemNodeTest, WithoutAutoRemoveAFinishedSystemStays) {
    auto p = add(kSparks);
    step_frames(60);
    EXPECT_TRUE(p->is_finished());
    EXPECT_EQ(p->parent(), scene_.get());
}

TEST_F(ParticleSystemNodeTest, EndlessEmitsUntilItsDurationIsCutToZero) {
    auto p = add(R"({"duration": -1, "count": 50, "rate": 40, "life": 0.3, "life_var": 0})");
    p->set_auto_remove_on_finish(true);
    step_frames(600);
    EXPECT_TRUE(p->is_active());
    p->set_duration(0);  // the homing flights end their trail this way
    step_frames(1);
    EXPECT_FALSE(p->is_active());
    step_frames(20);
    EXPECT_EQ(p->parent(), nullptr);
}

TEST_F(ParticleSystemNodeTest, StopEndsEmissionAndResetStartsAgain) {
    auto p = add(R"({"duration": -1, "count": 50, "rate": 40, "life": 0.3, "life_var": 0})");
    step_frames(10);
    p->stop_system();
    // Longer than the 18 frames a particle lives, since the system counts as finished only when
    // emission and particles have both ended.
    step_frames(30);
    EXPECT_TRUE(p->is_finished());
    p->reset_system();
    EXPECT_TRUE(p->is_active());
    step_frames(10);
    EXPECT_GT(p->particle_count(), 0u);
}

TEST_F(ParticleSystemNodeTest, ABurstComesOutAtOnce) {
    // At a rate of 1 a second one frame would bring 1/60 of a particle, so the 12 must come from
    // the burst.
    auto p = add(R"({"duration": 0.05, "burst": 12, "count": 12, "rate": 1, "life": 0.5})");
    step_frames(1);
    EXPECT_EQ(p->particle_count(), 12u);
}

TEST_F(ParticleSystemNodeTest, TheSameKeyReplaysTheSameDrawsAndAnotherKeyDoesNot) {
    const char* json = R"({"duration": 0.3, "count": 30, "rate": 60, "life": 0.5, "speed": 200, "speed_var": 100})";
    auto a = add(json, "particle/a");
    auto b = add(json, "particle/a");
    auto c = add(json, "particle/c");
    step_frames(10);
    auto first = centres(*a);
    EXPECT_EQ(first, centres(*b));
    EXPECT_NE(first, centres(*c));
    // With a life of 0.5 s, particles of the first run would still fly at frame 20, so equal
    // positions show that the reset drops them as well as restarting the draws.
    a->reset_system();
    step_frames(10);
    EXPECT_EQ(centres(*a), first);
}

TEST_F(ParticleSystemNodeTest, FreeParticlesStayBehindAMovingEmitterAndGroupedOnesFollowIt) {
    const char* json = R"({"duration": 0.05, "burst": 5, "count": 5, "rate": 1, "life": 2, "speed": 0, "speed_var": 0})";
    auto free = add(json);
    auto grouped = add(json);
    grouped->set_position_type(ParticleSystemNode::PositionType::Grouped);
    step_frames(1);
    auto free_before = centres(*free), grouped_before = centres(*grouped);
    free->set_position(100, 0);
    grouped->set_position(100, 0);
    // No frame passes between the two readings, so a difference could come only from how the moved
    // emitter places its particles.
    EXPECT_EQ(centres(*free), free_before);
    auto moved = centres(*grouped);
    ASSERT_EQ(moved.size(), grouped_before.size());
    for (std::size_t i = 0; i < moved.size(); ++i) EXPECT_NEAR(moved[i].x - grouped_before[i].x, 100, 1e-9);
}

TEST_F(ParticleSystemNodeTest, AMissingDescriptorGivesAShortGreyPuffAndOneLogLine) {
    auto p = ParticleSystemNode::create("particle/no_such_sparks.plist");
    // The same name without its extension: one log line for both shows that they count as one
    // missing descriptor.
    auto again = ParticleSystemNode::create("particle/no_such_sparks");
    EXPECT_TRUE(p->data().stand_in);
    int lines = 0;
    for (auto& l : log_lines()) lines += l.find("no_such_sparks") != std::string::npos;
    EXPECT_EQ(lines, 1);
    p->set_auto_remove_on_finish(true);
    scene_->add_child(p.get());
    step_frames(2);
    EXPECT_GT(p->particle_count(), 0u);
    step_frames(60);
    EXPECT_EQ(p->parent(), nullptr);
}

}  // namespace
