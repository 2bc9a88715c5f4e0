/*
 * Tests the currency bars at the top of the screen: what they draw, when they redraw and what a
 * press on them opens. A bar is added to an empty scene, the profile or the key-value store is
 * changed, and the widgets are read back. Announced profile changes reach a bar only while it is
 * in the scene, and the unlimited energy flag has to be announced separately. TopBarViceLayer is
 * the variant without energy, and inside the shop its groups switch tabs instead of opening
 * offers.
 */
#include "UI/Layer/TopBarLayer.h"

#include <gtest/gtest.h>

#include "UI/Layer/ModalLayer.h"
#include "UI/Layer/ShopLayer.h"
#include "UI/Layer/TopBarViceLayer.h"
#include "core/GameKernel.h"
#include "core/LayerManager.h"
#include "core/NotificationUtil.h"
#include "core/Player.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/ui/Text.h"
#include "support/ProfileTest.h"

namespace {

using engine::Director;

// Gives each test a fresh profile and an empty scene to hang bars in, so LayerManager's stack
// holds only what the bars open.
class TopBarTest : public testenv::ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        scene_ = run_empty_scene();
    }
    void TearDown() override {
        // The flag lives in the key-value store, so it is cleared here whatever state a test left
        // it in.
        engine::KeyValueStore::instance().set_bool("is_Unlimit_Power", false);
        ProfileTest::TearDown();
    }
    engine::Ptr<TopBarLayer> add_top_bar() {
        auto bar = TopBarLayer::create();
        scene_->add_child(bar.get(), 1);
        return bar;
    }
    static void set_energy(int power, int seconds_left) {
        Player& p = Player::getInstance();
        p.set_player_power(power);
        p.set_player_left_cover_time(seconds_left);
    }
    static void set_unlimited(bool on) { engine::KeyValueStore::instance().set_bool("is_Unlimit_Power", on); }
    // Sends the touch straight to the widget, without hit testing or frames, so its effect can be
    // read right after the call.
    static void press(engine::Widget* w) {
        w->send_touch_event(engine::Widget::TouchEvent::Began);
        w->send_touch_event(engine::Widget::TouchEvent::Ended);
    }
    engine::Ptr<engine::Scene> scene_;
};

