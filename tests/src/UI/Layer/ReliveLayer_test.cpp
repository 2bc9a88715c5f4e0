/*
 * Puts the offer to continue a lost level through its endings: the countdown running out, a close,
 * the back key and a failed payment. The fixture counts how often the decline and continue
 * handlers run, and the tests centre on those two counters, because an offer must end through one
 * handler and only once. A payment in progress blocks every way out and holds the countdown, which
 * goes on after the payment fails. The other tests look at the goal row, with its counts, marks
 * and pictures, and at the price.
 */
#include "UI/Layer/ReliveLayer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "UI/Widget/GoalPicture.h"

#include "UI/Layer/CommonPopupLayer.h"
#include "core/LayerManager.h"
#include "core/TradeManager.h"
#include "engine/ui/Text.h"
#include "support/ResultScreenTest.h"
#include "support/ScreenBox.h"

namespace {

using Type = ReliveLayer::Relive_Type;

class ReliveLayerTest : public testenv::ResultScreenTest {
protected:
    // Builds an offer with two fixed goals and both handlers set before it goes on the stack, so
    // none of its steps can run without them. n goes to the bomb counter for a Boom offer and to
    // the ordinary one otherwise.
    engine::Ptr<ReliveLayer> offer(Type type, int n = 1) {
        auto o = ReliveLayer::create(type);
        // Each goal gives its kind, what is still left and the total, so red has 3 of 10 to go and
        // ice is complete.
        o->setCurrentStage({{"red", 3, 10}, {"ice", 0, 4}});
        if (type == Type::Boom) o->set_relive_bomb_times(n);
        else o->set_relive_times(n);
        o->set_die_callback([this] { ++declines; });
        o->set_relive_callback([this] { ++continues; });
        LayerManager::getInstance().add_layer_to_scene(o.get());
        return o;
    }
    // The frames are stepped before the base class tears down, while the scene and the counters
    // that the handlers write to still exist.
    void TearDown() override {
        step_frames(120);  // a payment still out ends before the next test
        ResultScreenTest::TearDown();
    }
    int declines = 0, continues = 0;
};

TEST_F(ReliveLayerTest, TheCountdownShowsNineToZeroAndThenDeclinesOnce) {
    auto o = offer(Type::Normal);
    // Only changes are recorded, starting from the first value, so the list shows both that no
    // number is skipped and that none comes back. The frame limit ends the loop if the offer never
    // declines.
    std::vector<int> shown{o->countdown()};
    for (int frame = 0; frame < 1200 && declines == 0; ++frame) {
        step_frames(1);
        if (o->countdown() != shown.back()) shown.push_back(o->countdown());
    }
    EXPECT_EQ(shown, (std::vector<int>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(declines, 1);
    EXPECT_EQ(continues, 0);
    // Long after the decline, neither a leftover timer nor the closing may run the handler again.
    step_frames(600);
    EXPECT_EQ(declines, 1);
    EXPECT_FALSE(LayerManager::getInstance().contains(o.get()));
}

TEST_F(ReliveLayerTest, BombAndWeeklyOffersWaitWithoutACountdown) {
    for (Type type : {Type::Boom, Type::Tournament}) {
        auto o = offer(type);
        // The same 1200 frames that bound a normal countdown pass here without the number moving
        // from its start.
        step_frames(1200);
        EXPECT_EQ(o->countdown(), ReliveLayer::kCountFrom);
        EXPECT_EQ(declines, 0);
        EXPECT_EQ(o->widget("node/image_dia/panel_boom_relive")->visible(), type == Type::Boom);
        o->close_self();
        step_frames(60);
        EXPECT_EQ(declines, 1);
        // The counter belongs to the fixture, so it is reset before the next kind of offer.
        declines = 0;
    }
}

TEST_F(ReliveLayerTest, TheGoalRowCountsWhatWasCollectedOfEachTotal) {
    auto o = offer(Type::Normal);
    auto* red = dynamic_cast<engine::Text*>(o->widget("node/image_dia/panel_goal")->child_by_name("goal_num_red"));
    auto* ice = dynamic_cast<engine::Text*>(o->widget("node/image_dia/panel_goal")->child_by_name("goal_num_ice"));
    ASSERT_TRUE(red && ice);
    // The count shows what was collected, the total less what is left: 10 - 3 = 7 for red and 4 -
    // 0 = 4 for ice.
    EXPECT_EQ(red->string(), "7/10");
    EXPECT_EQ(ice->string(), "4/4");
    // Two goals stand evenly about the panel's middle, 160 apart.
    EXPECT_DOUBLE_EQ(red->position().x, -80);
    EXPECT_DOUBLE_EQ(ice->position().x, 80);
    // No art ships: each goal's stand-in takes its piece's colour, so the two read apart.
    auto* red_picture = o->widget("node/image_dia/panel_goal")->child_by_name("goal_red");
    auto* ice_picture = o->widget("node/image_dia/panel_goal")->child_by_name("goal_ice");
    ASSERT_TRUE(red_picture && ice_picture);
    EXPECT_EQ(red_picture->color(), GoalPicture::stand_in_colour("red"));
    EXPECT_EQ(ice_picture->color(), GoalPicture::stand_in_colour("ice"));
    EXPECT_FALSE(red_picture->color() == ice_picture->color());
    o->close_self();
}

TEST_F(ReliveLayerTest, NoGoalMarkCoversItsCount) {
    auto o = offer(Type::Normal);
    engine::Node* panel = o->widget("node/image_dia/panel_goal");
    for (const char* kind : {"red", "ice"}) {
        engine::Node* mark = panel->child_by_name(std::string("goal_mark_") + kind);
        engine::Node* count = panel->child_by_name(std::string("goal_num_") + kind);
        ASSERT_TRUE(mark && count) << kind;
        // Mark and count are children of the same panel, so their boxes can be compared directly.
        // They are apart when one lies wholly beyond the other along x or along y; edges that just
        // touch still count as apart.
        const engine::Rect m = mark->bounding_box(), c = count->bounding_box();
        const bool apart = m.origin.x >= c.origin.x + c.size.width || c.origin.x >= m.origin.x + m.size.width ||
                           m.origin.y >= c.origin.y + c.size.height || c.origin.y >= m.origin.y + m.size.height;
        EXPECT_TRUE(apart) << kind << ": mark " << m.origin.y << ".." << m.origin.y + m.size.height << ", count "
                           << c.origin.y << ".." << c.origin.y + c.size.height;
    }
    o->close_self();
}

// Each goal's done or undone mark sits on its picture's corner and its count below it: the
// picture stays in sight and the count clear of it.
TEST_F(ReliveLayerTest, EachGoalsMarkAndCountLeaveItsPictureInSight) {
    using testenv::ScreenBox;
    auto o = offer(Type::Normal);
    step_frames(60);
    const engine::Node* panel = o->widget("node/image_dia/panel_goal");
    for (const char* kind : {"red", "ice"}) {
        SCOPED_TRACE(kind);
        const engine::Node* picture = panel->child_by_name(std::string("goal_") + kind);
        const engine::Node* mark = panel->child_by_name(std::string("goal_mark_") + kind);
        const engine::Node* count = panel->child_by_name(std::string("goal_num_") + kind);
        ASSERT_TRUE(picture && mark && count);
        const ScreenBox p = ScreenBox::of(picture), m = ScreenBox::of(mark), c = ScreenBox::of(count);
        EXPECT_FALSE(c.overlaps(p)) << "the count " << c << " runs into the picture " << p;
        // The area shared by mark and picture, as the overlap in width times the overlap in
        // height. Each is held at zero, since two negative gaps would otherwise multiply into a
        // positive area. For a picture 80 by 80 the limit is 1600, so a mark covering a 30 by 30
        // corner, 900, passes.
        const double covered = std::max(0.0, std::min(p.right, m.right) - std::max(p.left, m.left)) *
                               std::max(0.0, std::min(p.top, m.top) - std::max(p.bottom, m.bottom));
        EXPECT_LE(covered, 0.25 * (p.right - p.left) * (p.top - p.bottom)) << "the mark " << m << " hides the picture " << p;
    }
    o->close_self();
}

TEST_F(ReliveLayerTest, EveryOfferOfTheShippedTablesCostsSixYuanUpToTheSixteenth) {
    for (int n : {1, 15, 16, 40}) {
        // Odd numbers make Boom offers and even ones Normal, so 1 and 15 test one counter, 16 and
        // 40 the other; 40 lies past the sixteenth and costs the same.
        auto o = offer(n % 2 ? Type::Boom : Type::Normal, n);
        EXPECT_EQ(o->cost(), 6) << n;
        o->close_self();
    }
}

// The back key at every step of an offer: exactly one handler runs, once; during a payment none.
TEST_F(ReliveLayerTest, TheBackKeyAtEveryStepRunsExactlyOneHandler) {
    // declines is the count expected after the back key twice and the close button once: 1 when
    // the offer is free to close, 0 while a payment holds it.
    struct Case { const char* step; int frames_before; bool pay; int declines; };
    for (const Case& c : {Case{"opening", 0, false, 1}, Case{"counting", 200, false, 1}, Case{"paying", 30, true, 0}}) {
        SCOPED_TRACE(c.step);
        declines = continues = 0;
        auto o = offer(Type::Normal);
        step_frames(c.frames_before);
        // Taken before the payment starts, to compare with the number after it has been pending
        // for a while.
        const int count = o->countdown();
        if (c.pay) {
            o->press_continue();
            ASSERT_TRUE(o->paying());
        }
        back_key();
        back_key();
        // A third attempt, made directly on the handler and not through the stack, where the offer
        // may no longer have an entry.
        o->press_close();
        step_frames(30);
        EXPECT_EQ(declines, c.declines);
        EXPECT_EQ(continues, 0);
        if (c.pay) {
            EXPECT_TRUE(LayerManager::getInstance().contains(o.get())) << "a pending payment keeps the offer";
            EXPECT_EQ(o->countdown(), count) << "the countdown waits for the payment";
        }
        // An offer with a pending payment refuses to close, so its entry is dropped and the layer
        // taken off the scene by hand before the next case.
        LayerManager::getInstance().clear_layer();
        o->remove_from_parent();
    }
}

TEST_F(ReliveLayerTest, AFailedPaymentResumesTheCountdownAndGrantsNothing) {
    auto o = offer(Type::Normal);
    step_frames(30);
    o->press_continue();
    // The offline order fails: the payment's failure popup, and its button ends the payment.
    for (int i = 0; i < 600 && LayerManager::getInstance().get_top_layer() == o.get(); ++i) step_frames(1);
    ASSERT_NE(LayerManager::getInstance().get_top_layer(), o.get());
    // The payment counts as running until its failure popup is dismissed, so the offer stays
    // locked under the popup.
    EXPECT_TRUE(o->paying());
    // Runs the button's callback directly instead of sending a touch.
    dynamic_cast<CommonPopupLayer*>(LayerManager::getInstance().get_top_layer())->get_button()->triggerTouchEndCallback();
    step_frames(1);
    EXPECT_FALSE(o->paying());
    for (int i = 0; i < 1200 && declines == 0; ++i) step_frames(1);
    EXPECT_EQ(continues, 0);
    EXPECT_EQ(declines, 1) << "the countdown went on after the failure";
}

}  // namespace
