/*
 * Checks how a gift box gathers points and turns other pieces into special ones. Links and hits
 * raise the box's points but do not open it; that happens at gift_check, and only if there are
 * pieces to take. An opened box stays on the board in state "remove" while its flights run, and
 * leaves after the last landing. Tests therefore fill the box, send the check and step frames
 * until the box is gone before counting pieces by key.
 */
#include "GameEx/Components/Sugars/GiftSugar.h"

#include <gtest/gtest.h>

#include <vector>

#include "GameEx/Components/Sugars/FractureManager.h"
#include "GameEx/Components/Sugars/GiftSugarManager.h"
#include "GameEx/Components/Sugars/NormalSugar.h"
#include "GameEx/Components/Visuals/GiftSugarVisual.h"
#include "GameEx/Foundations/MessagePool.h"
#include "support/BoardTest.h"

using engine::Value;
using engine::Vec2;

namespace {

const Vec2 kAt{540, 900};

class GiftSugarTest : public testenv::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        // The flights run on the scheduler and the pieces they make are plain pieces of their keys.
        bind<NormalSugar>("BombSugar");
        bind<NormalSugar>("CrossSugar");
        board->add_component(engine::make<FractureManager>().get(), "fracture_manager");
        board->add_component(engine::make<GiftSugarManager>().get(), "gift_sugar_manager");
        box = static_cast<GiftSugar*>(get("GiftSugar"));
        board->add(box, kAt);
    }
    GameObject* normal(const Vec2& at, const char* key = "NormalSugar") {
        GameObject* p = get(key);
        p->set("color", "red");
        p->set("dynamic", false);  // no floor on this board
        board->add(p, at);
        return p;
    }
    void hit(GameObject* p, const Value& source = "") {
        p->send_message(MessagePool::get_free_ex("start_remove", source, Message::N_TUNNEL));
    }
    void send_board(const char* name, const Value& param = "") {
        board->send_message(MessagePool::get_free_ex(name, param, Message::N_TUNNEL));
    }
    int count_of(const char* key) {
        int n = 0;
        // Compares the key a piece was made under, not its C++ class, so a NormalSugar object made
        // as "BombSugar" counts as a bomb.
        for (const auto& p : board->pieces()) n += p->class_key() == key;
        return n;
    }

    GiftSugar* box = nullptr;
};

}  // namespace

TEST_F(GiftSugarTest, HitsAddTheirWeightAndNeverOpenTheBox) {
    // Two pieces stand 160 from the box and the third 400 away, out of reach, so the link gives 2
    // * 10 = 20 points.
    GameObject* near1 = normal({kAt.x + 160, kAt.y});
    GameObject* near2 = normal({kAt.x - 160, kAt.y});
    GameObject* far = normal({kAt.x + 400, kAt.y});
    Value link = Value::table();
    for (GameObject* p : {near1, near2, far}) link.push(Value(p));
    send_board("link_remove_start", link);
    send_board("link_remove_finish", link);
    EXPECT_EQ(box->points(), 20);  // 10 for each removed piece beside it
    hit(box, "lunet");
    hit(box, "");
    // The "lunet" hit adds 30 and the plain one 15: 20 + 30 + 15 = 65. Three more plain hits add
    // 45 and make 110.
    EXPECT_EQ(box->points(), 65);
    for (int i = 0; i < 3; ++i) hit(box);
    EXPECT_EQ(box->points(), 110);
    EXPECT_EQ(box->get("state"), Value("normal"));
    auto* visual = static_cast<GiftSugarVisual*>(box->get_component("visual"));
    step_frames(10);
    // The points go on to 110 while the bar stops at 100.
    EXPECT_EQ(visual->progress_bar()->percent(), 100);  // full from 100 on
}