// Unlimited energy overrides the amount: the infinity sign replaces the number and the countdown
// shows even at the maximum. Without it the countdown shows only below the maximum, so 345 seconds
// read 05:45 at max - 3 and are hidden at max.
TEST_F(TopBarTest, TheEnergyGroupShowsTheAmountOrTheInfinitySignAndItsCountdown) {
    const int max = Player::getInstance().get_player_max_power();
    struct Case {
        const char* what;
        int power, seconds;
        bool unlimited;
        bool amount_shown, countdown_shown, light;
        const char* countdown;
    } cases[] = {
        {"below the maximum", max - 3, 345, false, true, true, false, "05:45"},
        {"full", max, 345, false, true, false, false, nullptr},
        {"unlimited, below the maximum", max - 3, 3600, true, false, true, true, "01:00:00"},
        {"unlimited and full", max, 3600, true, false, true, true, "01:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The state is set before the bar is built, so this covers what a new bar draws and not
        // how it follows changes.
        set_unlimited(c.unlimited);
        set_energy(c.power, c.seconds);
        engine::Ptr<TopBarLayer> bar = add_top_bar();
        step_frames(1);
        EXPECT_EQ(bar->text_energy()->visible(), c.amount_shown);
        EXPECT_EQ(bar->image_infinity()->visible(), !c.amount_shown);
        // The text is kept current even while the infinity sign hides it.
        EXPECT_EQ(bar->text_energy()->string(), std::to_string(c.power));
        EXPECT_EQ(bar->text_time()->visible(), c.countdown_shown);
        if (c.countdown) { EXPECT_EQ(bar->text_time()->string(), c.countdown); }
        EXPECT_EQ(bar->is_play_light(), c.light);
        // The light uses the frames from 10 on, so an earlier frame would mean that the slide-in
        // was running.
        if (c.light) { EXPECT_GE(bar->action()->current_frame(), 10) << "the light plays in place of the slide-in"; }
        // Taken out so that one bar at a time is in the scene.
        bar->remove_from_parent();
    }
}

// Most checks step no frames in between, so the redraw has to happen inside the call that changes
// the profile.
TEST_F(TopBarTest, TheBarFollowsTheProfilesAnnouncedChangesWhileOnScreen) {
    const int max = Player::getInstance().get_player_max_power();
    set_energy(max, 0);
    engine::Ptr<TopBarLayer> bar = add_top_bar();
    step_frames(30);
    EXPECT_EQ(bar->action()->current_frame(), TopBarLayer::kRestFrame) << "slid in and resting";

    Player& p = Player::getInstance();
    p.add_player_power(-3);
    EXPECT_EQ(bar->text_energy()->string(), std::to_string(max - 3)) << "spent energy redraws at once";
    // 125 seconds are 2 minutes and 5 seconds. The energy is below the maximum by now, so the
    // countdown may show.
    p.set_player_left_cover_time(125);
    EXPECT_TRUE(bar->text_time()->visible()) << "the countdown comes back at its next tick";
    EXPECT_EQ(bar->text_time()->string(), "02:05");

    p.add_player_gold(350);
    // The 7 jewels are in the profile but not on the bar; the announced 1 below makes it read the
    // total, 7 + 1 = 8.
    p.add_player_jewel_without_change_top_bar(7);
    EXPECT_EQ(bar->text_gold()->string(), "350");
    EXPECT_EQ(bar->text_jewel()->string(), "0") << "an unannounced change waits for the next announced one";
    p.add_player_jewel(1);
    EXPECT_EQ(bar->text_jewel()->string(), "8");

    // Unlimited energy ends: the timer clears the flag, fills the energy and restarts the countdown.
    set_unlimited(true);
    // Setting the flag in the store tells the bar nothing, so the change is announced by hand.
    NotificationUtil::post(NotificationUtil::EventType::player_power_change);
    p.set_player_left_cover_time(10);
    EXPECT_TRUE(bar->is_play_light());
    EXPECT_FALSE(bar->text_energy()->visible());
    // The flag goes first, so that the two profile changes after it redraw the bar in its limited
    // state. At full energy the countdown then stays hidden although its time was restarted.
    set_unlimited(false);
    p.set_player_power(max);
    p.set_player_left_cover_time(p.get_player_recover_time());
    EXPECT_TRUE(bar->text_energy()->visible());
    EXPECT_FALSE(bar->text_time()->visible());
    EXPECT_FALSE(bar->is_play_light());
    EXPECT_EQ(bar->action()->current_frame(), TopBarLayer::kRestFrame);
    EXPECT_FALSE(bar->action()->is_playing());

    bar->remove_from_parent();
    p.add_player_gold(1);
    // The profile now holds 351, and the text keeps the last amount drawn while the bar was in the
    // scene.
    EXPECT_EQ(bar->text_gold()->string(), "350") << "off screen the bar hears nothing";
}

// The group and its plus button are pressed one after the other, so two offers of the same kind
// are expected on the stack.
TEST_F(TopBarTest, EachGroupAndItsPlusOpenTheirOfferAndTheShopsBarSwitchesTabs) {
    engine::Ptr<TopBarLayer> bar = add_top_bar();
    struct Case { const char* group; const char* panel; };
    for (const Case& c : {Case{"gold", "gold"}, Case{"jewel", "jewel"}, Case{"energy", "energy"}}) {
        SCOPED_TRACE(c.group);
        LayerManager::getInstance().clear_layer();
        press(bar->group(c.group));
        press(dynamic_cast<engine::Widget*>(bar->group(c.group)->child_by_name("button_buy")));
        // A copy of the list, so taking the offers out below does not change what the loop walks
        // through.
        const auto offers = LayerManager::getInstance().layers();
        ASSERT_EQ(offers.size(), 2u);
        for (engine::Node* offer : offers) {
            EXPECT_EQ(offer->name(), "SpecialGiftLayer");
            EXPECT_TRUE(dynamic_cast<ModalLayer*>(offer)->widget(std::string("node/image_dia/gift_1/") + c.panel)->visible());
        }
        for (engine::Node* offer : offers) offer->remove_from_parent();
    }
    LayerManager::getInstance().clear_layer();

    auto vice = TopBarViceLayer::create();
    scene_->add_child(vice.get(), 2);
    EXPECT_EQ(vice->action()->current_frame(), TopBarViceLayer::kRestFrame) << "built resting";
    EXPECT_EQ(vice->name(), "TopBarViceLayer");
    EXPECT_EQ(bar->name(), "top_bar_layer");
    EXPECT_THROW(vice->group("energy"), std::runtime_error) << "the second bar has no energy";

    auto shop = ShopLayer::create();
    // Starts on a tab that neither press below selects, so each switch can be seen.
    shop->show_goods_by_type(ShopLayer::GIFT);
    scene_->add_child(shop.get(), 10);
    auto* shop_bar = dynamic_cast<TopBarViceLayer*>(shop->child_by_name(TopBarViceLayer::kNodeName));
    ASSERT_NE(shop_bar, nullptr);
    EXPECT_TRUE(shop_bar->is_shop_layer());
    press(shop_bar->group("gold"));
    EXPECT_EQ(shop->shown_type(), ShopLayer::GOLD) << "in the shop it switches the tab";
    press(dynamic_cast<engine::Widget*>(shop_bar->group("jewel")->child_by_name("button_buy")));
    EXPECT_EQ(shop->shown_type(), ShopLayer::JEWEL);
    // The stack was cleared before the shop was built, so a layer here could only come from these
    // presses.
    EXPECT_TRUE(LayerManager::getInstance().layers().empty()) << "and opens no offer";
}

// A long amount is drawn smaller rather than under the group's picture or its plus button.
TEST_F(TopBarTest, AmountsOfEveryLengthStayBetweenThePictureAndThePlus) {
    // Gives the left and right edge of a node in its parent's coordinates: at x 100 with anchor
    // 0.5 and a scaled width of 40 they are 80 and 120. Text, picture and plus are children of the
    // same group, so their edges can be compared directly.
    auto span = [](engine::Node* n) {
        const double w = n->content_size().width * n->scale_x();
        const double left = n->position().x - n->anchor_point().x * w;
        return std::pair{left, left + w};
    };
    auto top = add_top_bar();
    auto vice = TopBarViceLayer::create();
    scene_->add_child(vice.get(), 2);
    // Both bars are in the scene and follow the same profile; the casts to the shared base let one
    // loop serve them.
    for (CurrencyBarLayer* bar : {static_cast<CurrencyBarLayer*>(top.get()), static_cast<CurrencyBarLayer*>(vice.get())}) {
        for (double amount : {0.0, 12.0, 98765.0, 1234567.0, 123456789.0, GameKernel::kMaxSavedCount}) {
            SCOPED_TRACE(std::to_string(amount) + " in " + bar->name());
            Player& p = Player::getInstance();
            // Adds the difference to reach the exact amount, for example 1135802 to get from 98765
            // to 1234567. It is negative when the second bar starts again at 0.
            p.add_player_gold(amount - p.get_player_gold());
            p.add_player_jewel(amount - p.get_player_jewel());
            step_frames(1);
            for (const char* name : {"gold", "jewel"}) {
                engine::Widget* group = bar->group(name);
                auto* text = dynamic_cast<engine::Text*>(group->child_by_name(std::string("text_") + name));
                ASSERT_NE(text, nullptr);
                // Converted to a whole number first, because to_string of a double would add six
                // decimals.
                EXPECT_EQ(text->string(), std::to_string(static_cast<long long>(amount)));
                // Two digits fit as they are, so shrinking must not touch them.
                if (amount < 100) { EXPECT_EQ(text->label()->scale(), 1) << "a short amount keeps its size"; }
                const auto [left, right] = span(text);
                EXPECT_GE(left, span(group->child_by_name(std::string("image_") + name)).second) << name;
                EXPECT_LE(right, span(group->child_by_name("button_buy")).first) << name;
            }
        }
    }
}

}  // namespace
