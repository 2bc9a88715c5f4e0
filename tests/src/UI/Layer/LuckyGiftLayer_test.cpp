/*
 * Follows a dialog of nine prize packs from the weighted draw to the paid grant. The static
 * helpers for drawing, layout and labels are checked without a screen; the other tests open the
 * dialog, tap a pack, wait out the reveal and then press the redraw or buy button. Draws come from
 * the shared ProcessRandom, so a test that needs a repeatable prize seeds it before the pack is
 * opened. Purchases and the day's number live in the player's data and carry over from one dialog
 * to the next, while redraws start afresh.
 */
#include "UI/Layer/LuckyGiftLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/LayerManager.h"
#include "core/LuckyGift_Data.h"
#include "core/ProcessRandom.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "support/ShopTest.h"

namespace {

constexpr const char* kDia = "node/image_dia/";

class LuckyGiftLayerTest : public ShopTest {
protected:
    engine::Ptr<LuckyGiftLayer> open() {
        auto g = LuckyGiftLayer::create();
        g->set_close_callback([this] { ++closed; });
        LayerManager::getInstance().add_layer_to_scene(g.get());
        step_frames(20);
        return g;
    }
    static engine::Node* pack(LuckyGiftLayer& g, int k) {
        auto* list = g.widget_as<engine::ListView>(std::string(kDia) + "gift_listview");
        // Packs count from 1 and sit three to a list item. Pack 5 is in item (5 - 1) / 3 = 1 under
        // the child named (5 - 1) % 3 + 1 = 2.
        return list->item((k - 1) / 3)->child_by_name(std::to_string((k - 1) % 3 + 1));
    }
    static std::string text(LuckyGiftLayer& g, const std::string& path) { return g.widget_as<engine::Text>(path)->string(); }
    // Opens pack k and waits for the other prizes to show.
    void open_pack(LuckyGiftLayer& g, int k) {
        tap(pack(g, k));
        // The times are in seconds and a frame is a sixtieth of one. The cast rounds down, so four
        // more frames carry the wait past the end of the reveal.
        step_frames(static_cast<int>((LuckyGiftLayer::kOpenTime + LuckyGiftLayer::kRevealTime) * 60) + 4);
    }
    int closed = 0;
};

TEST_F(LuckyGiftLayerTest, AUniformNumberPicksTheFirstRowWhoseRunningSumReachesIt) {
    struct Case { double u; int row; };
    // The pair 0.06 and 0.0600001 pins the border: a number equal to a running sum still belongs
    // to that row, and the next one above it falls to row 2.
    for (const Case& c : {Case{0, 1}, Case{0.06, 1}, Case{0.0600001, 2}, Case{0.4, 6}, Case{0.83, 8}, Case{0.9999, 9}})
        EXPECT_EQ(LuckyGiftLayer::prize_row(c.u), c.row) << c.u;
}

TEST_F(LuckyGiftLayerTest, TenThousandDrawsFollowThePrizeWeights) {
    ProcessRandom::seed(20261228);
    constexpr int kDraws = 10000;
    // Rows count from 1, so one extra slot lets a row number index the counts directly; slot 0
    // takes no draws.
    std::vector<int> counts(LuckyGiftLayer::kPacks + 1, 0);
    for (int i = 0; i < kDraws; ++i) ++counts[LuckyGiftLayer::prize_row(ProcessRandom::generator().next_double())];
    const engine::Value rows = LuckyGift_Data::getInstance().get_luckygift_info_vector();
    double previous = 0;
    for (int r = 1; r <= LuckyGiftLayer::kPacks; ++r) {
        // The odds column holds running sums, not single weights, so a row's own weight is its sum
        // less the one before.
        const double sum = rows.get(r).get("odds").to_number(), weight = sum - previous;
        previous = sum;
        // Each row's count is binomial. A weight of 0.06 expects 600 of 10000 draws with a
        // deviation of about 23.7, so a count within 78 of 600 passes.
        const double expected = kDraws * weight, sd = std::sqrt(kDraws * weight * (1 - weight));
        // 3.29 standard deviations a row keeps all nine rows inside together with 99 % chance.
        EXPECT_LE(std::abs(counts[r] - expected), 3.29 * sd) << "row " << r << ": " << counts[r] << " of " << kDraws;
    }
}

TEST_F(LuckyGiftLayerTest, EveryRowShowsOnceWithTheDrawnOneUnderTheTappedPack) {
    ProcessRandom::seed(7);
    for (int drawn = 1; drawn <= 9; ++drawn) {
        for (int k = 1; k <= 9; ++k) {
            std::vector<int> rows = LuckyGiftLayer::layout_rows(drawn, k);
            ASSERT_EQ(rows.size(), 9u);
            // The place must be checked before the sort below, which loses it. The sorted list
            // then shows that no row is missing or doubled.
            EXPECT_EQ(rows[k - 1], drawn);
            std::sort(rows.begin(), rows.end());
            EXPECT_EQ(rows, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
        }
    }
}

TEST_F(LuckyGiftLayerTest, AmountsFromAThousandReadInThousands) {
    struct Case { double n; const char* label; };
    // Thousands are cut, not rounded: 1500 reads x1k. Amounts below 1000 are written out in full.
    for (const Case& c : {Case{8000, "x8k"}, Case{20000, "x20k"}, Case{30, "x30"}, Case{1, "x1"}, Case{1500, "x1k"}})
        EXPECT_EQ(LuckyGiftLayer::amount_label(c.n), c.label);
}

TEST_F(LuckyGiftLayerTest, OpeningAPackRevealsAllNinePrizesAndOffersTheDrawnOne) {
    ProcessRandom::seed(3);
    auto g = open();
    EXPECT_TRUE(g->widget(std::string(kDia) + "image_dia_1")->visible());
    open_pack(*g, 5);
    ASSERT_EQ(g->shown_rows().size(), 9u);
    const engine::Value rows = LuckyGift_Data::getInstance().get_luckygift_info_vector();
    // shown_rows is indexed from 0 by pack but holds row numbers from 1, so pack 5 is entry 4 and
    // its value goes to the table unchanged.
    const engine::Value drawn = rows.get(g->shown_rows()[4]);
    EXPECT_EQ(g->prize_id(), drawn.get("item_id").to_string());
    for (int k = 1; k <= 9; ++k) {
        engine::Node* p = pack(*g, k);
        EXPECT_FALSE(p->child_by_name("pack_dia")->visible()) << k;
        EXPECT_EQ(dynamic_cast<engine::Text*>(p->child_by_name("text_num"))->string(),
                  LuckyGiftLayer::amount_label(rows.get(g->shown_rows()[k - 1]).get("item_num").to_number()));
        // After the reveal the packs take no touch, the unchosen ones included, so one opening
        // gives one prize.
        EXPECT_FALSE(dynamic_cast<engine::Widget*>(p)->touch_enabled());
    }
    EXPECT_FALSE(g->widget(std::string(kDia) + "image_dia_1")->visible());
    EXPECT_TRUE(g->widget(std::string(kDia) + "image_dia_2")->visible());
}

// The top prize's flourish plays on the dialog's own timeline; the dialog stays in sight through
// it and after, with its buy button to press.
TEST_F(LuckyGiftLayerTest, ATopPrizeKeepsTheDialogInSightThroughItsFlourish) {
    int seed = 1;
    // Looks for a seed whose first number lands on rows 7 to 9, the top prizes.
    for (;; ++seed) {
        ProcessRandom::seed(seed);
        if (LuckyGiftLayer::prize_row(ProcessRandom::generator().next_double()) > 6) break;
    }
    // The search has used up the first number, so the same seed is set again for the dialog to
    // draw it. This relies on the prize being decided by the first number after seeding; the
    // assertion on image_dia_3 stops the test if it is not.
    ProcessRandom::seed(seed);
    auto g = open();
    open_pack(*g, 5);
    ASSERT_TRUE(g->widget(std::string(kDia) + "image_dia_3")->visible()) << "a top prize";
    step_frames(static_cast<int>(LuckyGiftLayer::kTopPrizeDelay * 60) + 150);
    EXPECT_FALSE(g->widget(std::string(kDia) + "image_dia_3")->visible()) << "the flourish has ended";
    engine::Node* dia = g->widget("node/image_dia");
    EXPECT_TRUE(dia->visible());
    EXPECT_EQ(dia->opacity(), 255);
    EXPECT_DOUBLE_EQ(dia->scale_x(), 1.0);
    EXPECT_TRUE(g->widget(std::string(kDia) + "image_dia_2/button_get")->visible());
}

TEST_F(LuckyGiftLayerTest, FiveRedrawsAnOpeningThenTheButtonGoesDark) {
    auto g = open();
    const std::string again = std::string(kDia) + "image_dia_2/";
    for (int i = 1; i <= 5; ++i) {
        // A pack has to be opened before each redraw. The first round leaves (4/5) and the fifth
        // (0/5).
        open_pack(*g, i);
        tap(g->widget(again + "button_again"));
        EXPECT_EQ(text(*g, again + "again_num"), "(" + std::to_string(5 - i) + "/5)");
    }
    EXPECT_FALSE(g->widget(again + "button_again")->touch_enabled());
    // With no redraws left a pack is opened and the dark button tapped once more; the count must
    // stay at 0 and not go below it.
    open_pack(*g, 1);
    tap(g->widget(again + "button_again"));
    EXPECT_EQ(g->redraws_left(), 0);
    EXPECT_EQ(p.get_num_luckygift_again(), 5);  // counted on the screen only
    g->close_self();
    step_frames(20);
    auto next = open();
    EXPECT_EQ(text(*next, again + "again_num"), "(5/5)");
}

TEST_F(LuckyGiftLayerTest, ThePrizeIsGrantedOnlyOncePaidAndADayAllowsThreePurchases) {
    ProcessRandom::seed(11);
    auto g = open();
    EXPECT_EQ(text(*g, std::string(kDia) + "image_dia_2/get_num"), "(3/3)");
    open_pack(*g, 2);
    step_frames(130);  // past a top prize's effect, whose mask takes the touches while it plays
    const std::string id = g->prize_id();
    // The prize may be gold, jewels or a bag item, so all three are noted now and a rise or change
    // in one of them counts as the grant.
    const engine::Value before = p.get_player_bag_info_by_id(id).get("item_num");
    const double gold = p.get_player_gold(), jewels = p.get_player_jewel();
    tap(g->widget(std::string(kDia) + "image_dia_2/button_get"));
    pay_failure();
    EXPECT_EQ(p.get_player_gold(), gold);
    EXPECT_EQ(p.get_player_jewel(), jewels);
    EXPECT_EQ(p.get_num_luckygift_buy(), 3);
    back_key();  // the failure popup
    step_frames(20);
    // A failed payment keeps the same prize on offer, so the second attempt buys what the first
    // one showed.
    EXPECT_EQ(g->prize_id(), id);
    tap(g->widget(std::string(kDia) + "image_dia_2/button_get"));
    back_key();  // during the payment: nothing
    pay_success();
    EXPECT_EQ(p.get_num_luckygift_buy(), 2);
    const bool granted = p.get_player_gold() > gold || p.get_player_jewel() > jewels ||
                         p.get_player_bag_info_by_id(id).get("item_num") != before;
    EXPECT_TRUE(granted) << id;
    // The purchase is counted and granted at once, but the close callback waits for kCloseDelay;
    // two more frames cover the rounding down.
    EXPECT_EQ(closed, 0);
    step_frames(static_cast<int>(LuckyGiftLayer::kCloseDelay * 60) + 2);
    EXPECT_EQ(closed, 1);
    step_frames(20);
    auto next = open();
    EXPECT_EQ(text(*next, std::string(kDia) + "image_dia_2/get_num"), "(2/3)");
}

TEST_F(LuckyGiftLayerTest, ANewDayRefillsThePurchasesAcrossTheYearsEnd) {
    now_ = 1798804800;  // 2027-01-01 12:00 UTC
    // The new day's number, 1, is smaller than the saved 365, so a refill that waited for a larger
    // number would miss the turn of the year.
    p.set_last_luckygift_day(365);
    p.set_num_luckygift_buy(0);
    auto g = open();
    EXPECT_EQ(p.get_num_luckygift_buy(), 3);
    EXPECT_EQ(p.get_last_luckygift_day(), 1);
    // A count of 1 tells the two outcomes apart, since a refill would bring it back to 3.
    p.set_num_luckygift_buy(1);
    g->close_self();
    step_frames(20);
    open();
    EXPECT_EQ(p.get_num_luckygift_buy(), 1);  // the same day: no refill
}

}  // namespace
