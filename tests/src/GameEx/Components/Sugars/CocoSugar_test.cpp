/*
 * Checks how a coco piece loses layers and when it leaves the board. The fixture places one coco
 * and has a journal count its coco_break messages. Layers drop at once when a link or a hit
 * arrives, while the visual plays the crumble on a timer; tests therefore read the layers directly
 * and step frames before looking at the end of the crumble, the board's actions or the removal.
 */
#include "GameEx/Components/Sugars/CocoSugar.h"

#include <gtest/gtest.h>

#include "GameEx/Components/Visuals/CocoSugarVisual.h"
#include "GameEx/Foundations/MessagePool.h"
#include "support/BoardTest.h"
#include "support/Journal.h"

using engine::Value;
using engine::Vec2;

namespace {

const Vec2 kAt{540, 900};

class CocoSugarTest : public testenv::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        coco = get("CocoSugar");
        board->add(coco, kAt);
        journal.listen(*board, {"coco_break"});
    }
    GameObject* normal(const Vec2& at) {
        GameObject* p = get("NormalSugar");
        p->set("dynamic", false);
        board->add(p, at);
        return p;
    }
    void hit(const Value& source = "") {
        coco->send_message(MessagePool::get_free_ex("start_remove", source, Message::N_TUNNEL));
    }
    void send_board(const char* name, const Value& param) {
        board->send_message(MessagePool::get_free_ex(name, param, Message::N_TUNNEL));
    }
    // The cast is unchecked, so the coco must have a CocoSugarVisual under the name "visual".
    CocoSugarVisual& visual() { return *static_cast<CocoSugarVisual*>(coco->get_component("visual")); }

    GameObject* coco = nullptr;
    testenv::Journal journal;
};

}  // namespace

TEST_F(CocoSugarTest, ALinkOfFourBesideItTakesFourLayersAndHoldsTheRoundWhileTheyCrumble) {
    Value link = Value::table();
    // The four pieces surround the coco at a distance of 170, and each costs it one layer: 10 - 4
    // = 6.
    for (double dx : {-170.0, 170.0}) link.push(Value(normal({kAt.x + dx, kAt.y})));
    for (double dy : {-170.0, 170.0}) link.push(Value(normal({kAt.x, kAt.y + dy})));
    coco->send_message(MessagePool::get_free_ex("link_remove_start", link, Message::N_TUNNEL));
    coco->send_message(MessagePool::get_free_ex("link_remove_finish", link, Message::N_TUNNEL));
    EXPECT_EQ(coco->get("layers"), Value(6));
    // Read before any frame is stepped, so the full crumble time is still left.
    EXPECT_NEAR(visual().time_left(), 1.2, 1e-9);
    EXPECT_EQ(board->actions(), 1);
    ASSERT_TRUE(step_until([&] { return !visual().timer_running(); }));
    EXPECT_EQ(board->actions(), 0);
    EXPECT_EQ(journal.count("coco_break"), 4);
    EXPECT_TRUE(board->has(coco));
}

TEST_F(CocoSugarTest, HitsWeighBySourceAndTheLastLayerEndsTheRemovalAfterItsCrumble) {
    struct Case {
        const char* source;
        double layers_after;
    };
    // The hits add up on the same coco, so the order of the cases matters: 10 - 2 = 8, 8 - 1 = 7,
    // 7 - 2 = 5.
    for (const Case& c : {Case{"", 8}, Case{"lunet", 7}, Case{"special", 5}}) {
        SCOPED_TRACE(c.source);
        hit(c.source);
        EXPECT_EQ(coco->get("layers"), Value(c.layers_after));
        EXPECT_EQ(coco->get("state"), Value("normal"));
    }
    coco->set("layers", 1);
    // Lets the crumbles of the earlier hits run out, so that the wait for the removal below
    // concerns the last layer alone.
    step_until([&] { return !visual().timer_running(); });
    hit();  // 2 on the last layer: 0, not -1
    EXPECT_EQ(coco->get("layers"), Value(0));
    EXPECT_TRUE(board->has(coco));  // until the crumble has played
    ASSERT_TRUE(step_until([&] { return !board->has(coco); }));
    EXPECT_EQ(board->received("remove_sugar").size(), 1u);
    EXPECT_EQ(board->actions(), 0);
}
