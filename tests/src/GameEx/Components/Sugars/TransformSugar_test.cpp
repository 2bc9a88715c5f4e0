/*
 * Checks how transform pieces change colour when their manager receives enter_transform. One
 * message opens a section that holds the round for half a second, and the pieces take their next
 * colour inside it, either from a written sequence or from a weighted random draw. The manager is
 * a component of the board, and the board must hang in the running scene for the delayed steps to
 * happen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameEx/Components/SceneMail.h"
#include "GameEx/Foundations/MessagePool.h"
#include "support/BoardTest.h"

using engine::Value;

namespace {

class TransformSugarTest : public testenv::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        // Delayed calls run on the scene object, which the running scene must hold.
        board->scene().add_unretained_child(board.get());
        manager = get("TransformSugarManager");
        board->add_component(manager, "transform_manager");
    }
    // The settings are copied onto the piece before it is added, so its colour and sequence are in
    // place when it enters the board.
    GameObject* transform(const Value& settings, const engine::Vec2& at = {540, 700}) {
        GameObject* p = get("TransformSugar");
        p->set("dynamic", false);
        settings.as_table().for_each([p](const Value& k, const Value& v) { p->set(k.to_string(), v); });
        board->add(p, at);
        return p;
    }
    // One transform section: the manager's hold, stepped to its end.
    void section() {
        SceneMail::send(manager, "enter_transform", "", Message::N_TUNNEL);
        // At 60 frames a second, 31 frames last just over 0.5 s, one frame more than the hold, so
        // the section has ended and the next can start.
        step_frames(31);
    }
    // Element i is the colour after section i + 1; the starting colour is not in the result.
    std::vector<std::string> colors_over(GameObject* p, int sections) {
        std::vector<std::string> out;
        for (int i = 0; i < sections; ++i) {
            section();
            out.push_back(p->get("color").to_string());
        }
        return out;
    }
    GameObject* manager = nullptr;
};

TEST_F(TransformSugarTest, ASequencePieceStepsThroughItsEntriesFromTheFirst) {
    GameObject* p = transform(Value::record({{"color", "blue"}}));
    // Without a color_seq of its own the piece runs green, red, blue and then wraps to green. The
    // starting blue does not shift the position in the sequence.
    EXPECT_EQ(colors_over(p, 4), (std::vector<std::string>{"green", "red", "blue", "green"}));
    // The tag follows the current colour in the form transform_<colour>: the old tag goes when the
    // new one comes. The plain colour name is not a tag.
    EXPECT_TRUE(p->get_category().has("transform_green"));
    EXPECT_FALSE(p->get_category().has("transform_blue"));
    EXPECT_FALSE(p->get_category().has("blue"));
}

TEST_F(TransformSugarTest, EntriesAreUsedAsWrittenAndAnEmptySequenceKeepsTheColour) {
    // The piece is already red and the first two entries are red as well. Two sections therefore
    // pass without a visible change; equal neighbours are not skipped.
    GameObject* twice = transform(Value::record({{"color", "red"}, {"color_seq", "red,red,yellow"}}), {300, 700});
    GameObject* none = transform(Value::record({{"color", "pink"}, {"color_seq", ""}}), {700, 700});
    EXPECT_EQ(colors_over(twice, 3), (std::vector<std::string>{"red", "red", "yellow"}));
    EXPECT_EQ(none->get("color"), Value("pink"));
}

TEST_F(TransformSugarTest, ARandomPieceNeverRepeatsItsColourAndUsesEachOncePerFilling) {
    // Three colours share equal weights and pink has weight 0. As the piece wears red, the first
    // two draws must be green and blue in either order.
    GameObject* p = transform(Value::record({{"type", "random"},
                                             {"prob_red", 1},
                                             {"prob_green", 1},
                                             {"prob_blue", 1},
                                             {"prob_pink", 0},
                                             {"color", "red"}}));
    const std::vector<std::string> seen = colors_over(p, 12);
    EXPECT_NE(seen[0], seen[1]);
    EXPECT_TRUE((seen[0] == "green" && seen[1] == "blue") || (seen[0] == "blue" && seen[1] == "green"));
    // Twelve sections run past several fillings, so this also covers the step from the last colour
    // of one filling to the first of the next.
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_NE(seen[i], seen[i - 1]);
}

TEST_F(TransformSugarTest, TheSectionHoldsTheRoundHalfASecondAndThePieceChangesInsideIt) {
    GameObject* p = transform(Value::record({{"color", "blue"}}));
    SceneMail::send(manager, "enter_transform", "", Message::N_TUNNEL);
    EXPECT_EQ(board->actions(), 1);
    step_frames(15);  // 0.25 s: the visual has reported the change
    EXPECT_EQ(p->get("color"), Value("green"));
    EXPECT_EQ(board->actions(), 1);
    // 15 + 16 = 31 frames, just past the half second, when the hold on the round is released.
    step_frames(16);
    EXPECT_EQ(board->actions(), 0);
}

TEST_F(TransformSugarTest, NoTransformPieceMeansTheSectionCostsNoTime) {
    SceneMail::send(manager, "enter_transform", "", Message::N_TUNNEL);
    EXPECT_EQ(board->actions(), 0);
}

}  // namespace
