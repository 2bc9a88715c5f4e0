/*
 * Plays the redeem dialog against scripted server answers, from typing a code to the rewards or
 * the warning that follow. Each test sets the outcome for one route with answer, fail or hold,
 * enters text through the input field, and taps the confirm button at its place on screen. It then
 * compares the recorded requests, the player's amounts and the top of the layer stack with what
 * they were before. The route must be scripted before redeem(), since that call sends the request
 * and lets it settle.
 */
#include "UI/Layer/CdkeyLayer.h"

#include <gtest/gtest.h>

#include "UI/Layer/CommonPopupLayer.h"
#include "core/LayerManager.h"
#include "core/Player.h"
#include "engine/events/EventRouter.h"
#include "engine/scene/Director.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "support/ScriptedRpc.h"
#include "support/UiTest.h"

namespace {

// The same key scripts the server's answer and looks up the recorded calls, so both must use this
// constant.
constexpr const char* kRoute = "code/redeem_2";

class CdkeyLayerTest : public testenv::ScriptedRpcTest {
protected:
    void SetUp() override {
        ScriptedRpcTest::SetUp();
        scene = testenv::run_dialog_scene();
        dialog = CdkeyLayer::create();
        // The dialog goes through LayerManager here, because the tests ask the stack whether it is
        // still open and what lies above it.
        LayerManager::getInstance().add_layer_to_scene(dialog.get());
        step_frames(30);
    }
    void TearDown() override {
        // The stack lets go of its layers first, then the dialog and scene references are dropped,
        // all before the base fixture shuts down what they may still use.
        LayerManager::getInstance().clear_layer();
        dialog = nullptr;
        scene = nullptr;
        ScriptedRpcTest::TearDown();
    }
    void tap(const engine::Node* node) {
        const engine::Size& s = node->content_size();
        engine::Vec2 at = node->convert_to_world_space(engine::Vec2(s.width / 2, s.height / 2));
        auto& events = engine::Director::instance().event_dispatcher();
        events.touch_began(1, at);
        events.touch_ended(1, at);
    }
    // The dialog takes over the code when the keyboard closes, so without the detach the text
    // would be in the field while code() stayed empty.
    void type(const std::string& text) {
        dialog->input()->attach_with_ime();
        dialog->input()->insert_text(text);
        dialog->input()->detach_with_ime();
    }
    // On a held route this returns with the request still pending and waiting() true. Otherwise
    // the answer has been handled by the time it returns.
    void redeem() {
        tap(dialog->widget("node/image_dia/button_get"));
        settle();
        step_frames(10);
    }
    // Player is shared state, so tests compare this count with one read earlier and do not assume
    // an empty bag.
    int bag(const std::string& item) { return p.get_player_bag_info_by_id(item).get("item_num").to_int(); }
    std::string top() { return LayerManager::getInstance().get_top_layer_name().value_or(""); }

    Player& p = Player::getInstance();
    engine::Ptr<engine::Scene> scene;
    engine::Ptr<CdkeyLayer> dialog;
};

TEST_F(CdkeyLayerTest, AValidCodeGivesItsPackInListOrderAndListsIt) {
    answer(kRoute, R"({"errCode": 0, "result": {"type": 2}})");
    type("AB7");
    const double jewels = p.get_player_jewel();
    const int potion = bag("item_103"), item302 = bag("item_302"), item304 = bag("item_304");
    redeem();
    // Asserted and not just expected, because the next line indexes the first call.
    ASSERT_EQ(calls_of(kRoute).size(), 1u);
    // The code travels under the key "2" of the request.
    EXPECT_EQ(calls_of(kRoute)[0].get("2").to_string(), "AB7");
    EXPECT_EQ(p.get_player_jewel(), jewels + 120);
    EXPECT_EQ(bag("item_103"), potion + 1);
    EXPECT_EQ(bag("item_302"), item302 + 1);
    EXPECT_EQ(bag("item_304"), item304 + 1);
    auto* popup = dynamic_cast<CommonPopupLayer*>(LayerManager::getInstance().get_top_layer());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->text_title()->string(), "专家礼包");
    const std::string lines = popup->text_word()->string();
    // Exactly four line breaks, as many as the four amounts checked above: the jewels and three
    // items.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 4) << lines;
    EXPECT_TRUE(LayerManager::getInstance().contains(dialog.get())) << "the dialog stays below the popup";
}

