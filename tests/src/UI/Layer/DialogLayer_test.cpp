#include "UI/Layer/DialogLayer.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "GameEx/Foundations/Utils/SafeRequire.h"
#include "UI/Widget/Dialog.h"
#include "core/DialogManager.h"
#include "core/Mission_Data.h"
#include "engine/base/Json.h"
#include "engine/events/EventRouter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "support/UiTest.h"

using engine::Value;

namespace {

class DialogLayerTest : public testenv::UiTest {
protected:
    engine::Ptr<DialogLayer> play(const Value& lines, int* finished = nullptr) {
        auto player = DialogLayer::create();
        player->init_with_config(lines);
        if (finished) player->set_finish_callback([finished] { ++*finished; });
        player->start();
        scene->add_child(player.get(), DialogManager::kZOrder);
        step_frames(25);  // past the first line's 0.35 s
        return player;
    }
    static Value line(int id, int life, const char* role = "DIALOG_ROLE_TAMO") {
        Value l = Value::record({{"id", id}, {"text", "你好"}, {"side", "LEFT"}, {"position", Value::record({{"x", 80}, {"y", 900}})},
                                 {"animation", "SHAKE"}, {"life_span", life}, {"font_size", 36}, {"max_width", 500}});
        if (role) l.set("role", role);
        return l;
    }
    static std::set<int> ids(const DialogLayer& p) {
        std::set<int> out;
        for (const auto& [id, bubble] : p.alive()) out.insert(id);
        return out;
    }
};

TEST_F(DialogLayerTest, LifeSpansDecideWhichBubblesStayBesideTheNextLine) {
    auto player = play(Value::list({line(1, 3), line(2, 1), line(1, 2)}));
    Dialog* first = player->alive().at(1);
    player->tap();
    EXPECT_EQ(ids(*player), (std::set<int>{1, 2}));
    player->tap();
    EXPECT_EQ(ids(*player), (std::set<int>{1}));
    EXPECT_EQ(player->alive().at(1), first) << "re-texted in place, not opened again";

    auto second = play(Value::list({line(1, 2), line(2, 1), line(1, 2)}));
    Dialog* old = second->alive().at(1);
    second->tap();
    second->tap();
    EXPECT_NE(second->alive().at(1), old) << "bubble 1 had left: a new one opens";
}

TEST_F(DialogLayerTest, TheTapAfterTheLastLineClosesOnceAndNothingBeneathIsTouched) {
    add_ground();
    // Whatever life the last line has left, the close does not wait for it.
    for (const int life : {1, 2, 10}) {
        int finished = 0;
        auto player = play(Value::list({line(1, 3), line(2, life)}), &finished);
        tap(engine::Vec2{540, 960});
        EXPECT_FALSE(player->closing()) << life;
        tap(engine::Vec2{540, 960});
        EXPECT_TRUE(player->closing()) << life;
        tap(engine::Vec2{540, 960});
        step_frames(30);
        EXPECT_EQ(finished, 1) << life;
        EXPECT_EQ(player->parent(), nullptr) << life;
    }
    EXPECT_EQ(ground_touches, 0);
}

TEST_F(DialogLayerTest, ABubbleThatOnceTookDirectLeaveVanishesAtOnce) {
    Value first = line(1, 2);
    first.set("animation", Value::list({"DIRECT_LEAVE"}));
    Value again = line(1, 1);
    auto player = play(Value::list({first, again, line(2, 1)}));
    player->tap();
    Dialog* bubble = player->alive().at(1);
    EXPECT_TRUE(bubble->leaves_at_once());
    engine::Ptr<Dialog> keep(bubble);
    player->tap();
    EXPECT_EQ(keep->parent(), nullptr);
}

// Counts what a script shows when played through: lines, bubbles opened, the most alive after any
// line, speakers in order of their first line, voiced lines and lines without a portrait.
struct Shown {
    int lines = 0, opened = 0, most = 0, voiced = 0, bare = 0;
    std::vector<std::string> speakers;
};

TEST_F(DialogLayerTest, EveryScriptShowsWhatItsTriggerPromises) {
    struct Row { const char* script; int lines, opened, most; const char* speakers; int voiced, bare; };
    const Row rows[] = {
        {"level_1_finish", 6, 2, 2, "TAMO", 3, 1}, {"level_6_start", 5, 2, 2, "B06 B01", 0, 0},
        {"level_6_finish", 3, 2, 2, "TAMO", 1, 1}, {"level_10_start", 3, 2, 2, "B01 B06", 0, 0},
        {"level_13_finish", 5, 4, 2, "TAMO LUNET", 2, 0}, {"level_20_finish", 5, 2, 2, "TAMO LUNET", 2, 0},
        {"level_21_start", 7, 3, 3, "TAMO TOVIK LUNET", 1, 0}, {"level_25_start", 4, 2, 2, "B06 B02", 0, 0},
        {"level_31_start", 5, 4, 4, "LUNET TAMO TOVIK QUIB", 1, 0}, {"level_35_start", 4, 4, 4, "LUNET QUIB TAMO TOVIK", 1, 0},
        {"level_40_start", 8, 5, 3, "TAMO QUIB TOVIK", 1, 1}, {"level_40_finish", 4, 3, 3, "TAMO LUNET QUIB", 2, 0},
        {"level_41_start", 3, 2, 2, "LUNET TAMO", 1, 0}, {"level_45_start", 4, 2, 2, "B03 B06", 0, 0},
        {"level_46_start", 5, 5, 3, "TAMO RIVEL QUIB", 2, 0}, {"level_55_start", 4, 3, 2, "TAMO RIVEL", 1, 1},
        {"level_60_finish", 6, 4, 4, "TOVIK LUNET RIVEL QUIB", 0, 0}, {"level_61_start", 6, 2, 2, "B04 B06", 0, 0},
        {"level_65_start", 7, 4, 3, "TAMO QUIB TOVIK RIVEL", 2, 0}, {"level_70_start", 5, 4, 3, "TAMO LUNET TOVIK RIVEL", 2, 0},
        {"level_75_start", 6, 2, 2, "RIVEL TAMO", 3, 0}, {"level_75_finish", 5, 3, 3, "B04 TAMO RIVEL", 1, 0},
        {"level_80_finish", 7, 6, 5, "QUIB TOVIK LUNET TAMO RIVEL", 3, 0}, {"level_81_start", 7, 3, 2, "B06 B05", 0, 1},
        {"level_83_start", 5, 4, 3, "TOVIK TAMO RIVEL", 2, 0}, {"level_85_start", 5, 3, 3, "TAMO LUNET B05", 3, 0},
        {"level_90_start", 5, 4, 3, "B05 LUNET TAMO", 1, 1}, {"level_100_start", 6, 5, 3, "QUIB TAMO B05 RIVEL", 2, 1},
        {"level_95_finish", 5, 3, 3, "TAMO B05", 2, 1}, {"level_100_finish", 9, 5, 4, "RIVEL TOVIK QUIB TAMO", 2, 1},
        {"level_101_start", 5, 2, 2, "TAMO RIVEL", 2, 0}, {"level_105_start", 2, 2, 2, "B06 B07", 0, 0},
        {"level_120_start", 4, 3, 3, "B07 LUNET TAMO", 1, 0}, {"level_130_finish", 6, 6, 3, "QUIB TOVIK RIVEL TAMO LUNET", 1, 1},
        {"level_131_start", 6, 3, 3, "RIVEL LUNET TAMO", 1, 0}, {"level_135_start", 4, 2, 2, "B06 B08", 0, 0},
        {"level_150_start", 7, 5, 4, "B08 TOVIK TAMO LUNET", 1, 1}, {"level_160_finish", 6, 6, 4, "QUIB LUNET TOVIK RIVEL TAMO", 1, 1},
    };
    const Value triggers = DialogManager::get_instance().triggers();
    ASSERT_EQ(triggers.len(), static_cast<int64_t>(std::size(rows)));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& r = rows[i];
        const Value trigger = triggers[static_cast<int>(i + 1)];
        ASSERT_EQ(trigger["config_file"].to_string(), r.script);
        const Value script = DialogManager::script_of(trigger);
        Shown s;
        auto player = play(script);
        // Held, so that a bubble made later cannot take a gone one's address and pass for it.
        std::map<Dialog*, engine::Ptr<Dialog>> seen;
        auto look = [&] {
            const Value l = script[player->current_line()];
            ++s.lines;
            s.voiced += l["voice"].is_string();
            s.bare += !l["role"].is_string();
            const std::string role = l["role"].to_string();
            const std::string who = role.rfind("DIALOG_BOSS_", 0) == 0 ? "B" + role.substr(12)
                                    : role.size() > 12                 ? role.substr(12)
                                                                       : "";
            if (!role.empty() && std::find(s.speakers.begin(), s.speakers.end(), who) == s.speakers.end()) s.speakers.push_back(who);
            for (const auto& [id, bubble] : player->alive()) seen.emplace(bubble, bubble);
            s.most = std::max<int>(s.most, static_cast<int>(player->alive().size()));
            EXPECT_GE(l["text"].to_string().size(), 6u) << r.script;
            EXPECT_LE(l["text"].to_string().size(), 121u) << r.script;
        };
        look();
        while (player->current_line() < script.len()) {
            player->tap();
            look();
        }
        s.opened = static_cast<int>(seen.size());
        std::string speakers;
        for (const std::string& who : s.speakers) speakers += (speakers.empty() ? "" : " ") + who;
        EXPECT_EQ(s.lines, r.lines) << r.script;
        EXPECT_EQ(s.opened, r.opened) << r.script;
        EXPECT_EQ(s.most, r.most) << r.script;
        EXPECT_EQ(speakers, r.speakers) << r.script;
        EXPECT_EQ(s.voiced, r.voiced) << r.script;
        EXPECT_EQ(s.bare, r.bare) << r.script;
        player->remove_from_parent();
    }
}