TEST_F(GiftSugarTest, ABoxThatFindsNoPieceToTakeStaysClosedAndKeepsItsPoints) {
    normal({200, 400}, "AddMoveSugar");  // never a target
    for (int i = 0; i < 7; ++i) hit(box);
    // Seven plain hits give 7 * 15 = 105, enough to open, so the lack of targets is what keeps the
    // box closed.
    ASSERT_EQ(box->points(), 105);
    send_board("gift_check");
    EXPECT_EQ(box->get("state"), Value("normal"));
    EXPECT_EQ(box->points(), 105);
    EXPECT_TRUE(board->has(box));
    EXPECT_EQ(board->actions(), 0);
    EXPECT_TRUE(board->received("remove_sugar").empty());

    // A later check that finds pieces opens it.
    for (int i = 0; i < 3; ++i) normal({300.0 + 150 * i, 400});
    send_board("gift_check");
    // The box is already marked for removal but is still on the board until its flights have
    // landed.
    EXPECT_EQ(box->get("state"), Value("remove"));
    ASSERT_TRUE(step_until([&] { return !board->has(box); }));
    EXPECT_EQ(count_of("BombSugar"), 3);
}

TEST_F(GiftSugarTest, WithThreeTargetsItMakesThreeBombsAndLeavesAfterTheLastLanding) {
    for (int i = 0; i < 3; ++i) normal({300.0 + 150 * i, 400});
    for (int i = 0; i < 10; ++i) hit(box);
    send_board("gift_check");
    EXPECT_EQ(board->actions(), 1);  // the check's section lasts until the last landing
    ASSERT_TRUE(step_until([&] { return !board->has(box); }));
    EXPECT_EQ(count_of("BombSugar"), 3);
    EXPECT_EQ(count_of("CrossSugar"), 0);
    EXPECT_EQ(count_of("AddMoveSugar"), 0);
    EXPECT_EQ(count_of("NormalSugar"), 0);
    // The three pieces taken are reported silently; the one ordinary remove_sugar is the box's
    // own.
    EXPECT_EQ(board->received("remove_sugar_silent").size(), 3u);
    EXPECT_EQ(board->received("remove_sugar").size(), 1u);
    EXPECT_EQ(board->actions(), 0);
}

TEST_F(GiftSugarTest, FivePiecesBecomeThreeBombsACrossAndAnAddMovePiece) {
    // Six pieces stand ready and the box takes five, so one normal piece must be left over.
    for (int i = 0; i < 6; ++i) normal({150.0 + 150 * i, 400});
    for (int i = 0; i < 7; ++i) hit(box);
    send_board("gift_check");
    ASSERT_TRUE(step_until([&] { return !board->has(box); }));
    EXPECT_EQ(count_of("BombSugar"), 3);
    EXPECT_EQ(count_of("CrossSugar"), 1);
    EXPECT_EQ(count_of("AddMoveSugar"), 1);
    EXPECT_EQ(count_of("NormalSugar"), 1);
}

TEST_F(GiftSugarTest, TwoBoxesOpeningInOneCheckTakeDistinctPieces) {
    auto* second = static_cast<GiftSugar*>(get("GiftSugar"));
    board->add(second, {kAt.x, kAt.y + 300});
    // Two boxes could take ten pieces, but there are only eight. One box gets five, for three
    // bombs, a cross and an add-move piece; the other gets the remaining three, all bombs. That
    // makes 6 + 1 + 1 = 8, a sum that would fall short if both took the same piece.
    for (int i = 0; i < 8; ++i) normal({100.0 + 120 * i, 400});
    for (int i = 0; i < 7; ++i) {
        hit(box);
        hit(second);
    }
    send_board("gift_check");
    // Waits for both boxes, as the second may still have flights under way when the first leaves.
    ASSERT_TRUE(step_until([&] { return !board->has(box) && !board->has(second); }));
    EXPECT_EQ(count_of("BombSugar"), 6);
    EXPECT_EQ(count_of("CrossSugar"), 1);
    EXPECT_EQ(count_of("AddMoveSugar"), 1);
    EXPECT_EQ(count_of("NormalSugar"), 0);
}
