/*
 * Tests obstacles that lose layers when something is removed next to them, and the FractureManager
 * that keeps track of them. The tests put an obstacle on the board and ordinary pieces at a
 * measured distance from it, then send the messages of a link, a lightning or a drag preview.
 * Results are read from the obstacle's "layers", its presence on the board and a journal of
 * messages. Tests that compare the journal's whole contents clear it just before they act, so that
 * set-up traffic does not count.
 */
#include "GameEx/Components/Sugars/RimmedSugar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameEx/Components/Sugars/FractureManager.h"
#include "GameEx/Foundations/MessagePool.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "support/BoardTest.h"
#include "support/Journal.h"
#include "engine/physics/PhysicsWorld.h"

using engine::Value;
using engine::Vec2;
using Names = std::vector<std::string>;

namespace {

// Centre of the obstacle in most distance checks. From here beside(5) gives x = 540 + 62 + 5 + 60
// = 667, and beside(-30) gives 632.
const Vec2 kAt{540, 700};
// A piece of radius 60 whose body reaches `gap` beyond the right edge of a 124-wide obstacle at kAt
// (negative: it overlaps the obstacle's band by that much).
Vec2 beside(double gap) { return {kAt.x + 62 + gap + 60, kAt.y}; }

class RimmedSugarTest : public testenv::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        manager = engine::make<FractureManager>();
        board->add_component(manager.get(), "fracture_manager");
        board->add_component(journal.component({"ice_break", "soil_break", "moveable_break", "blast_finale",
                                                "remove_sugar", "highlight_on", "highlight_off"})
                                 .get(),
                             "journal");
        journal.listen(*board, {"self_remove_finish"});
    }
    // A negative `layers` leaves the piece with the count it was handed out with; 0 or more is set
    // before the piece joins the board.
    GameObject* place(const char* key, const Vec2& at, int layers = -1) {
        GameObject* p = get(key);
        if (layers >= 0) p->set("layers", layers);
        board->add(p, at);
        return p;
    }
    GameObject* normal(const Vec2& at) { return place("NormalSugar", at); }
    // Notes the piece's own tunnelled messages in the journal.
    void watch(GameObject* p) {
        // Writes into the same journal as the board's component, so one list shows the order in
        // which the piece and the board heard their messages.
        p->add_component(journal.component({"layer_reduce", "remove_started", "finish_remove", "remove_finished",
                                            "highlight_on", "highlight_off"})
                             .get(),
                         "journal");
    }
    // Builds the parameter of a link message: the pieces in list order plus a named "type" entry,
    // both in one table.
    static Value links(const std::vector<GameObject*>& pieces) {
        Value list = Value::table();
        for (GameObject* p : pieces) list.push(Value(p));
        list.set("type", "normal");
        return list;
    }
    void send_board(const char* name, const Value& param) {
        board->send_message(MessagePool::get_free_ex(name, param, Message::N_TUNNEL));
    }
    // The scene messages of one whole link removal.
    void link(const std::vector<GameObject*>& pieces) {
        send_board("link_remove_start", links(pieces));
        send_board("link_remove_finish", links(pieces));
    }
    void hit(GameObject* p, int transmit = Message::N_TUNNEL) {
        p->send_message(MessagePool::get_free_ex("start_remove", "", transmit));
    }

    testenv::Journal journal;
    engine::Ptr<FractureManager> manager;
};

}  // namespace

TEST_F(RimmedSugarTest, OneLinkCostsOneLayerHoweverManyOfItsPiecesLieBeside) {
    GameObject* ice = place("IceSugar", kAt, 3);
    GameObject* far = place("SoilSugar", {140, 1200}, 3);
    // The first three pieces overlap the ice's band by 30, 10 and 5; the last two lie far from
    // both obstacles. Three neighbours in one link must still cost a single layer, 3 to 2.
    std::vector<GameObject*> pieces = {normal(beside(-30)), normal({kAt.x - 62 - 60 + 10, kAt.y}),
                                       normal({kAt.x, kAt.y + 62 + 60 - 5}), normal({900, 300}), normal({960, 300})};
    journal.entries.clear();
    link(pieces);
    EXPECT_EQ(ice->get("layers"), Value(2));
    EXPECT_EQ(far->get("layers"), Value(3));
    EXPECT_EQ(journal.count("ice_break"), 1);
    EXPECT_EQ(journal.count("soil_break"), 0);
    // Every rimmed piece asks for the refill when a removal ends, hit or not.
    EXPECT_EQ(journal.count("self_remove_finish"), 2);
}

