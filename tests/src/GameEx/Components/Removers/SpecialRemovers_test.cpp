#include <gtest/gtest.h>

#include "GameEx/Components/SceneMail.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/MessagePool.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "support/SceneTest.h"

using engine::Value;
using engine::Vec2;
using testenv::Recorder;

namespace {

// A special piece as the link sees it: a circle body, the kind word as "color" and "type", the
// states "normal" and "select", and a note of what it was told.
class StandInSpecial : public GameObject {
public:
    explicit StandInSpecial(const std::string& kind) {
        add_component(ObjectFactory::get_instance().get("CircleCollider"), "collider");
        get_category().add("special");
        get_category().add(kind);
        for (const char* name : {"start_remove", "combine", "special_triggered", "special_link_triggered"})
            set_event_listener(name, {handler_of<&StandInSpecial::note>(), nullptr});
        set_event_listener("select", {handler_of<&StandInSpecial::on_select>(), nullptr});
        set_event_listener("unselect", {handler_of<&StandInSpecial::on_unselect>(), nullptr});
        register_properties_with_config(
            {{"color", kind}, {"type", kind}, {"state", "normal"}, {"radius", 60}, {"dynamic", false}});
    }
    std::vector<std::pair<std::string, Value>> told;
    // The combined effect ends: the round it held goes on.
    void end_effect() {
        if (holding_) GameGlobals::get().Scene->send_message(MessagePool::get_free_ex("finish_action"));
        holding_ = false;
    }

private:
    // A combined special holds the round while its effect runs.
    void note(Message& m) {
        told.emplace_back(m.s_name, m.x_param);
        if (m.s_name != "combine" || holding_) return;
        holding_ = true;
        GameGlobals::get().Scene->send_message(MessagePool::get_free_ex("start_action"));
    }
    bool holding_ = false;
    void on_select(Message&) { set("state", "select"); }
    void on_unselect(Message&) { set("state", "normal"); }
};

class SpecialRemoverTest : public testenv::SceneTest {
protected:
    // What a stand-in was told may hold the stand-in itself: let go of it before the scene goes.
    void TearDown() override {
        for (auto& s : made_) s->told.clear();
        made_.clear();
        SceneTest::TearDown();
    }
    StandInSpecial* special(const std::string& kind, const Vec2& at) {
        auto s = engine::make<StandInSpecial>(kind);
        made_.push_back(s);
        s->set_position(at);
        SceneMail::send(scene.get(), "add_sugar", s.get(), Message::N_TUNNEL);
        return s.get();
    }
    static bool was_told(const StandInSpecial* s, const std::string& name, Value* param = nullptr) {
        for (const auto& [n, p] : s->told)
            if (n == name) {
                if (param) *param = p;
                return true;
            }
        return false;
    }

    std::vector<engine::Ptr<StandInSpecial>> made_;
};

TEST_F(SpecialRemoverTest, ATappedSpecialGoesOffAtOnceAsAnItemRound) {
    Recorder& seen = watch({"special_touch_start", "link_remove_start", "special_link_start"});
    StandInSpecial* bomb = special("bomb", {500, 500});
    down(bomb->position());
    EXPECT_TRUE(was_told(bomb, "special_triggered"));
    up(bomb->position());
    EXPECT_TRUE(was_told(bomb, "start_remove"));
    EXPECT_EQ(seen.names(), (std::vector<std::string>{"special_touch_start"}));
}

TEST_F(SpecialRemoverTest, TwoLinkedSpecialsCombineAsTheTableSays) {
    struct Case {
        const char* first;
        const char* second;
        const char* goes_off;  // the kind of the piece that receives "combine"
        const char* word;
    };
    const std::vector<Case> table = {
        {"bomb", "bomb", "bomb", "bomb"},           {"bomb", "line", "line", "bomb"},
        {"bomb", "ten", "ten", "bomb"},             {"bomb", "lightning", "lightning", "bomb"},
        {"line", "line", "line", "line"},           {"line", "ten", "ten", "line"},
        {"line", "lightning", "lightning", "line"}, {"ten", "ten", "ten", "ten"},
        {"ten", "lightning", "lightning", "ten"},   {"lightning", "lightning", "lightning", "lightning"},
    };
    Recorder& seen = watch({"special_link_start"});
    for (const Case& c : table) {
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
            EXPECT_EQ(off->position().x, end.x) << what << ": the effect centres where the link ended";
            EXPECT_EQ(seen.count("special_link_start"), 1) << what;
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
    EXPECT_EQ(pair[1].as<GameObject>(), bomb);
    EXPECT_EQ(pair[2].as<GameObject>(), flash);
    EXPECT_EQ(pair["c_position_getter"].as<GameObject>(), bomb);
    cancel();
}

}  // namespace
