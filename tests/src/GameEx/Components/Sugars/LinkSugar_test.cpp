#include <gtest/gtest.h>

#include "GameEx/Components/Generators/LinkGenerator.h"
#include "GameEx/Components/Indicators/GenerateIndicator.h"
#include "GameEx/Components/Indicators/LinkIndicator.h"
#include "GameEx/Components/SceneMail.h"
#include "support/SceneTest.h"
#include "support/StandInSpecial.h"

using engine::Value;
using engine::Vec2;
using testenv::Recorder;

namespace {

using testenv::StandInSpecial;

class LinkTest : public testenv::SceneTest {
protected:
    // The picture on the generate indicator tells, while the finger is still down, which special
    // the link would leave. The cast is unchecked and relies on link_part answering with exactly
    // this type for the name.
    std::string icon() const {
        return static_cast<GenerateIndicator*>(link_part("generate_indicator"))->sprite()->file();
    }
    static std::vector<std::string> states(const std::vector<GameObject*>& pieces) {
        std::vector<std::string> out;
        for (GameObject* p : pieces) out.push_back(p->get("state").to_string());
        return out;
    }
    // The specials the scene was given, by their stand-in class.
    std::vector<GameObject*> made(const Recorder& added) const {
        // The cast gives null for pieces of other classes, so ordinary pieces announced by the
        // same message drop out and the specials stay in the order they were added.
        std::vector<GameObject*> out;
        for (const auto& e : added.entries)
            if (auto* s = dynamic_cast<StandInSpecial*>(e.param.as<GameObject>())) out.push_back(s);
        return out;
    }
    // Adding 0.5 rounds to the nearest frame: 0.6 / 0.004 may come out a hair under 150, which the
    // bare cast would cut to 149.
    void settle(double seconds) { step_frames(static_cast<int>(seconds / 0.004 + 0.5), 0.004); }
};

TEST_F(LinkTest, ThreeTouchingPiecesOfOneColourGoAtThePacedTimesAndTheRoundIsClosed) {
    auto reds = row("red", {300, 400}, 3);
    piece("blue", {300, 520});
    Recorder& seen = watch({"remove_sugar", "link_remove_start", "start_action", "remove_finish",
                            "link_remove_finish", "finish_action"});
    drag(centres(reds));
    EXPECT_EQ(link(), reds);
    EXPECT_EQ(states(reds), (std::vector<std::string>{"select", "select", "select"}));
    // Read before the lift, so every time below counts from the moment the finger leaves.
    const double lifted = engine::Director::instance().total_time();
    up(reds.back()->position());
    settle(0.6);

    std::vector<std::string> names;
    std::vector<double> at;
    // The director's clock moves on at the end of a frame: what a frame sends is noted at its start.
    for (const auto& e : seen.entries) {
        names.push_back(e.name);
        at.push_back(e.time + 0.004 - lifted);
    }
    ASSERT_EQ(names, (std::vector<std::string>{"link_remove_start", "start_action", "remove_sugar", "remove_sugar",
                                               "remove_sugar", "remove_finish", "link_remove_finish", "finish_action"}));
    // Pieces go 0.12 s apart, which is 30 frames of 0.004 s, and the first one waits that long
    // too. The round closes at 0.456 s, 24 frames after the last piece. The tolerance is far below
    // one frame, so a slip of a single frame fails.
    EXPECT_NEAR(at[2], 0.12, 1e-6);
    EXPECT_NEAR(at[3], 0.24, 1e-6);
    EXPECT_NEAR(at[4], 0.36, 1e-6);
    EXPECT_NEAR(at[7], 0.456, 1e-6);
    for (GameObject* r : reds) EXPECT_FALSE(scene->is_registered(r));
    EXPECT_EQ(scene->sugar_count(), scene->get("sugar_volume").to_int()) << "the missing pieces are ordered";
}

TEST_F(LinkTest, ARemovalCutShortByItsRemoversEndStillClosesTheRoundAtOnce) {
    auto reds = row("red", {300, 400}, 4);
    Recorder& seen = watch({"start_action", "remove_finish", "link_remove_finish", "finish_action"});
    drag(centres(reds));
    up(reds.back()->position());
    settle(0.2);  // one piece has gone
    // Ends the removal between the first piece at 0.12 s and the second at 0.24 s, with three of
    // the four still waiting. No frame is stepped before the check, so the closing messages must
    // be sent within this very call.
    link_part("remover")->remove_component("normal_remover");
    EXPECT_EQ(seen.names(),
              (std::vector<std::string>{"start_action", "remove_finish", "link_remove_finish", "finish_action"}));
    settle(0.6);
    EXPECT_EQ(seen.entries.size(), 4u) << "nothing more comes";
}

// Two is one short of a removable link: the lift puts both pieces back to normal and no removal is
// even announced.
TEST_F(LinkTest, TwoPiecesAreOnlyUnselected) {
    auto reds = row("red", {300, 400}, 2);
    Recorder& seen = watch({"link_remove_start", "remove_sugar"});
    drag(centres(reds));
    up(reds.back()->position());
    settle(0.6);
    EXPECT_TRUE(seen.entries.empty());
    EXPECT_EQ(states(reds), (std::vector<std::string>{"normal", "normal"}));
}

TEST_F(LinkTest, MovingBackShortensTheLinkButNeverDropsTheFirstPiece) {
    auto reds = row("red", {300, 400}, 3);
    drag(centres(reds));
    ASSERT_EQ(link().size(), 3u);
    // Going back onto the piece before the last drops the last one, here the third, and returns it
    // to normal.
    drag({reds[2]->position(), reds[1]->position()});
    EXPECT_EQ(link(), (std::vector<GameObject*>{reds[0], reds[1]}));
    EXPECT_EQ(reds[2]->get("state"), Value("normal"));
    // After stepping back to the first piece the finger leaves it by 200 to the left. The link
    // still holds that piece, and coming back to it must not add it a second time.
    drag({reds[1]->position(), reds[0]->position(), {reds[0]->position().x - 200, 400}});
    EXPECT_EQ(link(), (std::vector<GameObject*>{reds[0]}));
    move(reds[0]->position());
    EXPECT_EQ(link(), (std::vector<GameObject*>{reds[0]}));
}

TEST_F(LinkTest, AFingerBeyondTheCancelThresholdCancelsAndTheRestOfTheGestureIsIgnored) {
    auto reds = row("red", {200, 300}, 3);
    Recorder& seen = watch({"link_remove_start", "touch_up"});
    drag({reds[0]->position(), reds[1]->position()});
    ASSERT_EQ(link().size(), 2u);
    move({reds[1]->position().x + 801, 1200});  // more than 800 from the last piece
    EXPECT_TRUE(link().empty());
    EXPECT_EQ(states(reds), (std::vector<std::string>{"normal", "normal", "normal"}));
    // Still the cancelled gesture: crossing two matching pieces starts no new link, and the lift
    // after it is not reported as a "touch_up" either.
    drag({reds[1]->position(), reds[2]->position()});
    up(reds[2]->position());
    EXPECT_TRUE(link().empty());
    EXPECT_TRUE(seen.entries.empty()) << "the cancelled gesture reports nothing more";
}

TEST_F(LinkTest, APieceOfAnotherColourOnTheWayIsPassedOver) {
    GameObject* a = piece("red", {300, 300});
    GameObject* blue = piece("blue", {420, 300});
    GameObject* b = piece("red", {400, 400});
    // The two reds are about 141 apart (100 across, 100 down), near enough to link directly, so
    // the blue piece between them neither joins the link nor breaks it.
    drag({a->position(), blue->position(), b->position()});
    EXPECT_EQ(link(), (std::vector<GameObject*>{a, b}));
    EXPECT_EQ(blue->get("state"), Value("normal"));
}

TEST_F(LinkTest, LongerLinksAndLoopsAnnounceTheSpecialTheyLeave) {
    struct Case {
        const char* what;
        std::vector<Vec2> path;
        const char* icon;
    };
    // The path is both where the pieces are put and where the finger goes. Length alone does not
    // decide: four pieces earn a cross only when the last one comes back beside the first. Six and
    // seven share the bomb picture, and eight moves on to the lightning.
    const std::vector<Case> cases = {
        {"4 in a loop", {{300, 300}, {420, 300}, {420, 420}, {300, 420}}, "res/images/barrier/cross.png"},
        {"4 in a line", {{200, 300}, {320, 300}, {440, 300}, {560, 300}}, ""},
        {"5", {{200, 300}, {320, 300}, {440, 300}, {560, 300}, {680, 300}}, ""},
        {"6", {{200, 300}, {320, 300}, {440, 300}, {560, 300}, {680, 300}, {800, 300}}, "res/images/barrier/boom.png"},
        {"7", {{200, 300}, {320, 300}, {440, 300}, {560, 300}, {680, 300}, {800, 300}, {920, 300}},
         "res/images/barrier/boom.png"},
        {"8", {{200, 300}, {320, 300}, {440, 300}, {560, 300}, {680, 300}, {800, 300}, {920, 300}, {920, 420}},
         "res/images/barrier/flash.png"},
    };
    for (const Case& c : cases) {
        std::vector<GameObject*> pieces;
        for (const Vec2& p : c.path) pieces.push_back(piece("green", p));
        drag(c.path);
        EXPECT_EQ(link().size(), c.path.size()) << c.what;
        EXPECT_EQ(icon(), c.icon) << c.what;
        // Cancelling keeps the link from being removed and leaving a real special. The pieces are
        // then taken away by hand, because the next case puts its own on the same spots.
        cancel();
        for (GameObject* p : pieces) SceneMail::send(scene.get(), "remove_sugar", p, Message::N_TUNNEL);
    }
}

TEST_F(LinkTest, TheLoopTestRingsFourPiecesInAnyOrderWithinTheThreshold) {
    GameObject* a = piece("red", {300, 300});
    GameObject* b = piece("red", {450, 300});
    GameObject* c = piece("red", {300, 450});
    GameObject* d = piece("red", {450, 450});
    // The four stand on a square with sides of exactly 150 and diagonals of about 212. A threshold
    // of 150 accepts the sides and 149.9 accepts none. In the order a, d, b, c two neighbours in
    // the list are diagonal to each other, yet the ring is still found.
    EXPECT_TRUE(LinkGenerator::reach_cross_condition(Value::list({a, b, d, c}), 150)) << "exactly 150 passes";
    EXPECT_TRUE(LinkGenerator::reach_cross_condition(Value::list({a, d, b, c}), 150)) << "a crossed order";
    EXPECT_FALSE(LinkGenerator::reach_cross_condition(Value::list({a, b, d, c}), 149.9));
}

TEST_F(LinkTest, ALoopThatOpensWhileTheFingerRestsLosesItsCrossWithinATenthOfASecond) {
    // The class has to exist here: a link whose special has no class also leaves nothing, so
    // without it the empty result at the end would prove nothing.
    testenv::ScopedClass cross("CrossSugar", [] { return engine::Ptr<GameObject>(engine::make<StandInSpecial>("ten")); });
    Recorder& added = watch({"add_sugar"});
    GameObject* a = piece("red", {300, 300});
    GameObject* b = piece("red", {420, 300});
    GameObject* c = piece("red", {420, 420});
    GameObject* d = piece("red", {300, 420});
    drag({a->position(), b->position(), c->position(), d->position()});
    ASSERT_EQ(icon(), "res/images/barrier/cross.png");
    // The piece is now about 127 from c but about 212 from a, so the side that closed the ring is
    // gone. The finger does not move, so the picture can change only through a check that runs
    // with time. The link itself keeps its four pieces.
    d->set_position({330, 510});  // still touching c, no longer ringed
    step_frames(7);
    EXPECT_EQ(icon(), "");
    EXPECT_EQ(link().size(), 4u);
    up(d->position());
    settle(0.6);
    EXPECT_TRUE(made(added).empty());
}

TEST_F(LinkTest, TheSpecialIsMadeAtTheLastPieceAndALightningTakesTheFirstPiecesColour) {
    testenv::ScopedClass bomb("BombSugar", [] { return engine::Ptr<GameObject>(engine::make<StandInSpecial>("bomb")); });
    testenv::ScopedClass flash("LightningSugar",
                               [] { return engine::Ptr<GameObject>(engine::make<StandInSpecial>("lightning")); });
    Recorder& added = watch({"add_sugar"});
    auto six = row("blue", {200, 300}, 6);
    drag(centres(six));
    up(six.back()->position());
    // At 0.12 s a piece, six are gone after 0.72 s and eight after 0.96 s, hence the 0.8 s here
    // and the 1.0 s below.
    settle(0.8);
    ASSERT_EQ(made(added).size(), 1u);
    GameObject* special = made(added)[0];
    EXPECT_EQ(special->get("type"), Value("bomb"));
    // All six share one height, so x alone tells the last piece, at 200 + 5 * 120 = 800, from the
    // others.
    EXPECT_EQ(special->position().x, six.back()->position().x);
    EXPECT_TRUE(scene->is_registered(special));

    auto eight = row("yellow", {100, 700}, 8);
    drag(centres(eight));
    up(eight.back()->position());
    settle(1.0);
    // The recorder still holds the bomb from the first link, so the lightning is the second entry.
    ASSERT_EQ(made(added).size(), 2u);
    EXPECT_EQ(made(added)[1]->get("select_color"), Value("yellow"));
}

TEST_F(LinkTest, ACancelledLinkLeavesNothingPendingForTheNextRemoval) {
    testenv::ScopedClass bomb("BombSugar", [] { return engine::Ptr<GameObject>(engine::make<StandInSpecial>("bomb")); });
    Recorder& added = watch({"add_sugar"});
    auto six = row("blue", {200, 300}, 6);
    drag(centres(six));
    ASSERT_EQ(icon(), "res/images/barrier/boom.png");
    cancel();
    // A plain link of three earns no special. A bomb appearing after it could only have been left
    // over from the cancelled six.
    auto three = row("red", {200, 600}, 3);
    drag(centres(three));
    up(three.back()->position());
    settle(0.6);
    EXPECT_FALSE(scene->is_registered(three[0]));
    EXPECT_TRUE(made(added).empty());
}

// No class is registered for the bomb here, and the failure to make it must not keep the six
// pieces on the scene.
TEST_F(LinkTest, ALinkWhoseSpecialHasNoClassStillRemoves) {
    auto six = row("blue", {200, 300}, 6);
    drag(centres(six));
    up(six.back()->position());
    settle(0.8);
    for (GameObject* p : six) EXPECT_FALSE(scene->is_registered(p));
}

TEST_F(LinkTest, TheLinkShowsItsLineTheReachableNeighboursAndClearsThemAtTheEnd) {
    auto reds = row("red", {300, 400}, 3);
    GameObject* next = piece("red", {660, 400});
    // Held by reference, so the checks below see the highlight as it changes without asking for it
    // again.
    const auto& lit = static_cast<LinkIndicator*>(link_part("indicator"))->lit();
    drag({reds[0]->position(), reds[1]->position()});
    step_frames(2);
    EXPECT_EQ(scene->child_layer()->children().size(), 1u) << "one segment for one pair";
    // Pieces stand 120 apart and only neighbours of the link's last piece are lit. From x = 420
    // the piece at 540 is one step away and the one at 660 is two, so only the former is lit.
    EXPECT_TRUE(lit.as_table().has(reds[2]));
    EXPECT_FALSE(lit.as_table().has(next));
    drag({reds[1]->position(), reds[2]->position()});
    step_frames(2);
    EXPECT_EQ(scene->child_layer()->children().size(), 2u);
    EXPECT_TRUE(lit.as_table().has(next)) << "the highlight moves on to the new last piece's neighbours";
    EXPECT_FALSE(lit.as_table().has(reds[2]));
    up(reds[2]->position());
    step_frames(2);
    EXPECT_EQ(scene->child_layer()->children().size(), 0u) << "the line goes with the finger";
    EXPECT_TRUE(static_cast<LinkIndicator*>(link_part("indicator"))->lit().as_table().empty());
}

}  // namespace