TEST_F(RimmedSugarTest, TheLastLayerEndsTheRemovalAtOnceInsideTheHit) {
    GameObject* ice = place("IceSugar", kAt, 1);
    watch(ice);
    GameObject* p = normal(beside(5));
    journal.entries.clear();
    link({p});
    // The piece's components (its visual) see "finish_remove" and "remove_started" only once the
    // piece's own handlers have reported it: the removal is over when the effect starts.
    EXPECT_EQ(journal.entries, (Names{"layer_reduce", "ice_break", "remove_finished", "blast_finale", "remove_sugar",
                                      "finish_remove", "remove_started", "self_remove_finish"}));
    EXPECT_FALSE(board->has(ice));
    EXPECT_FALSE(manager->has(ice));
}

TEST_F(RimmedSugarTest, EachKindReachesAsFarAsItsRimAndNoFurther) {
    struct Case {
        const char* key;
        double gap;  // of the linked body beyond the obstacle's edge
        bool hit;
    };
    // The gaps bracket each reach: ice is still hit at 15 but not at 21, conch and soil at 10 but
    // not at 15.
    const Case cases[] = {
        {"IceSugar", 15, true},  {"IceSugar", 21, false},  {"ConchSugar", 15, false},
        {"ConchSugar", 10, true}, {"SoilSugar", 10, true},  {"SoilSugar", 15, false},
    };
    for (const auto& c : cases) {
        GameObject* obstacle = place(c.key, kAt, 3);
        GameObject* p = normal(beside(c.gap));
        link({p});
        EXPECT_EQ(obstacle->get("layers"), Value(c.hit ? 2 : 3)) << c.key << " with a gap of " << c.gap;
        // Takes both pieces off again, so the next case finds the spot empty and its link has one
        // obstacle to hit.
        board->send_message(MessagePool::get_free_ex("remove_sugar", obstacle, Message::N_TUNNEL));
        board->send_message(MessagePool::get_free_ex("remove_sugar", p, Message::N_TUNNEL));
    }
}

TEST_F(RimmedSugarTest, MoveableIceReachesItsSelectRadius) {
    // Config radius 64 and select radius 78 around the cookie.
    GameObject* cookie = place("MoveableIceSugar", kAt, 2);
    // A piece of radius 60 is within reach while its centre is less than 78 + 60 = 138 away: near
    // stands at 133 and far at 143.
    GameObject* near = normal({kAt.x + 78 + 55, kAt.y});
    GameObject* far = normal({kAt.x, kAt.y - 78 - 65});
    link({far});
    EXPECT_EQ(cookie->get("layers"), Value(2));
    link({near});
    EXPECT_EQ(cookie->get("layers"), Value(1));
    EXPECT_EQ(journal.count("moveable_break"), 1);
}

TEST_F(RimmedSugarTest, SoilOfThreeLayersGoesAtTheThirdLink) {
    GameObject* soil = place("SoilSugar", kAt, 3);
    // The values are the layers expected after each link. At 0 the soil has left the board, so its
    // count is not read and its absence is checked after the loop.
    for (int layers : {2, 1, 0}) {
        GameObject* p = normal(beside(0));
        link({p});
        board->send_message(MessagePool::get_free_ex("remove_sugar", p, Message::N_TUNNEL));
        if (layers > 0) {
            EXPECT_EQ(soil->get("layers"), Value(layers));
        }
    }
    EXPECT_EQ(journal.count("soil_break"), 3);
    EXPECT_FALSE(board->has(soil));
}

TEST_F(RimmedSugarTest, ALightningBesideTakesOneLayerWhenItEnds) {
    GameObject* ice = place("IceSugar", kAt, 3);
    std::vector<GameObject*> struck = {normal(beside(0)), normal({kAt.x - 62 - 60, kAt.y})};
    // The begin message alone costs nothing; the layer goes when the finish message arrives. Two
    // struck pieces touch the ice, yet it drops from 3 to 2, not to 1.
    send_board("lightning_remove_begin", links(struck));
    EXPECT_EQ(ice->get("layers"), Value(3));
    send_board("lightning_remove_finish", "");
    EXPECT_EQ(ice->get("layers"), Value(2));
    // A removal that began elsewhere hits nothing.
    send_board("lightning_remove_begin", links({normal({900, 300})}));
    send_board("lightning_remove_finish", "");
    EXPECT_EQ(ice->get("layers"), Value(2));
}

TEST_F(RimmedSugarTest, LayersAreHeldToZeroToThreeAndAnEmptyPieceIgnoresHits) {
    for (const char* key : {"IceSugar", "SoilSugar", "ConchSugar", "MoveableIceSugar", "ChocolateSugar"}) {
        GameObject* p = place(key, kAt);
        // A count out of range is clamped, not refused: 5 reads back as 3 and -1 as 0.
        p->set("layers", 5);
        EXPECT_EQ(p->get("layers"), Value(3)) << key;
        p->set("layers", -1);
        EXPECT_EQ(p->get("layers"), Value(0)) << key;
        watch(p);
        // Cleared after the layers were set, so an entry found below could come from the hit
        // alone.
        journal.entries.clear();
        hit(p);
        EXPECT_TRUE(journal.entries.empty()) << key;
        EXPECT_TRUE(board->has(p)) << key;
        board->send_message(MessagePool::get_free_ex("remove_sugar", p, Message::N_TUNNEL));
    }
}

