/*
 * Opens the lost-level screen through one helper and checks what opening it changes and shows. The
 * helper sets the player's level before creating the layer, then hands it to the shared
 * LayerManager, where the back key finds it. One test follows the saved streak and the recorded
 * exits, the other a hint that depends on the level and on the cards already owned.
 */
#include "UI/Layer/LoseLayer.h"

#include <gtest/gtest.h>

#include "core/LayerManager.h"
#include "engine/ui/Text.h"
#include "support/ResultScreenTest.h"

namespace {

class LoseLayerTest : public testenv::ResultScreenTest {
protected:
    engine::Ptr<LoseLayer> lose(int level) {
        p.set_player_current_level(level);
        auto l = LoseLayer::create();
        l->setStarGoal(2);
        LayerManager::getInstance().add_layer_to_scene(l.get());
        return l;
    }
};

TEST_F(LoseLayerTest, TheStreakEndsWhenTheScreenOpensEvenIfLeftAtOnce) {
    p.set_continue_pass_stage(4);
    auto l = lose(3);
    EXPECT_EQ(p.get_continue_pass_stage(), 0);
    // Two back keys and a direct close still leave a single Hub entry in exits, so leaving again
    // adds nothing.
    back_key();
    back_key();
    l->close_self();
    EXPECT_EQ(exits, std::vector<ResultExit::Where>{ResultExit::Where::Hub});
    EXPECT_FALSE(LayerManager::getInstance().contains(l.get()));
}

TEST_F(LoseLayerTest, TheChestHintShowsWhileTheLevelsCardIsStillToWin) {
    struct Case { int level; bool owned; bool hint; };
    for (const Case& c : {Case{2, false, true}, Case{2, true, false}, Case{3, false, false}}) {
        // Ownership stays set for the later passes, so the unowned case has to come first.
        if (c.owned) p.set_player_book_is_get("book_001");  // the card of level 2
        auto l = lose(c.level);
        EXPECT_FALSE(l->widget("node/image_dia/image_box")->visible());
        // The hint is hidden at first and gets 30 frames to appear.
        step_frames(30);
        EXPECT_EQ(l->widget("node/image_dia/image_box")->visible(), c.hint) << c.level << c.owned;
        EXPECT_EQ(l->widget("node/image_dia/text_2")->visible(), c.hint);
        EXPECT_EQ(l->widget_as<engine::Text>("node/image_dia/image_stage_dia/text_stage")->string(),
                  "第" + std::to_string(c.level) + "关");
        l->close_self();
    }
}

}  // namespace
