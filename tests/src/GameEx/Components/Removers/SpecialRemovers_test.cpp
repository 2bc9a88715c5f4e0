#include <gtest/gtest.h>

#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Selectors/LinkSelector.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "support/SceneTest.h"
#include "support/StandInSpecial.h"

using engine::Value;
using engine::Vec2;
using testenv::Recorder;

namespace {

using testenv::StandInSpecial;

class SpecialRemoverTest : public testenv::SceneTest {
protected:
    // What the pieces were told holds lists of the pieces themselves.
    void TearDown() override {
        // The records are emptied before made_ lets go: a piece whose record led back to itself
        // could otherwise stay alive.
        for (auto& s : made_) s->told.clear();
        made_.clear();
        SceneTest::TearDown();
    }
    StandInSpecial* special(const std::string& kind, const Vec2& at) {
        auto s = engine::make<StandInSpecial>(kind);
        made_.push_back(s);
        // The position is set before add_sugar, so the scene takes the piece in at its final
        // place.
        s->set_position(at);
        SceneMail::send(scene.get(), "add_sugar", s.get(), Message::N_TUNNEL);
        return s.get();
    }
    std::vector<engine::Ptr<StandInSpecial>> made_;
    // Finds the first entry of that name; a later one with another parameter goes unseen. param is
    // written only when the result is true.
    static bool was_told(const StandInSpecial* s, const std::string& name, Value* param = nullptr) {
        for (const auto& [n, p] : s->told)
            if (n == name) {
                if (param) *param = p;
                return true;
            }
        return false;
    }
};

TEST_F(SpecialRemoverTest, ATappedSpecialGoesOffAtOnceAsAnItemRound) {
    Recorder& seen = watch({"special_touch_start", "link_remove_start", "special_link_start"});
    StandInSpecial* bomb = special("bomb", {500, 500});
    down(bomb->position());
    EXPECT_TRUE(was_told(bomb, "special_triggered"));
    up(bomb->position());
    EXPECT_TRUE(was_told(bomb, "start_remove"));
    // Exactly one entry: a tapped special starts neither a link removal nor a combine.
    EXPECT_EQ(seen.names(), (std::vector<std::string>{"special_touch_start"}));
}

TEST_F(SpecialRemoverTest, TwoLinkedSpecialsCombineAsTheTableSays) {
    struct Case {
        const char* first;
        const char* second;
        const char* goes_off;  // the kind of the piece that receives "combine"
        const char* word;
    };
    // The ten unordered pairs of four kinds, ranked bomb, line, ten, lightning from weak to
    // strong. The stronger piece goes off and the word is the kind of the weaker: for bomb and
    // ten, the ten receives combine with the word bomb.
    const std::vector<Case> table = {
        {"bomb", "bomb", "bomb", "bomb"},           {"bomb", "line", "line", "bomb"},
        {"bomb", "ten", "ten", "bomb"},             {"bomb", "lightning", "lightning", "bomb"},
        {"line", "line", "line", "line"},           {"line", "ten", "ten", "line"},
        {"line", "lightning", "lightning", "line"}, {"ten", "ten", "ten", "ten"},
        {"ten", "lightning", "lightning", "ten"},   {"lightning", "lightning", "lightning", "lightning"},
    };
    Recorder& seen = watch({"special_link_start"});
    for (const Case& c : table) {
        // Linking each pair in both orders shows that strength, and not link order, decides
        // between different kinds.
        for (bool swapped : {false, true}) {
            const char* first = swapped ? c.second : c.first;
            const char* second = swapped ? c.first : c.second;
            const std::string what = std::string(first) + " then " + second;
            const Vec2 end(620, 500);
            StandInSpecial* a = special(first, {500, 500});
            StandInSpecial* b = special(second, end);
            drag({a->position(), b->position()});
            up(b->position());
            // Of the same kind, the second-linked goes off; else the stronger one.
            StandInSpecial* off = std::string(first) == second ? b : (std::string(first) == c.goes_off ? a : b);
            StandInSpecial* gone = off == a ? b : a;
            Value word;
            ASSERT_TRUE(was_told(off, "combine", &word)) << what;
            EXPECT_EQ(word, Value(c.word)) << what;
            EXPECT_FALSE(was_told(gone, "combine")) << what;
            EXPECT_FALSE(scene->is_registered(gone)) << what << ": the weaker piece leaves at once";
            // When the first-linked piece is the stronger one, as with lightning then bomb, it has
            // to move from 500 to 620.
            EXPECT_EQ(off->position().x, end.x) << what << ": the effect centres where the link ended";
            EXPECT_EQ(seen.count("special_link_start"), 1) << what;
            // The piece that went off is removed and its effect ended before the next pass,
            // because all twenty links use the same two places.
            SceneMail::send(scene.get(), "remove_sugar", off, Message::N_TUNNEL);
            off->end_effect();
            seen.entries.clear();
        }
    }
}

TEST_F(SpecialRemoverTest, ThePairPreviewPutsTheStrongerPieceLastAndCentresOnTheSecond) {
    StandInSpecial* flash = special("lightning", {500, 500});
    StandInSpecial* bomb = special("bomb", {620, 500});
    drag({flash->position(), bomb->position()});
    Value pair;
    ASSERT_TRUE(was_told(bomb, "special_link_triggered", &pair));
    EXPECT_EQ(pair["type"], Value("special_link_sort"));
    // The list counts from 1. The bomb comes first although it was linked second, while
    // c_position_getter names it because the centre follows link order and not strength.
    EXPECT_EQ(pair[1].as<GameObject>(), bomb);
    EXPECT_EQ(pair[2].as<GameObject>(), flash);
    EXPECT_EQ(pair["c_position_getter"].as<GameObject>(), bomb);
    cancel();
}

// Highlights as the pieces' visuals receive them.
class Lit : public GameObject {
public:
    Lit() {
        set_event_listener("highlight_on", {handler_of<&Lit::on>(), nullptr});
        set_event_listener("highlight_off", {handler_of<&Lit::off>(), nullptr});
    }
    // Counts, not flags, so that a highlight sent twice is noticed.
    int ons = 0, offs = 0;

private:
    void on(Message&) { ++ons; }
    void off(Message&) { ++offs; }
};

TEST_F(SpecialRemoverTest, TheSpecialPreviewLightsTheAreaOnceAndFollowsThePairAndItsBacktrack) {
    auto near = engine::make<Lit>();
    auto far = engine::make<Lit>();
    StandInSpecial* bomb = special("bomb", {500, 500});
    StandInSpecial* cross = special("ten", {620, 500});
    // Each special answers with one target of its own, so the counts tell whose area is lit.
    bomb->targets = {near.get()};
    cross->targets = {far.get()};
    down(bomb->position());
    EXPECT_EQ(near->ons, 1);
    SceneMail::send(link_part("special_indicator"), "special_triggered",
                    [&] { Value l = Value::list({bomb}); l.set("type", "special"); return l; }());
    EXPECT_EQ(near->ons, 1) << "the same preview again changes nothing";
    move(cross->position());
    // The single special's area goes dark when the pair's area lights up, so the two never overlap
    // after the move.
    EXPECT_EQ(near->offs, 1);
    EXPECT_EQ(far->ons, 1) << "the stronger piece's area";
    EXPECT_EQ(cross->asked_at.back()["x"], Value(620)) << "around the second-linked piece";
    move(bomb->position());
    EXPECT_EQ(far->offs, 1);
    EXPECT_EQ(near->ons, 2) << "back to the single special's own area";
    cancel();
    EXPECT_EQ(near->offs, 2) << "no highlight outlives the link";
}

TEST_F(SpecialRemoverTest, ACombineReplacesAtMostItsNumberOfCandidatesAndLightsThem) {
    testenv::ScopedClass bombs("BombSugar", [] { return engine::Ptr<GameObject>(engine::make<StandInSpecial>("bomb")); });
    Recorder& added = watch({"add_sugar"});
    auto specials_made = [&] {
        int n = 0;
        for (const auto& a : added.entries) n += dynamic_cast<StandInSpecial*>(a.param.as<GameObject>()) != nullptr;
        return n;
    };
    auto owner = engine::make<GameObject>();
    GameObject* generator = get("CombineGenerator");
    owner->add_component(generator, "generator");
    auto pieces = row("red", {200, 300}, 5);
    Value list = Value::table();
    for (GameObject* p : pieces) list.push(Value(p));
    generator->set("candidate_list", list);
    // The generator starts out disabled, so these five requests pass without effect.
    for (GameObject* p : pieces) SceneMail::send(generator, "generate", p);
    EXPECT_EQ(specials_made(), 0) << "nothing while the generator is off";
    generator->set("enable", true);
    for (GameObject* p : pieces) SceneMail::send(generator, "generate", p);
    // Five candidates but two replacements: the generator's own number is the limit here.
    ASSERT_EQ(specials_made(), 2);
    for (const auto& a : added.entries)
        if (auto* made = dynamic_cast<StandInSpecial*>(a.param.as<GameObject>())) {
            // Held by the fixture so that TearDown empties the records of these pieces too.
            made_.emplace_back(made);
            ASSERT_EQ(made->told.size(), 1u);
            EXPECT_EQ(made->told[0].first, "ignite") << "a new special starts its fuse at once";
        }
    generator->set("candidate_list", Value::list({pieces[0]}));
    SceneMail::send(generator, "generate", pieces[0]);
    // The total goes from 2 to 3: a new list starts a new count, limited here by its length of
    // one.
    EXPECT_EQ(specials_made(), 3) << "one candidate, one replacement";
    generator->set("candidate_list", Value::table());
    SceneMail::send(generator, "generate", pieces[1]);
    EXPECT_EQ(specials_made(), 3);
}

// The combine generator draws from a generator of its own: making one leaves the level's draws
// where a level without it would have them.
TEST_F(SpecialRemoverTest, ACombineGeneratorLeavesTheLevelsDrawsAlone) {
    auto level = RandomGenerator::create();
    level->seed(7);
    // The level's generator is put where the component could reach it. If making the component
    // drew from it even once, the two sequences would be shifted against each other from the first
    // comparison on.
    GameGlobals::get().RandomGenerator = level;
    auto twin = RandomGenerator::create();
    twin->seed(7);
    get("CombineGenerator");
    for (int i = 0; i < 5; ++i) EXPECT_EQ(level->rand(0, 1000000), twin->rand(0, 1000000)) << i;
}

}  // namespace
