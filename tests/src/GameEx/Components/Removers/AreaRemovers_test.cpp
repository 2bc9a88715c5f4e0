/*
 * Runs the bomb, total and lightning removers, and a homing flight by itself, on a board and
 * checks what the pieces and the owner are told. A remover is attached to a recording owner and
 * given its list by assign_remove_task; it reports back through sugar_remove and, for some
 * removers, finish_remove. The order of the owner's entries is therefore the order of the reports.
 * Lightning works over time, so its tests step frames and look at the board in between.
 */
#include <gtest/gtest.h>

#include "GameEx/Components/Removers/HomingFlight.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Foundations/MessagePool.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "engine/events/EventRouter.h"
#include "engine/scene/Director.h"
#include "support/BoardTest.h"
#include "support/Recorder.h"

using engine::Value;
using engine::Vec2;
using testenv::Recorder;

namespace {

class AreaRemoverTest : public testenv::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        owner = engine::make<Recorder>(std::vector<std::string>{"sugar_remove", "finish_remove"});
        // The lightning test's pieces at height 700 are 400 to 466 units from here, and its timing
        // depends on that distance.
        board->add(owner.get(), {540, 300});
    }
    // A still piece of the board.
    GameObject* piece(const Vec2& at, const char* color = "red") {
        GameObject* p = get("NormalSugar");
        // Without this the piece could fall while a test counts on its place.
        p->set("dynamic", false);
        p->set("color", color);
        board->add(p, at);
        return p;
    }
    // The category special is what makes the bomb remover ignite a piece instead of removing it;
    // the recorder shows which of the two messages came.
    engine::Ptr<Recorder> special(const Vec2& at) {
        auto s = engine::make<Recorder>(std::vector<std::string>{"ignite", "start_remove"});
        s->get_category().add("special");
        board->add(s.get(), at);
        return s;
    }
    GameObject* remover(const char* key) {
        GameObject* r = get(key);
        owner->add_component(r, "remover");
        return r;
    }
    static void assign(GameObject* r, const Value& list) { SceneMail::send(r, "assign_remove_task", list); }
    // Keeps the order of the entries, so comparing the result also checks the sequence of the
    // reports.
    std::vector<GameObject*> reported(const char* name) const {
        std::vector<GameObject*> out;
        for (const auto& e : owner->entries)
            if (e.name == name) out.push_back(e.param.as<GameObject>());
        return out;
    }
    engine::Ptr<Recorder> owner;
};

TEST_F(AreaRemoverTest, BombRemoverIgnitesSpecialsRemovesTheRestInOrderAndBalancesTheBarrier) {
    GameObject* a = piece({300, 300});
    auto bomb = special({420, 300});
    GameObject* b = piece({540, 420});
    GameObject* r = remover("BombRemover");
    int remove_starts = 0;
    auto& events = engine::Director::instance().event_dispatcher();
    auto id = events.add_custom_listener("REMOVE_START", [&](engine::EventCustom&) { ++remove_starts; });

    assign(r, Value::list({a, bomb.get(), b}));

    EXPECT_EQ(reported("sugar_remove"), (std::vector<GameObject*>{a, b}));
    EXPECT_FALSE(board->has(a));
    EXPECT_FALSE(board->has(b));
    // A special gets ignite and no start_remove, and it is absent from the sugar_remove reports
    // above.
    EXPECT_EQ(bomb->names(), (std::vector<std::string>{"ignite"}));
    // Each action the remover starts must be finished again; a count left above zero would hold up
    // the board.
    EXPECT_EQ(board->actions(), 0);
    EXPECT_EQ(remove_starts, 1);
    // The bomb remover sends no finish_remove, unlike the total and lightning removers.
    EXPECT_EQ(owner->count("finish_remove"), 0);
    // The listener captures a local by reference, so it has to go before the test returns.
    events.remove_listener(id);
}

TEST_F(AreaRemoverTest, APieceListedTwiceIsHitTwice) {
    auto s = engine::make<Recorder>(std::vector<std::string>{"start_remove"});
    board->add(s.get(), {300, 300});
    assign(remover("BombRemover"), Value::list({s.get(), s.get()}));
    // The list is not reduced to distinct pieces: two entries give two start_remove messages and
    // two reports.
    EXPECT_EQ(s->count("start_remove"), 2);
    EXPECT_EQ(owner->count("sugar_remove"), 2);
}

TEST_F(AreaRemoverTest, TotalRemoverRemovesSpecialsWithoutIgnitionAndReportsTheWholeList) {
    auto bomb = special({300, 300});
    GameObject* a = piece({600, 300});
    assign(remover("TotalRemover"), Value::list({bomb.get(), a}));
    EXPECT_EQ(bomb->names(), (std::vector<std::string>{"start_remove"}));
    EXPECT_FALSE(board->has(a));
    ASSERT_EQ(owner->count("finish_remove"), 1);
    // finish_remove carries the full list, the special included, hence a length of two.
    EXPECT_EQ(owner->entries.back().param.len(), 2);
}