// A story line that names a place of the world map (by the first two characters of its name,
// "森林" of "森林秘境") names the section its level stands in; the end of a section may look
// ahead to the next one.
TEST_F(DialogLayerTest, AStoryNamesThePlaceItsLevelStandsIn) {
    const engine::LayoutReader::Layout map = engine::LayoutReader::load("section_map.csb");
    std::vector<std::string> places;  // by section, from 1
    for (int section = 1; section <= 7; ++section) {
        const std::string n = std::to_string(section);
        const engine::Node* panel = map.root->find_descendant("panel_" + n);
        ASSERT_NE(panel, nullptr) << section;
        const auto* name = dynamic_cast<const engine::Text*>(panel->find_descendant("text_name"));
        ASSERT_NE(name, nullptr) << section;
        places.push_back(name->string().substr(0, 6));  // two characters of three bytes each
    }
    const Value triggers = DialogManager::get_instance().triggers();
    int named = 0;
    for (int64_t i = 1; i <= triggers.len(); ++i) {
        const Value condition = triggers[static_cast<int>(i)]["toggle_condition"];
        const int level = condition["constraint"].to_int();
        const bool finish = condition["type"].to_string() == "LEVEL_FINISH";
        const int section = Mission_Data::getInstance().get_mission_info_by_level(level)["mission_section"].to_int();
        const Value script = DialogManager::script_of(triggers[static_cast<int>(i)]);
        for (int64_t l = 1; l <= script.len(); ++l) {
            const std::string text = script[static_cast<int>(l)]["text"].to_string();
            for (std::size_t s = 0; s < places.size(); ++s) {
                if (text.find(places[s]) == std::string::npos) continue;
                ++named;
                const int at = static_cast<int>(s) + 1;
                EXPECT_TRUE(at == section || (finish && at == section + 1))
                    << "level " << level << " of section " << section << ": \"" << text << "\" names section " << at;
            }
        }
    }
    EXPECT_GT(named, 0);
}

