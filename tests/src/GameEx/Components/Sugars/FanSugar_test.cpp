/*
 * Checks how a fan flower fills its blades with colours and goes once all are filled. Each link
 * puts two pieces of one colour on the board, sends the flower the start and finish messages of
 * the link, and then reports the pieces removed. The flower collects distinct colours until their
 * number reaches its volume.
 */
#include "GameEx/Components/Sugars/FanSugar.h"

#include <gtest/gtest.h>

#include "GameEx/Components/Visuals/FanSugarVisual.h"
#include "GameEx/Foundations/MessagePool.h"
#include "support/BoardTest.h"

using engine::Value;
using engine::Vec2;

namespace {

const Vec2 kAt{540, 900};

class FanSugarTest : public testenv::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        fan = static_cast<FanSugar*>(get("FanSugar"));
        board->add(fan, kAt);
    }
    // A link of pieces of one colour, one of them beside the flower.
    void link(const char* color) {
        Value list = Value::table();
        // The first piece is 140 from the flower and counts as beside it; the second, at 400,
        // merely makes the link longer.
        for (const Vec2& at : {Vec2{kAt.x + 140, kAt.y}, Vec2{kAt.x + 400, kAt.y}}) {
            GameObject* p = get("NormalSugar");
            p->set("dynamic", false);
            p->set("color", color);
            board->add(p, at);
            list.push(Value(p));
        }
        fan->send_message(MessagePool::get_free_ex("link_remove_start", list, Message::N_TUNNEL));
        fan->send_message(MessagePool::get_free_ex("link_remove_finish", list, Message::N_TUNNEL));
        for (const Value& p : list.as_table().sequence()) board->send_message(MessagePool::get_free_ex("remove_sugar", p, Message::N_TUNNEL));
    }
    FanSugar* fan = nullptr;
};

}  // namespace

TEST_F(FanSugarTest, EachNewColourFillsOneBladeAndTheLastOneRemovesTheFlower) {
    fan->set("volume", "4");  // a map may write it as a text
    auto& visual = *static_cast<FanSugarVisual*>(fan->get_component("visual"));
    // The text "4" must be read as a number and give four blades. ASSERT stops the test here,
    // since the lines below index into the blades.
    ASSERT_EQ(visual.leaves().size(), 4u);
    EXPECT_EQ(visual.leaves()[0].node->rotation(), 135);
    link("red");
    link("red");  // a colour fills a blade only once
    link("blue");
    link("yellow");
    // Four links leave three colours, in order of arrival, because the second red is ignored. One
    // blade is still empty, so the flower stays.
    EXPECT_EQ(fan->colors(), (std::vector<std::string>{"red", "blue", "yellow"}));
    EXPECT_EQ(visual.leaves()[0].skin_name, "red_4");
    EXPECT_TRUE(board->has(fan));
    fan->send_message(MessagePool::get_free_ex("start_remove", "", Message::N_TUNNEL));  // a hit fills nothing
    EXPECT_TRUE(board->has(fan));
    // Green is the fourth distinct colour and matches the volume of 4, so the flower is gone as
    // soon as the messages are handled, without a frame being stepped.
    link("green");
    EXPECT_FALSE(board->has(fan));
}
