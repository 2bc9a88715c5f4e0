/*
 * Checks how an ordinary piece's visual answers messages and property changes: select, unselect,
 * hint, reset, removal and colour. The tests act on the piece and then read the visual's skeleton,
 * where track 0 plays the body animations and track 2 the hint. Removal particles are looked up in
 * the board's effect layer, since the piece itself has left by then.
 */
#include "GameEx/Components/Visuals/NormalSugarVisual.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameEx/Foundations/MessagePool.h"
#include "engine/anim/ParticleSystemNode.h"
#include "support/BoardTest.h"

using engine::Value;
using engine::Vec2;

namespace {

class NormalSugarVisualTest : public testenv::BoardTest {
protected:
    GameObject* on_board(const char* color = "red", const Vec2& at = {540, 700}) {
        GameObject* p = get("NormalSugar");
        p->set("color", color);
        board->add(p, at);
        return p;
    }
    static NormalSugarVisual& visual_of(GameObject& piece) {
        return *static_cast<NormalSugarVisual*>(piece.get_component("visual"));
    }
    static void send(GameObject& p, const char* name) {
        p.send_message(MessagePool::get_free_ex(name, "", Message::N_TUNNEL));
    }
    // Skin, animation and loop flag of track 0.
    static std::string look(NormalSugarVisual& v) {
        // Gives for example "green_face hold looping", so that a single comparison covers skin,
        // animation and loop flag.
        engine::SkeletonNode& body = *v.body();
        return body.skin() + " " + body.current_animation(0) + (body.is_looping(0) ? " looping" : "");
    }
};

}  // namespace

TEST_F(NormalSugarVisualTest, SelectionLiftsThePieceWithTheFaceSkinAndUnselectionPutsItBack) {
    GameObject* p = on_board("green");
    // An order other than 0 shows that unselecting restores the earlier value and does not simply
    // clear it.
    p->set_local_z_order(3);
    NormalSugarVisual& v = visual_of(*p);
    EXPECT_EQ(v.parent(), p);
    // The scale is the piece's radius over 64: 60 gives 0.9375, and the radius of 64 set at the
    // end gives 1.
    EXPECT_DOUBLE_EQ(v.scale(), 60.0 / 64);
    EXPECT_EQ(v.body()->skin(), "green");

    send(*p, "select");
    EXPECT_EQ(look(v), "green_face touch");
    EXPECT_EQ(p->local_z_order(), 999);
    EXPECT_EQ(v.scale(), 1.0);
    // A third of a second is enough for the short touch animation to finish and hand over to the
    // looping hold.
    step_frames(20);
    EXPECT_EQ(look(v), "green_face hold looping");

    send(*p, "unselect");
    EXPECT_EQ(look(v), "green untouch");
    EXPECT_EQ(p->local_z_order(), 3);
    // Unselecting leaves a scale of 0.95 and not the 60 / 64 from the start. The radius scale
    // returns when the radius is set again.
    EXPECT_EQ(v.scale(), 0.95);

    p->set("radius", 64);
    EXPECT_EQ(v.scale(), 1.0);
}

TEST_F(NormalSugarVisualTest, ColourSetWhileSelectedShowsThePlainSkinUntilTheNextSelection) {
    GameObject* p = on_board("red");
    NormalSugarVisual& v = visual_of(*p);
    send(*p, "select");
    // Setting a colour writes the plain skin even on a selected piece. The "_face" variant is
    // chosen when a select message arrives, so it takes a new selection to bring it back.
    p->set("color", "yellow");
    EXPECT_EQ(v.body()->skin(), "yellow");
    send(*p, "unselect");
    send(*p, "select");
    EXPECT_EQ(v.body()->skin(), "yellow_face");
}

TEST_F(NormalSugarVisualTest, RemovalLeavesThreeParticlesWhereThePieceWasEvenAfterItLeftTheBoard) {
    GameObject* p = on_board("blue", {320, 480});
    NormalSugarVisual& v = visual_of(*p);
    // Selected first, so that the removal also has to undo the raised order and the face skin.
    send(*p, "select");
    p->send_message(MessagePool::get_free_ex("start_remove", "", Message::N_TUNNEL));

    EXPECT_EQ(p->parent(), nullptr);
    EXPECT_EQ(p->local_z_order(), 0) << "unselected before the removal";
    EXPECT_EQ(v.body()->skin(), "blue");
    // The particles belong to the effect layer and carry the piece's board position. As children
    // of the piece they would have vanished with it.
    const auto& effects = board->effects().children();
    ASSERT_EQ(effects.size(), 3u);
    for (const auto& node : effects) {
        auto* particle = dynamic_cast<engine::ParticleSystemNode*>(node.get());
        ASSERT_NE(particle, nullptr);
        EXPECT_EQ(particle->position(), Vec2(320, 480));
        EXPECT_EQ(particle->local_z_order(), 9);
        EXPECT_TRUE(particle->auto_remove_on_finish());
    }
    // Two seconds let the particles finish; they then take themselves out of the layer.
    step_frames(120);
    EXPECT_TRUE(board->effects().children().empty());
}