// The shipped scripts as the player shows them: which bubble a line lands in, where it stands,
// and which bubbles vanish at once.
TEST_F(DialogLayerTest, TheStoryScriptsPlaceAndKeepTheirBubbles) {
    using Held = engine::Ptr<Dialog>;
    auto script = [](const char* name) { return SAFE_REQUIRE(std::string(DialogManager::kScriptFolder) + name); };
    auto at = [](const DialogLayer& p, int id) { return Held(p.alive().count(id) ? p.alive().at(id) : nullptr); };

    // A re-texted bubble stays where and on the side its first line put it, whatever the line says.
    struct Retext { const char* script; int id, opened_by, retexted_by; };
    for (const Retext& r : {Retext{"level_10_start", 2, 2, 3}, Retext{"level_100_finish", 1, 1, 7}}) {
        const Value lines = script(r.script);
        auto player = play(lines);
        while (player->current_line() < r.opened_by) player->tap();
        const Held bubble = at(*player, r.id);
        ASSERT_TRUE(bubble) << r.script;
        const engine::Vec2 place = bubble->position();
        const std::string side = bubble->side();
        while (player->current_line() < r.retexted_by) player->tap();
        EXPECT_EQ(at(*player, r.id), bubble) << r.script << ": line " << r.retexted_by << " re-texts the bubble";
        EXPECT_NE(lines[r.retexted_by]["position"], lines[r.opened_by]["position"]) << r.script;
        EXPECT_EQ(bubble->position(), place) << r.script;
        EXPECT_EQ(bubble->side(), side) << r.script;
        player->remove_from_parent();
    }

    // The candies thank the player from the right, without a portrait.
    auto thanks = play(script("level_6_finish"));
    thanks->tap();
    const Held candies = at(*thanks, 2);
    ASSERT_TRUE(candies);
    EXPECT_EQ(candies->side(), "RIGHT");
    EXPECT_FALSE(candies->portrait()->visible());
    EXPECT_TRUE(at(*thanks, 1)->portrait()->visible());
    thanks->remove_from_parent();

    // The last line of level 80's finish stands with four other bubbles.
    const Value party = script("level_80_finish");
    auto all = play(party);
    while (all->current_line() < party.len()) all->tap();
    EXPECT_EQ(all->alive().size(), 5u);
    all->remove_from_parent();

    // Level 1's finish closes with both its bubbles gone at once.
    const Value first = script("level_1_finish");
    auto one = play(first);
    while (one->current_line() < first.len()) one->tap();
    ASSERT_EQ(one->alive().size(), 2u);
    const Held a = at(*one, 1), b = at(*one, 2);
    one->tap();
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent(), nullptr);
    one->remove_from_parent();

    // Level 13's finish: bubble 2 vanishes at the third tap and bubble 1 at the fourth; new
    // bubbles of those ids open in their places and leave with their animation at the close.
    auto ice = play(script("level_13_finish"));
    ice->tap();
    ice->tap();
    const Held old1 = at(*ice, 1), old2 = at(*ice, 2);
    ice->tap();
    EXPECT_EQ(old2->parent(), nullptr);
    EXPECT_NE(at(*ice, 2), old2);
    EXPECT_EQ(at(*ice, 2)->position(), old2->position());
    ice->tap();
    EXPECT_EQ(old1->parent(), nullptr);
    EXPECT_NE(at(*ice, 1), old1);
    EXPECT_EQ(at(*ice, 1)->position(), old1->position());
    const Held new1 = at(*ice, 1), new2 = at(*ice, 2);
    ice->tap();
    EXPECT_NE(new1->parent(), nullptr);
    EXPECT_NE(new2->parent(), nullptr);
    ice->remove_from_parent();

    // Across the scripts, fifteen bubbles vanish at once when they leave; every other leaves with
    // its animation.
    int at_once = 0;
    for (const Value& trigger : DialogManager::get_instance().triggers().as_table().sequence()) {
        const Value lines = DialogManager::script_of(trigger);
        auto player = play(lines);
        std::map<Dialog*, Held> seen;
        for (;;) {
            for (const auto& [id, bubble] : player->alive()) seen.emplace(bubble, bubble);
            if (player->current_line() >= lines.len()) break;
            player->tap();
        }
        for (const auto& [raw, bubble] : seen) at_once += bubble->leaves_at_once();
        player->remove_from_parent();
    }
    EXPECT_EQ(at_once, 15);
}

