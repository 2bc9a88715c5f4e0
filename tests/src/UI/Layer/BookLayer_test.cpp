/*
 * Opens the card album over a player profile and checks how its pages fill, how badges of new
 * cards disappear, and what a tap on an owned or a missing card opens. Cards are addressed by
 * their position in the profile's book list, which gives both their id and their slot in the grid.
 * The single-card layer is tested from the album and also alone, as a reveal with a finish
 * callback. Closing the album writes to the profile, which is checked by signing in again.
 */
#include "UI/Layer/BookLayer.h"

#include <gtest/gtest.h>

#include "UI/Layer/CardLayer.h"
#include "UI/Layer/CommonPopupLayer.h"
#include "core/LayerManager.h"
#include "engine/events/EventRouter.h"
#include "engine/scene/Director.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "support/RewardScreenTest.h"
#include "support/ScreenBox.h"

namespace {

class BookLayerTest : public testenv::RewardScreenTest {
protected:
    // Steps no frames, unlike a plain wait for the layer, so a test can see the state directly
    // after opening; the others step their own.
    engine::Ptr<BookLayer> open() {
        auto b = BookLayer::create();
        LayerManager::getInstance().add_layer_to_scene(b.get());
        return b;
    }
    // Three cards to a row, counted from 1: k = 4 gives row 3 / 3 = 1 and card_1, k = 9 gives row
    // 2 and card_3.
    engine::Node* slot(BookLayer* b, int k) {
        return b->list()->item((k - 1) / 3)->child_by_name("card_" + std::to_string((k - 1) % 3 + 1));
    }
    std::string id(int k) { return p.get_player_book_info_vector().get(k).get("book_id").to_string(); }
    // An empty string stands for no open layer, so the result can be compared directly.
    std::string top() { return LayerManager::getInstance().get_top_layer_name().value_or(""); }
};

TEST_F(BookLayerTest, PageOneIsFilledAtOnceAndTheRestOneFrameAfterAQuarterSecond) {
    auto b = open();
    const int n = static_cast<int>(p.get_player_book_info_vector().len());
    // Rounds up to whole rows: 10 cards give 12 / 3 = 4. The rows exist from the start; only their
    // contents come later.
    EXPECT_EQ(b->list()->item_count(), static_cast<std::size_t>((n + 2) / 3));
    EXPECT_TRUE(b->filled(1));
    EXPECT_FALSE(b->filled(2));
    step_frames(20);
    EXPECT_TRUE(b->filled(b->pages()));
    // rfind with position 0 can match only at the start, so a result of 0 means the text begins
    // with "NO.".
    EXPECT_EQ(text_of(slot(b.get(), 1), "text_num").rfind("NO.", 0), 0u);
    EXPECT_FALSE(slot(b.get(), 1)->find_descendant("image_role")->visible()) << "a missing card shows a blank frame";
}

TEST_F(BookLayerTest, TheHintLineStandsInTheDialogClearOfTheTitleAndTheCards) {
    using testenv::ScreenBox;
    auto b = open();
    step_frames(30);
    const engine::Node* dialog = b->widget("node/image_dia");
    const engine::Text* hint = nullptr;
    // The hint is looked up by its words among the dialog's direct children, not by a widget path.
    for (const auto& child : dialog->children())
        if (auto* t = dynamic_cast<const engine::Text*>(child.get()); t && t->string() == "某些关卡满星通关必获得纪念册卡片") hint = t;
    ASSERT_NE(hint, nullptr);
    const ScreenBox line = ScreenBox::of(hint), title = ScreenBox::of(b->widget("node/image_dia/text_title"));
    EXPECT_TRUE(line.inside(ScreenBox::of(dialog))) << line;
    EXPECT_FALSE(line.overlaps(title)) << "the hint " << line << " runs into the title " << title;
    // Screen coordinates grow upwards here, so standing below means that the hint's top edge is
    // less than the title's bottom edge.
    EXPECT_LT(line.top, title.bottom) << "the hint stands below the title";
    const ScreenBox cards = ScreenBox::of(b->widget("node/image_dia/panel_book"));
    EXPECT_FALSE(line.overlaps(cards)) << "the top row of cards " << cards << " runs over the hint " << line;
}

TEST_F(BookLayerTest, BrowsingOwnedCardsHidesTheirBadgesAndClosingSavesAllSeen) {
    // Cards 1 and 4 are browsed below and 9 is left alone, which separates seeing a card from
    // merely closing the album.
    for (int k : {1, 4, 9}) p.set_player_book_is_get(id(k));
    auto b = open();
    step_frames(30);
    for (int k : {1, 4, 9}) EXPECT_TRUE(slot(b.get(), k)->find_descendant("image_new")->visible()) << k;
    tap(slot(b.get(), 1));
    step_frames(30);
    auto* card = dynamic_cast<CardLayer*>(LayerManager::getInstance().get_top_layer());
    ASSERT_NE(card, nullptr);
    tap(card->widget("node/button_right"));
    step_frames(5);
    // The right button goes from 1 straight to 4, passing over 2 and 3, which the player does not
    // own.
    EXPECT_EQ(card->book_id(), id(4));
    tap(card->widget("node/image_card"));
    step_frames(5);
    EXPECT_EQ(top(), "CardLayer") << "a tap on the card keeps it open";
    auto& events = engine::Director::instance().event_dispatcher();  // beside the card
    events.touch_began(1, engine::Vec2(100, 200));
    events.touch_ended(1, engine::Vec2(100, 200));
    step_frames(40);
    EXPECT_EQ(top(), "book_layer");
    EXPECT_FALSE(slot(b.get(), 1)->find_descendant("image_new")->visible());
    EXPECT_FALSE(slot(b.get(), 4)->find_descendant("image_new")->visible());
    // Card 9 was never shown, so it keeps its badge while the album is open; closing then marks it
    // as seen as well.
    EXPECT_TRUE(slot(b.get(), 9)->find_descendant("image_new")->visible());
    b->close_self();
    step_frames(40);
    // Reads the profile afresh, so the next check sees what was saved and not what was still in
    // memory.
    sign_in_again();
    EXPECT_TRUE(p.get_player_book_info_by_id(id(9)).get("is_see").truthy()) << "saved as seen";
}

TEST_F(BookLayerTest, AMissingCardNamesItsLevel) {
    auto b = open();
    step_frames(30);
    // Card 2 was not given to the player, so the tap opens a hint bubble instead of the card.
    tap(slot(b.get(), 2));
    step_frames(10);
    auto* bubble = dynamic_cast<CommonPopupLayer*>(LayerManager::getInstance().get_top_layer());
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->text_word()->string().rfind("你可以在关卡", 0), 0u);
    step_frames(200);
    EXPECT_EQ(top(), "book_layer") << "the hint closes by itself";
}

TEST_F(BookLayerTest, TheRevealClosesOnlyAfterItsOpeningAndThenRunsItsCallback) {
    int finished = 0;
    auto card = CardLayer::create();
    card->set_cur_card(id(1));
    card->set_show_type(CardLayer::kReveal);
    card->set_finish_callback([&finished] { ++finished; });
    LayerManager::getInstance().add_layer_to_scene(card.get());
    // No frame has passed since the layer was added, so this tap falls into the opening animation
    // and must be ignored.
    tap(card->widget("node/image_card"));
    step_frames(5);
    EXPECT_EQ(top(), "CardLayer");
    step_frames(40);
    EXPECT_TRUE(card->can_close());
    // A reveal shows a single card, so the button for browsing is hidden.
    EXPECT_FALSE(card->widget("node/button_left")->visible());
    tap(card->widget("node/image_card"));
    step_frames(40);
    // Exactly one call: the early tap must neither run the callback nor queue it for later.
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(top(), "");
    const std::string stage = text_of(card->root(), "text_stage");
    EXPECT_EQ(stage.rfind("在关卡", 0), 0u);
}

}  // namespace