TEST_F(RimmedSugarTest, ThePreviewLightsOnlyTheObstaclesBesideTheDraggedLink) {
    GameObject* ice = place("IceSugar", kAt, 3);
    watch(ice);
    GameObject* p = normal(beside(0));
    journal.entries.clear();
    // Three previews in a row: a piece beside the ice lights it, an empty list puts it out, and a
    // link far away also reports it as off.
    send_board("trigger_indicate", links({p}));
    send_board("trigger_indicate", links({}));
    send_board("trigger_indicate", links({normal({900, 300})}));
    EXPECT_EQ(journal.entries, (Names{"highlight_on", "highlight_off", "highlight_off"}));
    EXPECT_EQ(ice->get("layers"), Value(3));
}

TEST_F(RimmedSugarTest, AFencedObstacleIgnoresLinksUntilATunnelledHitFreesItWithItsLayers) {
    // The fence is a piece of its own that attaches itself to the ice as its "fence" component.
    // While attached it marks the ice "fenced" and keeps its body from moving.
    GameObject* ice = place("IceSugar", kAt, 2);
    get("FenceSugar")->send_message(MessagePool::get_free_ex("append_to", ice, Message::N_TUNNEL));
    ASSERT_TRUE(ice->get_category().has("fenced"));
    EXPECT_FALSE(ice->physics_body()->is_dynamic());
    GameObject* fence = ice->get_component("fence");
    ASSERT_NE(fence, nullptr);

    link({normal(beside(0))});
    EXPECT_EQ(ice->get("layers"), Value(2));

    const std::size_t before = board->received("remove_sugar").size();
    // The first direct hit is spent on the fence: the ice keeps both layers, becomes movable again
    // and stays on the board. The second hit below is the one that costs a layer.
    hit(ice);
    EXPECT_EQ(ice->get("layers"), Value(2));
    EXPECT_FALSE(ice->get_category().has("fenced"));
    EXPECT_EQ(ice->get_component("fence"), nullptr);
    EXPECT_TRUE(ice->physics_body()->is_dynamic());
    ASSERT_EQ(board->received("remove_sugar").size(), before + 1);
    EXPECT_EQ(board->received("remove_sugar").back().object, fence);  // the "fenced" goal counts the fence
    EXPECT_TRUE(board->has(ice));

    hit(ice);
    EXPECT_EQ(ice->get("layers"), Value(1));
}

TEST_F(RimmedSugarTest, APieceWithoutTheRimTagIsNeverKept) {
    // The panda stands right beside the ice and on the same board, yet the manager must count one
    // piece, not two.
    GameObject* panda = place("PandaSugar", beside(0));
    GameObject* ice = place("IceSugar", kAt, 3);
    EXPECT_FALSE(manager->has(panda));
    EXPECT_TRUE(manager->has(ice));
    EXPECT_EQ(manager->size(), 1u);
}

TEST_F(RimmedSugarTest, ARelayGoesOnWhenAPieceLeavesDuringIt) {
    // With one layer each, all three leave the board while the same link is still being passed
    // round, so the manager's collection shrinks during the relay. A skipped neighbour would show
    // up as an ice still on the board.
    std::vector<GameObject*> ices = {place("IceSugar", {300, 700}, 1), place("IceSugar", {540, 700}, 1),
                                     place("IceSugar", {780, 700}, 1)};
    std::vector<GameObject*> pieces = {normal({300, 700 + 62 + 60}), normal({540, 700 + 62 + 60}),
                                       normal({780, 700 + 62 + 60})};
    link(pieces);
    for (GameObject* ice : ices) EXPECT_FALSE(board->has(ice));
    EXPECT_EQ(journal.count("ice_break"), 3);
    EXPECT_EQ(manager->size(), 0u);
}

TEST_F(RimmedSugarTest, AHandOutGivesMoveableIceOneLayerAndLeavesSoilItsOwn) {
    GameObject* cookie = place("MoveableIceSugar", kAt, 3);
    GameObject* soil = place("SoilSugar", {200, 700}, 2);
    for (GameObject* p : {cookie, soil})
        board->send_message(MessagePool::get_free_ex("remove_sugar", p, Message::N_TUNNEL));
    // Makes the removed pieces available again, so the next get() of each key returns the very
    // same object. That is what lets the test compare the layers before and after.
    ObjectFactory::get_instance().recycle();
    EXPECT_EQ(get("MoveableIceSugar"), cookie);
    // The cookie left with 3 layers and comes back with 1, while the soil keeps the 2 it left
    // with.
    EXPECT_EQ(cookie->get("layers"), Value(1));
    EXPECT_EQ(get("SoilSugar"), soil);
    EXPECT_EQ(soil->get("layers"), Value(2));
}
