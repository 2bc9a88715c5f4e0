/*
 * Checks how blocking pieces look and what they leave behind when they lose layers, break or eat a
 * neighbour. A test places a piece, sends it start_remove or another message, and then compares
 * skins, scales and the nodes that appeared in the board's effect layer or among its pieces. Walls
 * and the frame are inspected without being placed, since their drawing follows from their
 * properties alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameEx/Components/Sugars/FrameSugar.h"
#include "GameEx/Components/Visuals/BarrierSugarVisual.h"
#include "GameEx/Components/Visuals/SugarVisual.h"
#include "GameEx/Foundations/MessagePool.h"
#include "engine/anim/ParticleSystemNode.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/scene/Sprite.h"
#include "support/BoardTest.h"

using engine::Value;
using engine::Vec2;
using Names = std::vector<std::string>;

namespace {

const Vec2 kAt{540, 700};

class ObstacleVisualsTest : public testenv::BoardTest {
protected:
    // With layers at -1 the piece keeps its own default. A given number is set before the piece
    // enters the board.
    GameObject* place(const char* key, int layers = -1, const Vec2& at = kAt) {
        GameObject* p = get(key);
        if (layers >= 0) p->set("layers", layers);
        board->add(p, at);
        return p;
    }
    static SugarVisual& visual(GameObject* p) { return *static_cast<SugarVisual*>(p->get_component("visual")); }
    static std::string skin(GameObject* p) { return visual(p).body()->skin(); }
    // On a layered piece this message costs one layer; the hit on the last layer removes it.
    static void hit(GameObject* p) { p->send_message(MessagePool::get_free_ex("start_remove", "", Message::N_TUNNEL)); }
    // The effects handed to the scene since the last call, by kind: skeleton animations by their
    // animation on track 0, particle systems as "particle".
    Names effects() {
        Names out;
        const auto& children = board->effects().children();
        // Reading starts at seen_, which is right as long as no earlier node has left the layer
        // since the last call. The tests therefore call effects() before they step frames.
        for (std::size_t i = seen_; i < children.size(); ++i) {
            if (auto* s = dynamic_cast<engine::SkeletonNode*>(children[i].get()))
                out.push_back(s->current_animation(0));
            else if (dynamic_cast<engine::ParticleSystemNode*>(children[i].get()))
                out.push_back("particle");
        }
        seen_ = children.size();
        return out;
    }
    std::size_t seen_ = 0;
};

}  // namespace

TEST_F(ObstacleVisualsTest, IceShowsItsLayersLeftAndCracksOnceAPerLostLayerSinceItsReset) {
    GameObject* ice = place("IceSugar", 3);
    EXPECT_DOUBLE_EQ(visual(ice).scale_x(), 124.0 / 120);
    // The ice skin counts upwards while the layers go down: 3 layers show "1", 2 show "2" and 1
    // shows "3".
    Names skins = {skin(ice)};
    for (int i = 0; i < 3; ++i) {
        hit(ice);
        skins.push_back(skin(ice));
    }
    EXPECT_EQ(skins, (Names{"1", "2", "3", "3"}));  // the last skin stays while it goes
    EXPECT_EQ(effects(),
              (Names{"barrier_101_1", "particle", "barrier_101_2", "particle", "barrier_101_3", "particle"}));

    // Separates the two numberings. The skin follows the layers left, so 2 layers show "2" from
    // the start, while the crack follows the losses so far, so the first hit plays barrier_101_1.
    GameObject* two = place("IceSugar", 2, {300, 700});
    EXPECT_EQ(skin(two), "2");
    hit(two);
    EXPECT_EQ(effects(), (Names{"barrier_101_1", "particle"}));
    // 40 frames are about 0.67 s, past the end of the cracks. Particles may still be there, so the
    // loop looks for skeletons alone.
    step_frames(40);  // cracks last 0.5 s; particles remove themselves when done
    for (const auto& child : board->effects().children())
        EXPECT_EQ(dynamic_cast<engine::SkeletonNode*>(child.get()), nullptr);
}

TEST_F(ObstacleVisualsTest, SoilAndConchThrowYellowEarthFirstThenBlue) {
    GameObject* soil = place("SoilSugar", 3);
    GameObject* conch = place("ConchSugar", 3, {300, 700});
    EXPECT_DOUBLE_EQ(visual(soil).scale_x(), 124.0 / 130);
    Names soil_skins = {skin(soil)}, conch_skins = {skin(conch)};
    // Two hits on three layers leave both pieces standing with one layer.
    for (int i = 0; i < 2; ++i) {
        hit(soil);
        hit(conch);
        soil_skins.push_back(skin(soil));
        conch_skins.push_back(skin(conch));
    }
    EXPECT_EQ(soil_skins, (Names{"3", "2", "1"}));
    // The conch marks the layers left like the soil, but adds "_1" once it has lost a layer.
    EXPECT_EQ(conch_skins, (Names{"3", "2_1", "1_1"}));
    // Particles are told apart by their data's name. The second losses must not add to the count,
    // or it would be 4.
    int yellow = 0;
    for (const auto& child : board->effects().children())
        if (auto* p = dynamic_cast<engine::ParticleSystemNode*>(child.get()))
            yellow += p->data().name.find("yellow") != std::string::npos;
    EXPECT_EQ(yellow, 2);  // one for each piece's first loss
}

TEST_F(ObstacleVisualsTest, MoveableIceIsADarkerCookieWithMoreLayersAndCrumblesTwiceAtTheLast) {
    GameObject* cookie = place("MoveableIceSugar", 2);
    EXPECT_DOUBLE_EQ(visual(cookie).scale(), 64.0 / 60);
    EXPECT_EQ(skin(cookie), "cookie2");
    hit(cookie);
    EXPECT_EQ(skin(cookie), "cookie");
    EXPECT_EQ(effects(), (Names{"particle"}));
    // The first hit threw one particle and this last one throws two.
    hit(cookie);
    EXPECT_EQ(effects(), (Names{"particle", "particle"}));
}

TEST_F(ObstacleVisualsTest, ChocolateTurnsToThePieceItEatsAndLeavesItsCopyBehindThePieces) {
    struct Case {
        Vec2 offset;
        double rotation;
    };
    // The rotation is the negated angle towards the prey, as positive rotation is clockwise: a
    // prey straight above at 90 degrees gives -90, and one up and to the right gives -45.
    const Case cases[] = {{{112, 0}, 0}, {{0, 112}, -90}, {{0, -112}, 90}, {{-112, 0}, -180}, {{70, 70}, -45}};
    for (const auto& c : cases) {
        GameObject* chocolate = place("ChocolateSugar");
        GameObject* prey = place("NormalSugar", -1, kAt + c.offset);
        // The colour is set explicitly so that the copy's skin can be traced back to this prey.
        prey->set("color", "green");
        // Taken before the meal, so that the change in the number of nodes can be checked
        // afterwards.
        const std::size_t on_board = board->board().children().size();
        chocolate->send_message(MessagePool::get_free_ex("affect"));
        EXPECT_NEAR(visual(chocolate).rotation(), c.rotation, 1e-9);
        EXPECT_EQ(visual(chocolate).body()->current_animation(0), "barrier_102_1");
        // The prey left, a new chocolate and the copy came: one node more on the board.
        ASSERT_EQ(board->board().children().size(), on_board + 1);
        // The copy is a bare skeleton on the board with order -1, which puts it behind the pieces;
        // that order is how it is recognised here.
        bool found_copy = false;
        for (const auto& child : board->board().children())
            if (auto* s = dynamic_cast<engine::SkeletonNode*>(child.get()); s && s->local_z_order() == -1) {
                found_copy = true;
                EXPECT_EQ(s->skin(), "green");
                EXPECT_EQ(s->position(), kAt + c.offset);
            }
        EXPECT_TRUE(found_copy);
        // 45 frames are 0.75 s, a little more than the 22 * 0.033 = 0.726 s that the copy lasts.
        step_frames(45);  // 22 frames of 0.033 s
        for (const auto& child : board->board().children())
            EXPECT_FALSE(dynamic_cast<engine::SkeletonNode*>(child.get()) && child->local_z_order() == -1);
        // Clears the board for the next case, which uses the same place again. The loop runs over
        // a copy of the list, because remove_sugar changes the board's own list while it is being
        // walked.
        for (const auto& p : std::vector<engine::Ptr<GameObject>>(board->pieces()))
            board->send_message(MessagePool::get_free_ex("remove_sugar", p.get(), Message::N_TUNNEL));
    }
}

TEST_F(ObstacleVisualsTest, TheFenceIsACageScaledToItsHostAndBreaksAtTheHostsPlace) {
    GameObject* host = get("NormalSugar");
    host->set("radius", 64);
    board->add(host, kAt);
    // Setting the property is enough to give the host a "fence" component, which has a visual of
    // its own.
    host->set("fenced", true);
    GameObject* fence = host->get_component("fence");
    auto& cage = *static_cast<SugarVisual*>(fence->get_component("visual"));
    EXPECT_DOUBLE_EQ(cage.scale(), 1.0);
    EXPECT_EQ(cage.parent(), fence);
    // The hit goes to the host, not to the fence, and the first effect to appear is the breaking
    // cage.
    hit(host);
    Names e = effects();
    ASSERT_FALSE(e.empty());
    EXPECT_EQ(e[0], "barrier_103_2");
    EXPECT_EQ(board->effects().children()[0]->position(), kAt);
    step_frames(30);  // gone when the break has played
    // Other effects may outlive the break, so an empty layer and a first node that is no skeleton
    // both count as gone. The empty check comes first because the index needs an element.
    EXPECT_TRUE(board->effects().children().empty() ||
                !dynamic_cast<engine::SkeletonNode*>(board->effects().children()[0].get()));
}

TEST_F(ObstacleVisualsTest, TheCakeTakesItsSizeAndThePandaOnlySizesItsParticle) {
    GameObject* key = place("KeySugar");
    EXPECT_DOUBLE_EQ(visual(key).scale_x(), 114.0 / 150);
    EXPECT_DOUBLE_EQ(visual(key).scale_y(), 114.0 / 150);
    GameObject* panda = place("PandaSugar", -1, {300, 700});
    EXPECT_DOUBLE_EQ(visual(panda).scale(), 1.0);
    // The hint is sent twice, and the panda must still be playing it. It runs on track 0, the
    // body's own track.
    for (const char* hint : {"highlight_on", "highlight_on"})
        panda->send_message(MessagePool::get_free_ex(hint, "", Message::N_TUNNEL));
    EXPECT_EQ(visual(panda).body()->current_animation(0), "barrier_109_tishi");
}

TEST_F(ObstacleVisualsTest, AWallIsDrawnAtItsOwnSizeAndTurnsWithIt) {
    GameObject* wall = get("BarrierSugar");
    wall->set("texture", "barrier_120");
    wall->set("width", 240);
    wall->set("height", 120);
    wall->set("rotation", 90);
    // Looked up afresh on each call, because a new texture brings a new sprite and a pointer taken
    // earlier no longer stands for the one on show.
    auto sprite_of = [&] {
        return dynamic_cast<engine::Sprite*>(static_cast<BarrierSugarVisual*>(wall->get_component("visual"))->sprite());
    };
    engine::Sprite* sprite = sprite_of();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->content_size().width, 240);
    EXPECT_EQ(sprite->content_size().height, 120);
    // The sprite hangs on the wall itself, so it turns with the wall and needs no rotation of its
    // own.
    EXPECT_EQ(sprite->parent(), wall);
    EXPECT_EQ(wall->rotation(), 90);
    wall->set("texture", "barrier_60");  // a new sprite keeps the wall's size
    EXPECT_EQ(sprite_of()->content_size().width, 240);
}

TEST_F(ObstacleVisualsTest, TheFrameIsDrawnAlongItsChain) {
    GameObject* frame = get("FrameSugar");
    Value edges = Value::table();
    for (const Vec2& p : {Vec2(0, 0), Vec2(0, 900), Vec2(900, 900), Vec2(900, 0)})
        edges.push(Value::record({{"x", p.x}, {"y", p.y}}));
    frame->set("edges", edges);
    // Four points form an open chain of three edges, and each edge is drawn with two shapes.
    EXPECT_EQ(static_cast<FrameSugar*>(frame)->outline()->shape_count(), 3u * 2);
    frame->set("rotation", 30);
    EXPECT_EQ(static_cast<FrameSugar*>(frame)->outline()->rotation(), 30);
}