class DialogManagerTest : public DialogLayerTest {
protected:
    void SetUp() override {
        DialogLayerTest::SetUp();
        // The manager outlives the director an earlier test reset: it listens in this one.
        DialogManager::get_instance().start();
        DialogManager::get_instance().clear_progress();
    }
    // What played stays in the manager past this test's device: a later test starts unplayed.
    void TearDown() override {
        DialogManager::get_instance().clear_progress();
        DialogLayerTest::TearDown();
    }
    // The map's side of a moment: show true, a continuation that counts.
    Value moment(int level) {
        return Value::record({{"constraint", level}, {"show", true}, {"func", Value(engine::ValueFunction([this](const engine::Args&) {
                                                                       ++continued;
                                                                       return Value();
                                                                   }))}});
    }
    engine::Node* player() const { return scene->child_by_name("DialogLayer"); }
    int continued = 0;
};

TEST_F(DialogManagerTest, AMomentPlaysItsDialogOnceAndSavesItBeforeItPlays) {
    Value first = moment(6);
    engine::Director::instance().event_dispatcher().dispatch_custom(DialogManager::kStartEvent, first);
    EXPECT_FALSE(first["show"].truthy());
    ASSERT_NE(player(), nullptr);
    SAFE_REQUIRE_DROP(DialogManager::kProgressFile);
    const Value saved = SAFE_REQUIRE(DialogManager::kProgressFile);
    EXPECT_EQ(saved.len(), DialogManager::get_instance().triggers().len());
    EXPECT_EQ(saved[1], Value(false));
    EXPECT_EQ(saved[2], Value(true));
    step_frames(25);
    for (int i = 0; i < 12 && player(); ++i) {
        tap(engine::Vec2{540, 960});
        step_frames(5);
    }
    step_frames(30);
    EXPECT_EQ(player(), nullptr);
    EXPECT_EQ(continued, 1);
    Value again = moment(6);
    engine::Director::instance().event_dispatcher().dispatch_custom(DialogManager::kStartEvent, again);
    EXPECT_TRUE(again["show"].truthy());
    Value none = moment(0);
    engine::Director::instance().event_dispatcher().dispatch_custom(DialogManager::kFinishEvent, none);
    EXPECT_TRUE(none["show"].truthy());
}