TEST_F(NormalSugarVisualTest, HintLoopsOnItsOwnTrackAndIgnoresARepeatedStart) {
    GameObject* p = on_board();
    engine::SkeletonNode& body = *visual_of(*p).body();
    send(*p, "highlight_on");
    EXPECT_EQ(body.current_animation(2), "tishi");
    EXPECT_TRUE(body.is_looping(2));
    step_frames(6);
    // The time on the track is the evidence here: had the second highlight_on started the
    // animation again, it would be back at 0.
    const double played = body.track_time(2);
    EXPECT_GT(played, 0);
    send(*p, "highlight_on");
    EXPECT_EQ(body.track_time(2), played) << "restarted";

    send(*p, "highlight_off");
    EXPECT_EQ(body.current_animation(2), "tishi_end");
    send(*p, "highlight_off");
    EXPECT_EQ(body.current_animation(2), "tishi_end");
}

TEST_F(NormalSugarVisualTest, HintFlagSurvivesReuseUntilTheHintIsSwitchedOff) {
    GameObject* p = on_board();
    engine::SkeletonNode& body = *visual_of(*p).body();
    send(*p, "highlight_on");
    // Clearing the track stops the animation but leaves the visual's own hint flag set, and the
    // reset does not clear that flag either. The next highlight_on is therefore taken for a repeat
    // and ignored.
    body.clear_track(2);
    send(*p, "reset");
    EXPECT_EQ(body.current_animation(0), "untouch");
    send(*p, "highlight_on");
    EXPECT_EQ(body.current_animation(2), "") << "a reused piece ignores the hint until it is switched off";
    // highlight_off clears the flag, after which a new highlight_on plays again.
    send(*p, "highlight_off");
    send(*p, "highlight_on");
    EXPECT_EQ(body.current_animation(2), "tishi");
}

TEST_F(NormalSugarVisualTest, ResetPlaysUntouchThenIdle) {
    GameObject* p = on_board();
    NormalSugarVisual& v = visual_of(*p);
    send(*p, "select");
    send(*p, "reset");
    EXPECT_EQ(v.body()->current_animation(0), "untouch");
    step_frames(20);
    EXPECT_EQ(v.body()->current_animation(0), "idle");
}

TEST_F(NormalSugarVisualTest, VisualKeepsItsDefaultsUntilItsOwnerSetsThemAndSitsOnItsOwnerWhileAttached) {
    auto* v = static_cast<NormalSugarVisual*>(get("NormalSugarVisual"));
    // Before an owner sets a radius the scale is 1 / 64, as for a radius of 1.
    EXPECT_DOUBLE_EQ(v->scale(), 1.0 / 64);
    EXPECT_EQ(v->body()->skin(), "red");
    EXPECT_EQ(v->body()->parent(), v);
    auto owner = engine::make<GameObject>();
    owner->add_component(v, "visual");
    EXPECT_EQ(v->parent(), owner.get());
    EXPECT_EQ(v->position(), Vec2(0, 0));
    owner->remove_component("visual");
    EXPECT_EQ(v->parent(), nullptr);
}

// "random" is a piece's draw flag, not a colour: the coloured kinds drawn with colour skins keep
// their skin until the piece enters the board and shows the colour it drew.
TEST_F(NormalSugarVisualTest, TheDrawFlagIsNoSkinAndTheDrawnColourShowsOnEntering) {
    for (const char* kind : {"NormalSugar", "AddMoveSugar", "TransformSugar"}) {
        SCOPED_TRACE(kind);
        GameObject* p = get(kind);
        // Green and not red, because red is the normal visual's default skin and could not show
        // that the earlier skin was kept.
        p->set("color", "green");
        engine::SkeletonNode& body = *static_cast<SugarVisual*>(p->get_component("visual"))->body();
        ASSERT_EQ(body.skin(), "green");
        p->set("color", "random");
        EXPECT_EQ(body.skin(), "green");
        board->add(p, {540, 700});
        const std::string drawn = p->get("color").to_string();
        EXPECT_NE(drawn, "random");
        // Entering replaces the flag with a real colour, and the skin has to match whatever was
        // drawn.
        EXPECT_EQ(body.skin(), drawn);
    }
    // An attempt to wear "random" as a skin would show up in the log, even if the skin looked
    // right afterwards.
    EXPECT_FALSE(logged("no skin"));
}
