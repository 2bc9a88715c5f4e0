#include "UI/Layer/MapLayer.h"

#include <gtest/gtest.h>

#include "UI/Scene/ExternalScene.h"
#include "core/GameKernel.h"
#include "engine/anim/ParticleSystemNode.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/scene/Director.h"
#include "engine/ui/ScrollView.h"
#include "support/ProfileTest.h"

namespace {

using engine::Director;

class LevelMapTest : public testenv::ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        hub_ = ExternalScene::create();
        Director::instance().run_with_scene(hub_.get());
        step_frames(1);
    }
    MapLayer* open_section(int section) {
        hub_->move_map(section);
        step_frames(1);
        return dynamic_cast<MapLayer*>(hub_->layer_vector().back().get());
    }
    engine::Ptr<ExternalScene> hub_;
};

// Every section's map carries the particles and animations of its row of the decoration table:
// the particles scroll with the map, the animations loop in the map's picture.
TEST_F(LevelMapTest, EachSectionShowsItsDecorationFromTheTable) {
    const engine::Value& rows = GameKernel::getInstance().get_map_effect_config();
    int particles = 0, spines = 0;
    for (const engine::Value& row : rows.as_table().sequence()) {
        const int section = row["section_id"].to_int();
        SCOPED_TRACE(section);
        MapLayer* map = open_section(section);
        ASSERT_NE(map, nullptr);
        engine::Node* picture = map->find_descendant("panel_map");
        ASSERT_NE(picture, nullptr);
        engine::Node* inner = picture->parent();
        row["particle"].as_table().for_each([&](const engine::Value& key, const engine::Value& at) {
            auto* particle = dynamic_cast<engine::ParticleSystemNode*>(inner->child_by_name(key.to_string()));
            ASSERT_NE(particle, nullptr) << key.to_string();
            EXPECT_EQ(particle->position_type(), engine::ParticleSystemNode::PositionType::Grouped);
            EXPECT_FALSE(particle->auto_remove_on_finish());
            EXPECT_EQ(particle->position().x, at["x"].to_number());
            EXPECT_EQ(particle->position().y, at["y"].to_number());
            ++particles;
        });
        row["spine"].as_table().for_each([&](const engine::Value& key, const engine::Value& at) {
            auto* spine = dynamic_cast<engine::SkeletonNode*>(picture->child_by_name(key.to_string()));
            ASSERT_NE(spine, nullptr) << key.to_string();
            EXPECT_EQ(spine->current_animation(0), at["name"].to_string());
            EXPECT_TRUE(spine->is_looping(0));
            ++spines;
        });
        if (section == 3) {
            EXPECT_EQ(picture->child_by_name("image_3")->local_z_order(), 3) << "the river lies over the animals";
        }
    }
    EXPECT_EQ(particles, 3);
    EXPECT_EQ(spines, 8);
}

// The marker waits on the level before the one just opened and walks from there; with the walk
// already shown it stands on the open level; the section's first level walks on the spot.
TEST_F(LevelMapTest, TheMarkerWalksFromTheLevelBeforeTheOpenOne) {
    struct Case {
        int passed;
        bool walk_shown;
        int starts_on;
    } cases[] = {{0, false, 1}, {5, false, 5}, {5, true, 6}, {20, false, 20}};  // each passes on from the last
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.passed << (c.walk_shown ? " walk shown" : " walk pending"));
        pass_levels(c.passed, 3, c.walk_shown);
        MapLayer* map = open_section(1);
        ASSERT_NE(map, nullptr);
        if (c.passed == 20) {
            EXPECT_EQ(map->marker()->position(), map->placeholder(20)->position()) << "the last level of the section";
            continue;
        }
        EXPECT_EQ(map->marker()->position(), map->placeholder(c.starts_on)->position());
        step_frames(150);  // the walk's 0.1 s and 1.5 s
        EXPECT_EQ(map->marker()->position(), map->placeholder(c.passed + 1)->position());
    }
}

}  // namespace