// A null answer stands for a failed transport; the others are replies that arrive but name no
// usable pack. The type has to be a whole number of a known pack, so the text "2" fails although
// the number 2 is valid in the test above.
TEST_F(CdkeyLayerTest, EveryFailureReadsInvalidAndGrantsNothing) {
    struct Case { const char* what; const char* answer; };
    for (const Case& c : {Case{"refused", R"({"errCode": 7})"},
                          Case{"no type", R"({"errCode": 0, "result": {}})"},
                          Case{"a text type", R"({"errCode": 0, "result": {"type": "2"}})"},
                          Case{"no such pack", R"({"errCode": 0, "result": {"type": 9}})"},
                          Case{"a fraction", R"({"errCode": 0, "result": {"type": 1.5}})"},
                          Case{"a number past every whole one", R"({"errCode": 0, "result": {"type": 1e300}})"},
                          Case{"transport failure", nullptr}}) {
        if (c.answer) answer(kRoute, c.answer);
        else fail(kRoute);
        const double jewels = p.get_player_jewel();
        redeem();
        EXPECT_EQ(top(), "WarningLayer") << c.what;
        EXPECT_EQ(p.get_player_jewel(), jewels) << c.what;
        // The dialog must leave its waiting state after a failure, or the next round's tap would
        // send nothing.
        EXPECT_FALSE(dialog->waiting()) << c.what;
        // A toast left over from this round would make the next round's check of the top layer
        // pass by itself.
        step_frames(200);  // the toast goes
    }
}

TEST_F(CdkeyLayerTest, TheCodeIsTheTextAsOfTheLastKeyboardCloseAtMostThreeCharacters) {
    answer(kRoute, R"({"errCode": 7})");
    dialog->input()->attach_with_ime();
    dialog->input()->insert_text("ABCD");
    // The fourth character is dropped on insertion, so ABCD becomes ABC in the field while code()
    // is still empty.
    EXPECT_EQ(dialog->input()->text(), "ABC");
    EXPECT_EQ(dialog->code(), "");
    dialog->input()->detach_with_ime();
    EXPECT_EQ(dialog->code(), "ABC");
    redeem();
    EXPECT_EQ(calls_of(kRoute).back().get("2").to_string(), "ABC");
}

// With no Return the field keeps the keyboard: the confirm button closes it, as a touch beside
// the field does on a phone, and sends the code on screen.
TEST_F(CdkeyLayerTest, TheConfirmButtonSendsTheCodeOnScreenWhileTheFieldStillHasTheKeyboard) {
    answer(kRoute, R"({"errCode": 0, "result": {"type": 2}})");
    tap(dialog->input());
    ASSERT_TRUE(dialog->input()->attached());
    dialog->input()->insert_text("AB7");
    // No detach comes before this tap, so the tap itself has to close the keyboard and update the
    // code before the request is built.
    redeem();
    ASSERT_EQ(calls_of(kRoute).size(), 1u);
    EXPECT_EQ(calls_of(kRoute)[0].get("2").to_string(), "AB7");
    EXPECT_FALSE(dialog->input()->attached());
    EXPECT_EQ(top(), "CommonPopupLayer");
}

// Its placeholder cleared, an empty field has no width: once its keyboard closed unused, a touch
// off the box's centre must still bring the keyboard back.
TEST_F(CdkeyLayerTest, AFieldLeftEmptyTakesTheKeyboardAgainFromATouchOnItsBox) {
    tap(dialog->input());
    engine::Director::instance().event_dispatcher().return_key();
    ASSERT_FALSE(dialog->input()->attached());
    const engine::Node* box = dialog->widget("node/image_dia/image_input_bg");
    // A fifth of the way across the box at half its height, well away from the centre where an
    // empty field would sit.
    const engine::Vec2 left = box->convert_to_world_space(engine::Vec2(box->content_size().width * 0.2, box->content_size().height / 2));
    auto& events = engine::Director::instance().event_dispatcher();
    events.touch_began(1, left);
    events.touch_ended(1, left);
    ASSERT_TRUE(dialog->input()->attached());
    dialog->input()->insert_text("K7Q");
    EXPECT_EQ(dialog->input()->text(), "K7Q");
}

TEST_F(CdkeyLayerTest, WhileTheRequestRunsNothingClosesOrSendsAgain) {
    hold(kRoute);
    type("XYZ");
    redeem();
    ASSERT_TRUE(dialog->waiting());
    // Confirm, close and the back key are each tried while the answer is held back. The 60 frames
    // that follow give a delayed close or a second request time to show up.
    tap(dialog->widget("node/image_dia/button_get"));
    tap(dialog->widget("node/image_dia/button_close"));
    engine::Director::instance().event_dispatcher().back_key();
    step_frames(60);
    EXPECT_EQ(calls_of(kRoute).size(), 1u);
    EXPECT_TRUE(LayerManager::getInstance().contains(dialog.get()));
}

}  // namespace