// A damaged trigger list (a number, or rows that are no records) plays nothing it cannot read
// and keeps every readable trigger at its own index, where its progress is saved.
TEST(DialogManagerTriggers, ADamagedTriggerListKeepsWhatItCanReadInPlace) {
    const Value trigger = Value::record(
        {{"toggle_condition", Value::record({{"type", "LEVEL_START"}, {"constraint", 6}})}, {"config_file", "level_6_start"}});
    struct Case {
        const char* what;
        Value list;
        int64_t triggers;
    };
    const Case cases[] = {
        {"a number", Value(5), 0},
        {"a text", Value("x"), 0},
        {"rows that are no records", Value::list({Value(5), Value("x"), trigger, Value::list({1})}), 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Value triggers = DialogManager::triggers_of(c.list);
        ASSERT_EQ(triggers.len(), c.triggers);
        for (int64_t i = 1; i <= triggers.len(); ++i) EXPECT_TRUE(triggers[i].is_table());
    }
    const Value read = DialogManager::triggers_of(cases[2].list);
    EXPECT_EQ(read[3].path({"toggle_condition", "constraint"}), Value(6));
    EXPECT_TRUE(read[1].as_table().empty());
    read[3].set("finished", true);
    EXPECT_TRUE(trigger["finished"].is_nil());  // a copy: the module's own rows stay unplayed
}

}  // namespace
