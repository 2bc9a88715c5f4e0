#include <gtest/gtest.h>

#include "GameEx/Components/SceneMail.h"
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
    std::vector<engine::Ptr<StandInSpecial>> made_;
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
