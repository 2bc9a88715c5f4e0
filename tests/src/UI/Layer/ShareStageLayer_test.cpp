// The brag screen: its panel and reward by share way, paid once an opening.
#include <gtest/gtest.h>

#include "UI/Layer/ShareStageLayer.h"
#include "core/AppGlobals.h"
#include "core/NativeSettings.h"
#include "core/Player.h"
#include "engine/platform/FileUtils.h"
#include "support/DialogRpcTest.h"

namespace {

class ShareStageLayerTest : public testenv::DialogRpcTest {
protected:
    void SetUp() override {
        DialogRpcTest::SetUp();
        answer("share/statsShareCount", R"({"errCode": 0, "result": true})");
    }
    void TearDown() override {
        // The login platform outlives the test in its singleton, so both tests' settings are
        // undone here.
        AppGlobals::instance().set_login_platform(std::nullopt);
        DialogRpcTest::TearDown();
    }
    Player& p = Player::getInstance();
};

TEST_F(ShareStageLayerTest, EachWayShowsItsPanelAndPaysItsRewardOnceAnOpening) {
    ASSERT_TRUE(engine::FileUtils::write_file_atomic(engine::FileUtils::instance().writable_dir() + NativeSettings::kFileName,
                                                     R"({"orka": {"marlo": {"installed": true, "share": "success"}}})"));
    AppGlobals::instance().set_login_platform(1);
    struct Case {
        int way;
        const char* panel;
        double gold, jewels;
    };
    // Way 1 has a panel of its own and pays 1000 gold; ways 2 and 0 share the other panel and pay
    // 10 jewels.
    for (const Case c : {Case{1, "panel_stage_ten", 1000, 0}, Case{2, "panel_stage_first", 0, 10}, Case{0, "panel_stage_first", 0, 10}}) {
        SCOPED_TRACE(c.way);
        // Read anew for each case, since the rewards of earlier cases stay with the player.
        const double gold = p.get_player_gold(), jewels = p.get_player_jewel();
        ShareStageLayer* brag = open(ShareStageLayer::create(c.way));
        EXPECT_TRUE(brag->widget(std::string("node/") + c.panel)->visible());
        // Both shares succeed, yet way 1 must end at 1000 gold more, not 2000.
        for (int share = 0; share < 2; ++share) {
            brag->open_share();
            settle(5);
            // Looked up again for each share, because every open_share() brings up a new chooser.
            auto* chooser = dynamic_cast<ModalLayer*>(scene->child_by_name("ShareLayer"));
            ASSERT_TRUE(chooser);
            press(chooser->widget("node/image_dia/image_bar"));
            settle(30);
        }
        EXPECT_EQ(p.get_player_gold(), gold + c.gold);
        EXPECT_EQ(p.get_player_jewel(), jewels + c.jewels);
        // The next case needs a new opening, for which the reward is due again: way 0 pays its 10
        // jewels although way 2 has just paid the same.
        brag->close_self();
        settle(5);
    }
}

TEST_F(ShareStageLayerTest, ATouristSeesNoShareButton) {
    AppGlobals::instance().set_login_platform(0);
    ShareStageLayer* brag = open(ShareStageLayer::create(1));
    EXPECT_FALSE(brag->widget("node/panel_stage_ten/button_share")->visible());
}

}  // namespace
