/*
 * Checks that colourful pieces take on the colour of the link being drawn and drop it afterwards,
 * and that the manager keeps its set of pieces up to date. Tests speak to the manager directly,
 * with the board as sender: add_sugar and the two removal messages change the set, color_defined
 * and color_undefined are relayed to its members. The results are read from each piece's color
 * value and category tags.
 */
#include <gtest/gtest.h>

#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Sugars/ColorfulManager.h"
#include "GameEx/Foundations/MessagePool.h"
#include "support/BoardTest.h"

using engine::Value;

namespace {

const char* const kColors[] = {"red", "green", "blue", "yellow", "pink", "white"};

class ColorfulSugarTest : public testenv::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        manager = get("ColorfulManager");
        board->add_component(manager, "colorful_manager");
    }
    GameObject* colorful() {
        GameObject* p = get("ColorfulSugar");
        // Every colourful piece goes to the same spot; the relay depends on membership in the
        // manager's set, which the add_sugar message below brings about.
        board->add(p, {540, 700});
        tell("add_sugar", p);
        return p;
    }
    // What the scene's tunnel hands its components.
    void tell(const char* name, const Value& param) {
        manager->send_message(MessagePool::get_free_ex(name, param, Message::N_TUNNEL, board.get()));
    }
    static int color_tags(GameObject* p) {
        int n = 0;
        // Each tag found adds 1. A result of 2 would mean that an earlier colour was left behind
        // when a new one came.
        for (const char* c : kColors) n += p->get_category().has(c);
        return n;
    }
    GameObject* manager = nullptr;
};

TEST_F(ColorfulSugarTest, ThePieceCarriesTheLinkColourOnlyWhileALinkIsDrawn) {
    GameObject* p = colorful();
    EXPECT_EQ(p->get("color"), Value("undefined"));
    EXPECT_EQ(color_tags(p), 0);
    tell("color_defined", "red");
    // Blue follows red with no color_undefined between them, so the piece itself has to drop the
    // red tag.
    tell("color_defined", "blue");
    EXPECT_EQ(p->get("color"), Value("blue"));
    EXPECT_TRUE(p->get_category().has("blue"));
    EXPECT_EQ(color_tags(p), 1);
    tell("color_undefined", "");
    // The repeated message must change nothing: the colour is already undefined and the colorful
    // tag has to survive.
    tell("color_undefined", "");
    EXPECT_EQ(p->get("color"), Value("undefined"));
    EXPECT_EQ(color_tags(p), 0);
    EXPECT_TRUE(p->get_category().has("colorful"));
}

TEST_F(ColorfulSugarTest, TheManagerRelaysOnlyToColourfulPiecesOnTheBoard) {
    GameObject* kept = colorful();
    GameObject* removed = colorful();
    GameObject* taken_silently = colorful();
    GameObject* normal = get("NormalSugar");
    normal->set("color", "green");
    board->add(normal, {300, 300});
    tell("add_sugar", normal);
    // Four pieces were announced, but the normal one is not taken into the set.
    EXPECT_EQ(static_cast<ColorfulManager*>(manager)->size(), 3u);
    tell("remove_sugar", removed);
    tell("remove_sugar_silent", taken_silently);
    tell("color_defined", "red");
    EXPECT_EQ(kept->get("color"), Value("red"));
    EXPECT_EQ(removed->get("color"), Value("undefined"));
    EXPECT_EQ(taken_silently->get("color"), Value("undefined"));
    EXPECT_EQ(normal->get("color"), Value("green"));
}

TEST_F(ColorfulSugarTest, APieceThePoolHandsOutAgainIsNotStillInTheSet) {
    GameObject* p = colorful();
    SceneMail::to_scene("remove_sugar_silent", p, Message::N_TUNNEL);
    // The same removal goes out a second time, now straight to the manager; the set must end up
    // empty.
    tell("remove_sugar_silent", p);
    EXPECT_EQ(static_cast<ColorfulManager*>(manager)->size(), 0u);
}

}  // namespace
