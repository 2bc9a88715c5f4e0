/*
 * Tests what bombs, crosses, lines and lightnings clear from the board when tapped, when set off
 * by another blast and when linked in pairs. A direct "start_remove" fires a special, while
 * "ignite" starts a fuse that has to burn down first. A burning fuse counts as a board action, so
 * actions() returning to 0 shows that the round can go on. The fixture notes the board's blast
 * messages by name for cues() to count. Pieces are placed near the edge of an area, so which of
 * them remain afterwards marks its border.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "GameEx/Components/Generators/CombineGenerator.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Sugars/LightningSugar.h"
#include "GameEx/Foundations/MessagePool.h"
#include "engine/anim/ParticleSystemNode.h"
#include "support/BoardTest.h"
#include "support/Recorder.h"

using engine::Value;
using engine::Vec2;

namespace {

// Stands in for the combine generator: keeps its three properties and notes each piece it is
// handed.
class StandInGenerator : public testenv::Recorder {
public:
    StandInGenerator() : Recorder({"generate"}) {
        register_properties_with_config({{"candidate_list", Value::table()}, {"generate_type", ""}, {"enable", false}});
    }
};

// The scene messages of a blast that the board stand-in has no row for.
const char* const kReports[] = {
    "special_remove_start",   "special_remove_finish",   "bomb_remove",       "bomb_remove_ignite",
    "cross_remove",           "cross_remove_ignite",     "lightning_remove",  "lightning_remove_ignite",
    "lightning_remove_begin", "lightning_remove_finish", "total_remove_start"};
// The listeners are plain functions without access to the fixture, so they reach its list through
// this pointer. It must be set for as long as the board can send a report, because hear() does not
// test it for null.
std::vector<std::string>* heard = nullptr;
void hear(GameObject&, Message& m) { heard->push_back(m.s_name); }

class SpecialSugarTest : public testenv::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        bind<StandInGenerator>("CombineGenerator");
        heard = &reports_;
        for (const char* name : kReports) board->set_event_listener(name, {&hear, nullptr});
    }
    void TearDown() override {
        heard = nullptr;
        BoardTest::TearDown();
    }
    // A piece of the board that stays where it is put.
    GameObject* place(const char* key, const Vec2& at) {
        GameObject* p = get(key);
        p->set("dynamic", false);
        board->add(p, at);
        return p;
    }
    GameObject* normal(const Vec2& at, const char* color = "red") {
        GameObject* p = get("NormalSugar");
        p->set("dynamic", false);
        p->set("color", color);
        board->add(p, at);
        return p;
    }
    // What a tap does: the special remover's "start_remove".
    static void tap(GameObject* special) { SceneMail::send(special, "start_remove"); }
    int cues(const char* name) const { return static_cast<int>(std::count(reports_.begin(), reports_.end(), name)); }
    std::vector<std::string> reports_;
    // Steps simulated time in frames of 1/60 s.
    void run_for(double seconds) { step_frames(static_cast<int>(std::ceil(seconds * 60))); }
};

// ---- bomb ----

TEST_F(SpecialSugarTest, ATappedBombRemovesWhatOverlapsItsDiscAndNothingBeyond) {
    GameObject* bomb = place("BombSugar", {540, 700});
    // Pieces of radius 60 overlap the disc of 120 while their centres are less than 180 away.
    GameObject* near_right = normal({540 + 170, 700});
    GameObject* near_diagonal = normal({540 - 120, 700 + 130});  // 176.9
    GameObject* just_out = normal({540, 700 - 181});
    GameObject* far = normal({540 + 260, 700 + 40});
    tap(bomb);
    // No frame has been stepped since the tap, so a tapped bomb must finish its whole blast within
    // the message.
    EXPECT_FALSE(board->has(bomb));
    EXPECT_FALSE(board->has(near_right));
    EXPECT_FALSE(board->has(near_diagonal));
    EXPECT_TRUE(board->has(just_out));
    EXPECT_TRUE(board->has(far));
    EXPECT_EQ(cues("bomb_remove"), 1);
    EXPECT_EQ(cues("special_remove_start"), 1);
    EXPECT_EQ(cues("special_remove_finish"), 1);
    EXPECT_EQ(board->actions(), 0);
}

TEST_F(SpecialSugarTest, ABombInABlastBurnsItsFuseHoldingTheRoundThenClearsTheWiderDisc) {
    // The second bomb is 150 away, inside the first one's reach of 180, but as a special it is
    // ignited instead of removed.
    GameObject* first = place("BombSugar", {540, 700});
    GameObject* second = place("BombSugar", {540 + 150, 700});
    // Measured from the second bomb, 290 is inside the wider disc and 310 outside. Both pieces lie
    // beyond the first blast, at 440 and about 344 from its centre, so what happens to them is the
    // second bomb's doing.
    GameObject* inside_wide = normal({540 + 150 + 290, 700});
    GameObject* outside_wide = normal({540 + 150, 700 + 310});
    tap(first);
    EXPECT_TRUE(board->has(second));
    EXPECT_EQ(second->get("state"), Value("ignite"));
    EXPECT_EQ(board->actions(), 1);
    // The fuse lasts between 1.4 and 1.6 s: nothing has changed at the first check, and all is
    // over at the second.
    run_for(1.4);
    EXPECT_TRUE(board->has(second));
    EXPECT_TRUE(board->has(inside_wide));
    run_for(0.2);
    EXPECT_FALSE(board->has(second));
    EXPECT_FALSE(board->has(inside_wide));
    EXPECT_TRUE(board->has(outside_wide));
    EXPECT_EQ(cues("bomb_remove"), 1);
    EXPECT_EQ(cues("bomb_remove_ignite"), 1);
    EXPECT_EQ(board->actions(), 0);
}

TEST_F(SpecialSugarTest, ASpecialThatRefusesIgnitionStaysInABlast) {
    GameObject* bomb = place("BombSugar", {540, 700});
    for (const char* key : {"BombSugar", "CrossSugar", "LineSugar"}) {
        // All three share one spot 120 from the bomb, well within its disc, so distance cannot be
        // what spares them.
        GameObject* kept = place(key, {540 + 120, 700});
        kept->set("ban_ignite", true);
        // Refusal is tried twice, first with a direct "ignite" and then by the bomb's blast below.
        SceneMail::send(kept, "ignite");
        EXPECT_EQ(kept->get("state"), Value("normal")) << key;
    }
    tap(bomb);
    run_for(2);
    // The bomb is gone and the three refusing specials remain. No fuse was lit, so no action is
    // pending either.
    EXPECT_EQ(board->pieces().size(), 3u);
    EXPECT_EQ(board->actions(), 0);
}

TEST_F(SpecialSugarTest, ASpecialTakenOffTheBoardWhileItsFuseBurnsReleasesTheRound) {
    GameObject* bomb = place("BombSugar", {540, 700});
    SceneMail::send(bomb, "ignite");
    ASSERT_EQ(board->actions(), 1);
    // Taking the piece off must give back the action its fuse held, at once and without a blast.
    // The two seconds that follow would reveal a fuse still running or an action released twice.
    SceneMail::to_scene("remove_sugar_silent", bomb, Message::N_TUNNEL);
    EXPECT_EQ(board->actions(), 0);
    run_for(2);
    EXPECT_EQ(board->actions(), 0);
    EXPECT_EQ(cues("special_remove_start"), 0);
}

// ---- cross ----

TEST_F(SpecialSugarTest, ACrossTakesItsColumnAndRowWithinHalfAStripAndAPieceWidth) {
    GameObject* cross = place("CrossSugar", {540, 700});
    // The border lies between 67 and 68 from the cross's centre line, and it is the same for the
    // column and the row.
    GameObject* column_in = normal({540 + 67, 1100});
    GameObject* column_out = normal({540 + 68, 1300});
    GameObject* row_in = normal({200, 700 - 67});
    GameObject* row_out = normal({900, 700 + 68});
    GameObject* crossing = normal({540, 700 + 500});
    tap(cross);
    EXPECT_FALSE(board->has(column_in));
    EXPECT_TRUE(board->has(column_out));
    EXPECT_FALSE(board->has(row_in));
    EXPECT_TRUE(board->has(row_out));
    EXPECT_FALSE(board->has(crossing));
    EXPECT_EQ(cues("cross_remove"), 1);
    EXPECT_EQ(board->received("remove_sugar").size(), 4u);  // the cross and three pieces, each once
}

TEST_F(SpecialSugarTest, AnIgnitedCrossClearsTwoColumnsAndTwoRowsAroundItAndSkipsItsOwn) {
    GameObject* cross = place("CrossSugar", {540, 700});
    // The ignited strips are centred 120 to either side, on x = 420 and 660 and on y = 580 and
    // 820. A piece on the cross's own line is thus 120 from the nearest strip, beyond the reach,
    // while right_column and upper_row, 60 off a strip's centre, are taken.
    GameObject* own_column = normal({540, 1100});
    GameObject* own_row = normal({200, 700});
    GameObject* left_column = normal({420, 1300});
    GameObject* right_column = normal({660 + 60, 300});
    GameObject* lower_row = normal({850, 580});
    GameObject* upper_row = normal({250, 820 - 60});
    SceneMail::send(cross, "ignite");
    run_for(1.6);
    EXPECT_FALSE(board->has(cross));
    EXPECT_TRUE(board->has(own_column));
    EXPECT_TRUE(board->has(own_row));
    for (GameObject* taken : {left_column, right_column, lower_row, upper_row}) EXPECT_FALSE(board->has(taken));
    EXPECT_EQ(cues("cross_remove_ignite"), 1);
    EXPECT_EQ(board->actions(), 0);
}

TEST_F(SpecialSugarTest, APreviewListsWhatThePlainAreaWouldTakeWithoutTouchingIt) {
    GameObject* cross = place("CrossSugar", {300, 300});
    GameObject* a = normal({700, 700 + 300});
    GameObject* crossing = normal({700, 700});
    // The area is laid around the point in the message, (700, 700), not around the cross at (300,
    // 300). The message is kept in a variable because the answer comes back in its x_result.
    auto ask = MessagePool::get_free_ex("trigger_selector", Value::record({{"x", 700}, {"y", 700}}));
    cross->send_message(*ask);
    int listed_crossing = 0, listed_a = 0;
    for (const Value& item : ask->x_result.as_table().sequence()) {
        listed_crossing += item.as<GameObject>() == crossing;
        listed_a += item.as<GameObject>() == a;
    }
    // The piece at the centre lies in both the column and the row and is listed once for each;
    // duplicates are not merged. The piece 300 above it lies in the column alone.
    EXPECT_EQ(listed_crossing, 2);
    EXPECT_EQ(listed_a, 1);
    EXPECT_EQ(crossing->get("state"), Value("normal"));
    EXPECT_TRUE(board->has(cross));
}

// ---- line ----

TEST_F(SpecialSugarTest, ALineAtNinetyDegreesClearsAHorizontalStripAndPassesOverColourfulPieces) {
    GameObject* line = place("LineSugar", {540, 700});
    line->set("line_angle", 90);
    // Pieces 60 off the centre line are within the strip, and one 130 off is not. The colourful
    // piece sits exactly on the line, so it is spared for its kind, not its place.
    GameObject* left = normal({150, 700 + 60});
    GameObject* right = normal({930, 700 - 60});
    GameObject* above = normal({540, 830});
    GameObject* colorful = place("ColorfulSugar", {300, 700});
    tap(line);
    EXPECT_FALSE(board->has(left));
    EXPECT_FALSE(board->has(right));
    EXPECT_TRUE(board->has(above));
    EXPECT_TRUE(board->has(colorful));
    EXPECT_FALSE(board->has(line));
}

TEST_F(SpecialSugarTest, AnIgnitedLineClearsTwoParallelStrips240Apart) {
    GameObject* line = place("LineSugar", {540, 700});
    line->set("line_angle", 0);
    // Angle 0 is vertical here. The strips run at x = 420 and 660, which leaves a piece on the
    // line's own x = 540 untouched.
    GameObject* own = normal({540, 1100});
    GameObject* left = normal({420, 300});
    GameObject* right = normal({660, 1300});
    SceneMail::send(line, "ignite");
    run_for(1.6);
    EXPECT_TRUE(board->has(own));
    EXPECT_FALSE(board->has(left));
    EXPECT_FALSE(board->has(right));
    EXPECT_EQ(board->actions(), 0);
}

TEST_F(SpecialSugarTest, EveryHandOutDrawsALineAngleOfAMultipleOf45) {
    // Nine slots, because 0 and 360 are both possible draws: 360 / 45 = 8 is the last index. The
    // range checks in the loop run before the count, so an odd angle cannot index outside the
    // vector.
    std::vector<int> seen(9, 0);
    for (int i = 0; i < 60; ++i) {
        GameObject* line = get("LineSugar");
        const double angle = line->get("line_angle").to_number();
        ASSERT_EQ(std::fmod(angle, 45), 0);
        ASSERT_GE(angle, 0);
        ASSERT_LE(angle, 360);
        ++seen[static_cast<int>(angle / 45)];
    }
    for (int k = 0; k < 9; ++k) EXPECT_GT(seen[k], 0) << 45 * k;
}

// ---- lightning ----

class LightningTest : public SpecialSugarTest {
protected:
    // A piece of another kind that carries a colour: an obstacle.
    GameObject* obstacle(const Vec2& at) {
        auto o = engine::make<GameObject>();
        o->get_category().add("fracture");
        // Has the same colour and normal state as a red target, so it is not a different colour
        // that spares it.
        o->register_properties_with_config({{"color", "red"}, {"state", "normal"}});
        board->add(o.get(), at);
        return o.get();
    }
};

TEST_F(LightningTest, ARedLightningRemovesEveryVisibleRedPieceAndNoColourfulLockedOrObstaclePiece) {
    GameObject* lightning = place("LightningSugar", {540, 300});
    lightning->set("select_color", "red");
    std::vector<GameObject*> reds = {normal({100, 200}), normal({980, 1400}), normal({540, 900})};
    GameObject* blue = normal({300, 600}, "blue");
    GameObject* locked = normal({700, 600});
    SceneMail::send(locked, "lock");
    // Red as well, but at y = 1600 it is above the visible part of the board and must stay,
    // whereas the red piece at y = 1400 must go.
    GameObject* above = normal({540, 1600});
    GameObject* colorful = place("ColorfulSugar", {800, 800});
    // Gives the colourful piece the very colour being cleared, so that its survival is not due to
    // a mismatch.
    SceneMail::send(colorful, "color_defined", "red");
    GameObject* stone = obstacle({200, 900});
    tap(lightning);
    run_for(3);
    for (GameObject* red : reds) EXPECT_FALSE(board->has(red));
    for (GameObject* kept : {blue, locked, above, colorful, stone}) EXPECT_TRUE(board->has(kept));
    EXPECT_FALSE(board->has(lightning));
    EXPECT_EQ(cues("lightning_remove"), 1);
    EXPECT_EQ(cues("lightning_remove_begin"), 1);
    EXPECT_EQ(board->actions(), 0);
}

TEST_F(LightningTest, ALightningInABlastBurnsItsFuseThenTakesItsColour) {
    GameObject* bomb = place("BombSugar", {540, 300});
    GameObject* lightning = place("LightningSugar", {660, 300});
    lightning->set("select_color", "blue");
    GameObject* blue = normal({200, 1200}, "blue");
    tap(bomb);
    EXPECT_EQ(lightning->get("state"), Value("ignite"));
    run_for(1.4);
    EXPECT_TRUE(board->has(blue));
    run_for(1.5);
    EXPECT_FALSE(board->has(blue));
    EXPECT_FALSE(board->has(lightning));
    // A lightning set off by a fuse reports the same name as a tapped one;
    // "lightning_remove_ignite" is what the linked pair reports in the next test.
    EXPECT_EQ(cues("lightning_remove"), 1);
    EXPECT_EQ(board->actions(), 0);
}

TEST_F(LightningTest, TwoLinkedLightningsWindUpThenClearTheWholeVisibleBoard) {
    auto* lightning = static_cast<LightningSugar*>(place("LightningSugar", {540, 300}));
    GameObject* blue = normal({300, 600}, "blue");
    GameObject* bomb = place("BombSugar", {900, 1300});
    GameObject* colorful = place("ColorfulSugar", {800, 800});
    GameObject* above = normal({540, 1600});
    SceneMail::send(lightning, "select");
    // The message stands for the second lightning, so no other one is needed on the board. Total
    // mode and its start report follow at once, but the clearing waits for a wind-up that ends
    // between 1.2 and 1.5 s.
    SceneMail::send(lightning, "combine", "lightning");
    EXPECT_TRUE(lightning->total_mode());
    EXPECT_EQ(cues("total_remove_start"), 1);
    run_for(1.2);
    EXPECT_TRUE(board->has(blue));
    run_for(0.3);
    // Total mode also takes the colourful piece, which a single lightning of one colour leaves
    // alone.
    for (GameObject* taken : {blue, bomb, colorful}) EXPECT_FALSE(board->has(taken));
    EXPECT_TRUE(board->has(above));
    EXPECT_EQ(cues("lightning_remove_ignite"), 1);
    EXPECT_EQ(cues("bomb_remove"), 1);  // set off by its removal, not by a fuse
    EXPECT_EQ(board->actions(), 0);
}

TEST_F(LightningTest, ABoltWhoseTargetLeavesMidFlightLandsAndTheRoundStillEnds) {
    GameObject* lightning = place("LightningSugar", {140, 200});
    GameObject* far = normal({940, 1400});
    GameObject* near = normal({240, 300});
    tap(lightning);
    run_for(0.25);  // both bolts are in the air; the far one has a long way to go
    ASSERT_TRUE(board->has(far));
    // Copied before the removal, because this is the place where the bolt is expected to land once
    // its target is gone. The far piece is about 1442 from the lightning and the near one about
    // 141, which leaves time to remove the far one in flight.
    const Vec2 last_place = far->position();
    SceneMail::to_scene("remove_sugar", far, Message::N_TUNNEL);
    ASSERT_FALSE(board->has(far));
    run_for(0.7);  // the far bolt has arrived; its last particles still play out
    int landed_there = 0;
    // Picks out bolts that have stopped emitting but are still children of the effects layer, and
    // counts those within 40 of the target's last place. The cast passes over effects of other
    // types.
    for (const auto& child : board->effects().children())
        if (auto* bolt = dynamic_cast<engine::ParticleSystemNode*>(child.get()))
            landed_there += !bolt->is_active() && (bolt->position() - last_place).length() < 40;
    EXPECT_EQ(landed_there, 1);
    run_for(1.3);
    EXPECT_FALSE(board->has(near));
    EXPECT_FALSE(board->has(lightning));
    EXPECT_EQ(cues("lightning_remove_finish"), 1);
    EXPECT_EQ(board->actions(), 0);
}

TEST_F(LightningTest, APreviewOfALinkedPairChoosesTheModeFromBothPieces) {
    auto* a = static_cast<LightningSugar*>(place("LightningSugar", {300, 300}));
    GameObject* b = place("LightningSugar", {500, 300});
    GameObject* bomb = place("BombSugar", {700, 300});
    SceneMail::send(a, "special_link_triggered", Value::list({b, a}));
    EXPECT_TRUE(a->total_mode());
    SceneMail::send(a, "special_link_triggered", Value::list({bomb, a}));
    EXPECT_FALSE(a->total_mode());
    // Puts total mode back on, so that the lone trigger after it can be seen to switch it off.
    SceneMail::send(a, "special_link_triggered", Value::list({b, a}));
    SceneMail::send(a, "special_triggered", Value::list({a}));
    EXPECT_FALSE(a->total_mode());
}

}  // namespace

// ---- two linked specials ----

namespace {

std::vector<engine::Vec2>* blast_points = nullptr;
// Notes where a blast stands and then hands the message to hear(), so that cues() still counts it.
void note_blast(GameObject& self, Message& m) {
    blast_points->push_back({m.x_param["t_pos"]["x"].to_number(), m.x_param["t_pos"]["y"].to_number()});
    hear(self, m);
}

class CombinationTest : public SpecialSugarTest {
protected:
    void SetUp() override {
        SpecialSugarTest::SetUp();
        bind<CombineGenerator>("CombineGenerator");
        // The pair test calls TearDown and SetUp itself on one fixture object, so these lists
        // would otherwise carry over from the case before.
        blasts_.clear();
        reports_.clear();
        blast_points = &blasts_;
        board->set_event_listener("special_remove_start", {&note_blast, nullptr});
    }
    void TearDown() override {
        blast_points = nullptr;
        SpecialSugarTest::TearDown();
    }
    GameObject* special(const char* key, const Vec2& at) {
        GameObject* s = place(key, at);
        // A line is handed out with a random angle, so it is fixed here to make the cases
        // repeatable. The lightning gets red, the colour of the pieces placed around the link's
        // end.
        if (s->get("type") == Value("line")) s->set("line_angle", 0);
        if (s->get("type") == Value("lightning")) s->set("select_color", "red");
        return s;
    }
    int ignited(const char* key) const {
        int n = 0;
        for (const auto& p : board->pieces()) n += p->class_key() == key && p->get("state") == Value("ignite");
        return n;
    }
    std::vector<engine::Vec2> blasts_;
};

}  // namespace

// What a link of two specials leaves, whichever of the two the player linked first: the weaker
// one leaves without a blast, the stronger goes off where the link ended with the other's kind.
TEST_F(CombinationTest, EveryPairGoesOffAsTheStrongerPieceWithTheWeakerOnesKindInBothLinkOrders) {
    struct Case {
        const char* first;
        const char* second;
        const char* made;  // the class of the specials the blast makes, ignited; empty: none
        bool total;        // the whole visible board
    };
    // The class made is that of the weaker piece, and the table ranks them bomb, line, cross,
    // lightning from the weakest up. Bomb with cross gives bombs in either order, because the
    // cross goes off and takes the bomb's kind.
    const std::vector<Case> cases = {
        {"BombSugar", "BombSugar", "BombSugar", false},        {"BombSugar", "LineSugar", "BombSugar", false},
        {"LineSugar", "BombSugar", "BombSugar", false},        {"BombSugar", "CrossSugar", "BombSugar", false},
        {"CrossSugar", "BombSugar", "BombSugar", false},       {"BombSugar", "LightningSugar", "BombSugar", false},
        {"LightningSugar", "BombSugar", "BombSugar", false},   {"LineSugar", "LineSugar", "LineSugar", false},
        {"LineSugar", "CrossSugar", "LineSugar", false},       {"CrossSugar", "LineSugar", "LineSugar", false},
        {"LineSugar", "LightningSugar", "LineSugar", false},   {"LightningSugar", "LineSugar", "LineSugar", false},
        {"CrossSugar", "CrossSugar", "CrossSugar", false},     {"CrossSugar", "LightningSugar", "CrossSugar", false},
        {"LightningSugar", "CrossSugar", "CrossSugar", false}, {"LightningSugar", "LightningSugar", "", true},
    };
    const Vec2 first_at{540 + 130, 700}, end_at{540, 700};
    for (const auto& c : cases) {
        const std::string name = std::string(c.first) + " then " + c.second;
        // Each case gets a fresh board. The first pass tears down what the framework set up, and
        // the framework later tears down the last one.
        TearDown();
        SetUp();
        GameObject* first = special(c.first, first_at);
        GameObject* second = special(c.second, end_at);
        // Two red pieces that every plain area around the end of the link takes.
        std::vector<GameObject*> reds = {normal({540, 700 - 125}), normal({540, 700 + 125})};
        GameObject* far_blue = normal({150, 1300}, "blue");
        GameObject* remover = get("SpecialLinkRemover");
        // The list is in link order, so the second piece marks where the link ended.
        SceneMail::send(remover, "assign_remove_task", Value::list({first, second}));
        run_for(c.total ? 1.5 : 1.0);  // past the wind-up of two lightnings; the new fuses still burn
        EXPECT_FALSE(board->has(first)) << name;
        EXPECT_FALSE(board->has(second)) << name;
        // Stops the test on a mismatch, because the next check reads blasts_[0].
        ASSERT_EQ(blasts_.size(), 1u) << name << ": the weaker piece leaves without a blast";
        EXPECT_EQ(blasts_[0], end_at) << name << ": the blast stands where the link ended";
        for (GameObject* red : reds) EXPECT_FALSE(board->has(red)) << name;
        if (c.total) {
            EXPECT_EQ(cues("total_remove_start"), 1) << name;
            EXPECT_FALSE(board->has(far_blue)) << name;
        } else {
            // The blast took the two red pieces and leaves two specials of the expected class with
            // burning fuses. The blue piece far away shows that the whole board was not cleared.
            EXPECT_EQ(ignited(c.made), 2) << name;
            EXPECT_TRUE(board->has(far_blue)) << name;
        }
        // Long enough for the new fuses to burn out, after which no action may be left holding the
        // round.
        run_for(2.5);
        EXPECT_EQ(board->actions(), 0) << name;
    }
}