TEST_F(AreaRemoverTest, LightningSendsOneBoltPerIntervalAndRemovesEveryPieceTogetherAfterTheLast) {
    std::vector<GameObject*> pieces;
    for (int i = 0; i < 5; ++i) pieces.push_back(piece({300.0 + 100 * i, 700}));
    Value list = Value::table();
    for (GameObject* p : pieces) list.push(Value(p));
    GameObject* r = remover("LightningRemover");
    assign(r, list);
    // Pieces are locked as soon as the task is assigned, before the first bolt leaves.
    for (GameObject* p : pieces) EXPECT_EQ(p->get("state"), Value("lock"));

    // Bolts leave at 0.1, 0.2 ... 0.5 s; each needs well under 0.1 s for its 400 to 500 units.
    for (int bolt = 1; bolt <= 5; ++bolt) {
        // Six frames make 0.1 s, one bolt interval, so the child count grows by one in each pass.
        step_frames(6, 1.0 / 60);
        EXPECT_EQ(board->effects().children().size(), static_cast<std::size_t>(bolt)) << "bolt " << bolt;
        for (GameObject* p : pieces) EXPECT_TRUE(board->has(p)) << "nothing goes before the last bolt lands";
    }
    // The last bolt lands near 0.67 s; the tick at 0.7 s finds every bolt landed, the finale
    // follows 0.2 s later.
    step_frames(18, 1.0 / 60);
    // 0.5 s of bolts and 18 more frames make 0.8 s: past the tick at 0.7 s, short of the finale at
    // 0.9 s.
    for (GameObject* p : pieces) {
        EXPECT_EQ(p->get("state"), Value("select")) << "every bolt has landed";
        EXPECT_TRUE(board->has(p));
    }
    // Nine more frames reach 0.95 s, just past the finale.
    step_frames(9, 1.0 / 60);
    for (GameObject* p : pieces) EXPECT_FALSE(board->has(p));
    EXPECT_EQ(reported("sugar_remove"), pieces);
    ASSERT_EQ(owner->count("finish_remove"), 1);
    EXPECT_EQ(owner->entries.back().name, "finish_remove");
    EXPECT_EQ(owner->entries.back().param.len(), 5);
}

TEST_F(AreaRemoverTest, ABoltWhosePieceLeavesInFlightLandsAtItsLastPlaceAndTheRemovalStillEnds) {
    GameObject* stays = piece({540, 1200});
    GameObject* leaves = piece({600, 1300});
    // The piece is taken off the board below; this reference keeps it alive for the state check at
    // the end.
    engine::Ptr<GameObject> keep(leaves);
    GameObject* r = remover("LightningRemover");
    assign(r, Value::list({leaves, stays}));
    step_frames(7, 1.0 / 60);  // the first bolt is on its way (900 units: about 0.36 s)
    // The piece is taken away through the scene and not by the remover, so the owner gets no
    // sugar_remove for it.
    SceneMail::to_scene("remove_sugar", leaves, Message::N_TUNNEL);
    ASSERT_FALSE(board->has(leaves));
    step_frames(120, 1.0 / 60);

    EXPECT_EQ(owner->count("finish_remove"), 1);
    EXPECT_EQ(reported("sugar_remove"), (std::vector<GameObject*>{stays}));
    EXPECT_NE(leaves->get("state"), Value("select")) << "a piece that has left is not acted on";
    EXPECT_FALSE(board->has(stays));
}

TEST_F(AreaRemoverTest, AFlightFollowsAFallingPieceAndLandsWithinOneStep) {
    GameObject* falling = get("NormalSugar");
    board->add(falling, {800, 1400});
    auto bolt = engine::ParticleSystemNode::create("particle/game/lightning_flying_particle");
    bolt->set_position({200, 300});
    board->effects().add_child(bolt.get());
    GameObject* landed_on = nullptr;
    Vec2 at_landing;
    auto flight = HomingFlight::to_piece(bolt.get(), falling, 40, [&](GameObject* p) {
        landed_on = p;
        // The place is noted at the instant of landing, because the piece may go on falling during
        // the remaining frames.
        at_landing = falling->world_position();
    });
    step_frames(120, 1.0 / 60);
    ASSERT_TRUE(flight->landed());
    EXPECT_EQ(landed_on, falling);
    // 40 is the value handed to the flight, and the bolt must land less than that far from the
    // piece. The tiny addition absorbs rounding.
    EXPECT_LT((bolt->position() - at_landing).length(), 40 + 1e-9);
}

}  // namespace
