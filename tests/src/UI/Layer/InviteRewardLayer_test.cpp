// The invitations against scripted answers: the tiers the count opens, a claim paid once, the
// inviter named once at a time and paid even past the screen, and the link's reward once per
// device.
#include <gtest/gtest.h>

#include "SDK/Orka/OrkaJava.h"
#include "UI/Layer/InviteRewardLayer.h"
#include "core/AppGlobals.h"
#include "core/LayerManager.h"
#include "core/NativeSettings.h"
#include "core/Player.h"
#include "core/RPC.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "support/DialogRpcTest.h"
#include "support/UiTest.h"

namespace {

// Each test scripts the server's state answer, opens the dialog on it and drives it by presses or
// direct calls. The login platform and the share flag outlive a dialog, so they are reset after
// every test, before the base class tears down.
class InviteRewardLayerTest : public testenv::DialogRpcTest {
protected:
    void TearDown() override {
        AppGlobals::instance().set_login_platform(std::nullopt);
        engine::KeyValueStore::instance().remove_key(InviteRewardLayer::kShareInviteKey);
        DialogRpcTest::TearDown();
    }
    // `state` is pasted unquoted into the answer, so it must be a complete JSON object. The answer
    // is set before the layer is created, so that it is ready whenever the dialog asks.
    InviteRewardLayer* open_invites(const std::string& state) {
        answer("friend/getPersonalInviteState", R"({"errCode": 0, "result": )" + state + "}");
        return open(InviteRewardLayer::create());
    }
    Player& p = Player::getInstance();
};

TEST_F(InviteRewardLayerTest, TheCountOpensItsTiersAndEachClaimPaysOnce) {
    struct Case {
        const char* count;
        int open;
    };
    // The count may come as a number, as digits in a string or as junk: "4" in quotes opens tiers
    // 1 and 2, "x" counts as nothing, and 20 opens tiers 1 to 5.
    for (const Case c : {Case{"0", 0}, Case{"\"4\"", 2}, Case{"\"x\"", 0}, Case{"20", 5}}) {
        SCOPED_TRACE(c.count);
        InviteRewardLayer* invite = open_invites(std::string(R"({"is_invited": 1, "invite_count": )") + c.count + "}");
        for (int i = 1; i <= InviteRewardLayer::kTiers; ++i) EXPECT_EQ(invite->can_claim(i), i <= c.open) << i;
        // The panel for naming an inviter is hidden once `is_invited` is 1; the state below with 0
        // shows it.
        EXPECT_FALSE(invite->widget("node/image_dia/image_dia_down")->visible());
        invite->close_self();
        settle(40);
    }
    InviteRewardLayer* invite = open_invites(R"({"is_invited": 0, "invite_count": 4})");
    EXPECT_TRUE(invite->widget("node/image_dia/image_dia_down")->visible());
    const double jewels = p.get_player_jewel();
    clear_records();
    // Rows count from 0 and tiers from 1, so row 0 claims tier 1, which a count of 4 has opened.
    press(in_row(invite, "node/image_dia/listview", 0, "info"));
    EXPECT_EQ(p.get_player_jewel(), jewels + 10);
    EXPECT_FALSE(invite->can_claim(1));
    EXPECT_TRUE(p.get_player_invite_reward_info_vector().get(1).get("is_get").truthy());
    invite->close_self();
    settle(40);
    // The second answer has the same count and says nothing of claims, so tier 1 can stay shut
    // only through the player's own record. Tier 2, opened but not claimed, must still be
    // claimable.
    invite = open_invites(R"({"is_invited": 1, "invite_count": 4})");
    EXPECT_FALSE(invite->can_claim(1));
    EXPECT_TRUE(invite->can_claim(2));
    EXPECT_TRUE(in_row(invite, "node/image_dia/listview", 0, "image_get")->visible());
}

TEST_F(InviteRewardLayerTest, TheInviterIsNamedOnceWhileTheRequestIsOut) {
    InviteRewardLayer* invite = open_invites(R"({"is_invited": 0, "invite_count": 0})");
    // Holding the request leaves it unanswered, so the second press and the direct call both come
    // while the first is still out.
    hold("friend/send_invite_msg");
    invite->id_field()->set_text("12");
    press(invite->widget("node/image_dia/image_dia_down/button_get"));
    press(invite->widget("node/image_dia/image_dia_down/button_get"));
    // This call goes past the button, so a guard that only disabled the button would let a second
    // request through.
    invite->send_invite_with_id("12");
    settle();
    ASSERT_EQ(calls_of("friend/send_invite_msg").size(), 1u);
    EXPECT_EQ(calls_of("friend/send_invite_msg")[0].get("2").to_string(), "12");
}

// The inviter's field clears its placeholder when its keyboard opens: left empty and closed, it is
// focused again by a touch anywhere on its box.
TEST_F(InviteRewardLayerTest, AnInviterFieldLeftEmptyTakesTheKeyboardAgainFromItsBox) {
    InviteRewardLayer* invite = open_invites(R"({"is_invited": 0, "invite_count": 0})");
    auto& events = engine::Director::instance().event_dispatcher();
    // The touch goes through the dispatcher at a world position, so hit testing decides which node
    // takes it.
    auto touch = [&](engine::Vec2 at) {
        events.touch_began(1, at);
        events.touch_ended(1, at);
    };
    engine::TextField* field = invite->id_field();
    touch(field->convert_to_world_space(engine::Vec2(field->content_size().width / 2, field->content_size().height / 2)));
    ASSERT_TRUE(field->attached());
    // The return key closes the keyboard with nothing typed, which is the state the next touch has
    // to recover from.
    events.return_key();
    settle();
    ASSERT_FALSE(field->attached());
    const engine::Node* box = invite->widget("node/image_dia/image_dia_down/image_inputbox");
    // The point is a fifth of the way along the box, away from the middle, so the box itself has
    // to answer and not just the centre of the field.
    touch(box->convert_to_world_space(engine::Vec2(box->content_size().width * 0.2, box->content_size().height / 2)));
    EXPECT_TRUE(field->attached());
}

// Backspace is the back key again as soon as the dialog starts to close.
TEST_F(InviteRewardLayerTest, ClosingGivesUpTheFieldsKeyboard) {
    InviteRewardLayer* invite = open_invites(R"({"is_invited": 0, "invite_count": 0})");
    invite->id_field()->attach_with_ime();
    invite->close_self();
    // No frame runs between the close and this check, so the keyboard must be given up by the
    // close itself, not by the later removal of the node.
    EXPECT_FALSE(invite->id_field()->attached());
    EXPECT_EQ(testenv::backs_from_backspace(scene.get()), 1) << "Backspace went to the closing dialog's field";
}

// The server records the inviter once: an answer that comes after the screen has closed still
// pays its potion, and a refusal then pays nothing and shows nothing.
TEST_F(InviteRewardLayerTest, AnInviterNamedJustBeforeClosingStillPaysItsPotion) {
    struct Case {
        int status;
        int paid;
    };
    // Both cases send the same body with `errCode` 0, so only the call's status can decide whether
    // the potion is paid.
    for (const Case c : {Case{RPC::RPC_CALL_SUCCESS, 1}, Case{RPC::RPC_CALL_FAILURE, 0}}) {
        SCOPED_TRACE(c.status);
        // The owning pointer keeps the layer alive after it leaves the scene, so that its parent
        // can still be asked for. It is let go before the answer arrives, so the payment can't
        // lean on the test's hold.
        engine::Ptr<InviteRewardLayer> invite(open_invites(R"({"is_invited": 0, "invite_count": 0})"));
        hold("friend/send_invite_msg");
        const int potions = bag("item_103");
        invite->send_invite_with_id("12");
        invite->close_self();
        settle(60);
        EXPECT_FALSE(invite->parent());
        invite = nullptr;
        ASSERT_FALSE(held_sessions().empty());
        RPC::get_instance().complete_session(held_sessions().back(), c.status, R"({"errCode": 0, "result": null})");
        settle();
        EXPECT_EQ(bag("item_103"), potions + c.paid);
        EXPECT_NE(LayerManager::getInstance().get_top_layer_name(), std::optional<std::string>("WarningLayer"));
    }
}

TEST_F(InviteRewardLayerTest, TheLinksRewardIsPaidOncePerDevice) {
    // The settings file is written before the dialog opens, and its values stand for an installed
    // app whose share succeeds.
    ASSERT_TRUE(engine::FileUtils::write_file_atomic(engine::FileUtils::instance().writable_dir() + NativeSettings::kFileName,
                                                     R"({"orka": {"marlo": {"installed": true, "share": "success"}}})"));
    AppGlobals::instance().set_login_platform(1);
    InviteRewardLayer* invite = open_invites(R"({"is_invited": 1, "invite_count": 0})");
    EXPECT_EQ(invite->widget_as<engine::Text>("node/image_dia/button_add_vireo/text_add_vireo")->string(), "添加Marlo好友");
    const int potions = bag("item_101");
    // Each click is given time to finish before the next, so the second is refused by what the
    // first one stored and not merely because a share is still running.
    invite->add_social_Btn_click();
    settle(20);
    invite->add_social_Btn_click();
    settle(20);
    EXPECT_EQ(bag("item_101"), potions + 1);
    EXPECT_TRUE(engine::KeyValueStore::instance().get_bool(InviteRewardLayer::kShareInviteKey));
    invite->close_self();
    settle(40);
    // The reopened dialog reads the stored flag: the server's answer is unchanged, yet the reward
    // picture is gone.
    invite = open_invites(R"({"is_invited": 1, "invite_count": 0})");
    EXPECT_FALSE(invite->widget("node/image_dia/button_add_vireo/image_vireo_reward")->visible());
}

}  // namespace
