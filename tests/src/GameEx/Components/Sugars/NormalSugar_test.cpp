#include "GameEx/Components/Sugars/NormalSugar.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "GameEx/Components/Colliders/Collider.h"
#include "GameEx/Components/Colliders/PhysicsValues.h"
#include "GameEx/Foundations/ConfigManager.h"
#include "GameEx/Foundations/MessagePool.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "support/BoardTest.h"

using engine::Value;
using Log = std::vector<std::string>;

namespace {

// Each colour doubles as a category tag. "random" is not among them, so a piece whose colour is
// not drawn yet shows an empty set in color_tags.
const char* const kColors[] = {"red", "green", "blue", "yellow", "pink", "white"};

// Stands in for the piece's visual: keeps "color" and "radius" as the real one does and notes the
// piece's messages, marking those that arrive once the piece is off the board.
class RecordingVisual : public GameObject {
public:
    // Static because the visuals are made along with their pieces, where a test has no chance to
    // hand them its log. While it is null, messages are dropped.
    static inline Log* log = nullptr;
    RecordingVisual() {
        ListenerConfig rows;
        for (const char* name : {"selected", "unselected", "remove_started", "remove_finished", "reset"})
            rows.push_back({name, {handler_of<&RecordingVisual::note>(), nullptr}});
        register_listeners_with_config(rows);
        register_properties_with_config({{"radius", 1}, {"color", "red"}});
    }
    void note(Message& m) {
        // A piece without a parent is off the board. The suffix thus records whether a message
        // came before or after the piece left, which the order of names alone could not show. A
        // visual with no owner yet gets no suffix.
        if (log) log->push_back(m.s_name + (owner() && !owner()->parent() ? " off the board" : ""));
    }
};

// Stands in for the fence: attaches itself to its host on "append_to" and absorbs the first hit.
class StandInFence : public GameObject {
public:
    StandInFence() {
        register_listeners_with_config({{"append_to", {handler_of<&StandInFence::on_append_to>(), nullptr}},
                                        {"start_remove", {handler_of<&StandInFence::on_hit>(), nullptr}}});
    }
    // The message carries the host as its parameter, and the fence adds itself to it under the
    // name the piece looks for. The tag and the component are set together here and cleared
    // together in on_hit.
    void on_append_to(Message& m) {
        auto* host = m.x_param.as<GameObject>();
        host->add_component(this, "fence");
        host->get_category().add("fenced");
    }
    void on_hit(Message& m) {
        // Marking the message as handled is what spares the piece: its own reaction to
        // "start_remove" does not follow, and it stays in its state.
        m.n_handled = true;
        // Both steps reach the host through owner(), so the one that detaches the fence comes
        // last.
        owner()->get_category().remove("fenced");
        owner()->remove_component("fence");
    }
};

class NormalSugarTest : public testenv::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        bind<RecordingVisual>("NormalSugarVisual");
        bind<StandInFence>("FenceSugar");
        RecordingVisual::log = &log;
    }
    void TearDown() override {
        // The log is a member of the fixture and dies with it, while the static pointer lives on,
        // so the pointer has to be cleared after each test.
        RecordingVisual::log = nullptr;
        BoardTest::TearDown();
    }
    GameObject* piece(const char* color = "red") {
        GameObject* p = get("NormalSugar");
        p->set("color", color);
        return p;
    }
    // Puts the piece on the board, which the removal tests need: the report goes to the board, and
    // leaving it is part of what they check. piece() alone leaves it outside, where a random
    // colour is still undrawn.
    GameObject* on_board(const char* color = "red") {
        GameObject* p = piece(color);
        board->add(p, {540, 700});
        return p;
    }
    static void send(GameObject& p, const char* name, int transmit = Message::N_DIRECT) {
        p.send_message(MessagePool::get_free_ex(name, "", transmit));
    }
    static std::set<std::string> color_tags(GameObject& p) {
        std::set<std::string> tags;
        for (const char* c : kColors)
            if (p.get_category().has(c)) tags.insert(c);
        return tags;
    }
    int removals_reported() const { return static_cast<int>(board->received("remove_sugar").size()); }

    Log log;
};

}  // namespace

TEST_F(NormalSugarTest, StateEventsMoveThePieceAndItsVisualOnlyAlongTheTransitions) {
    struct Case {
        std::vector<const char*> before;  // events that bring the piece to its starting state
        const char* event;
        const char* state;
        Log visual;
    };
    // Each row gives the starting events, the event under test, the state after it and what the
    // visual hears. A refused event leaves the visual silent: a selected piece ignores "lock", and
    // a removed one ignores everything tried here. Removing a selected piece first unselects it,
    // then finishes, then starts the effect off the board.
    const std::vector<Case> cases = {
        {{}, "lock", "lock", {}},
        {{}, "select", "select", {"selected"}},
        {{"lock"}, "select", "select", {"selected"}},
        {{"select"}, "lock", "select", {}},
        {{"select"}, "unselect", "normal", {"unselected"}},
        {{}, "unselect", "normal", {}},
        {{"lock"}, "unselect", "lock", {}},
        {{"select"}, "start_remove", "remove", {"unselected", "remove_finished", "remove_started off the board"}},
        {{"lock"}, "start_remove", "remove", {"remove_finished", "remove_started off the board"}},
        {{"start_remove"}, "start_remove", "remove", {}},
        {{"start_remove"}, "select", "remove", {}},
        {{"start_remove"}, "lock", "remove", {}},
    };
    for (const auto& c : cases) {
        GameObject* p = on_board();
        for (const char* e : c.before) send(*p, e, Message::N_TUNNEL);
        // Pieces from earlier rows have already been reported, so only the difference counts for
        // this one.
        const int reported = removals_reported();
        log.clear();
        send(*p, c.event, Message::N_TUNNEL);
        const std::string what = std::string(c.before.empty() ? "normal" : c.before[0]) + " + " + c.event;
        EXPECT_EQ(p->get("state"), Value(c.state)) << what;
        EXPECT_EQ(log, c.visual) << what;
        // Only the first "start_remove" may report. A normal or locked piece gives 1, while the
        // row that sends it twice gives 0 for the second. Looking at before[0] is enough, as no
        // row has more than one starting event.
        const bool newly_removed =
            std::string(c.event) == "start_remove" && (c.before.empty() || std::string(c.before[0]) != "start_remove");
        EXPECT_EQ(removals_reported() - reported, newly_removed ? 1 : 0) << what;
    }
}

TEST_F(NormalSugarTest, RemovalReportsThePieceToTheSceneBeforeTheVisualStartsItsEffect) {
    GameObject* p = on_board();
    send(*p, "select");
    log.clear();
    p->send_message(MessagePool::get_free_ex("start_remove", "", Message::N_TUNNEL));
    ASSERT_EQ(board->received("remove_sugar").size(), 1u);
    EXPECT_EQ(board->received("remove_sugar")[0].object, p);
    EXPECT_FALSE(board->has(p));
    EXPECT_EQ(p->parent(), nullptr);
    // "remove_finished" still finds the piece on the board and "remove_started" no longer does, so
    // the board has let go of it between the two.
    EXPECT_EQ(log, (Log{"unselected", "remove_finished", "remove_started off the board"}));
}

TEST_F(NormalSugarTest, WritingTheStateForcesItWithItsActions) {
    GameObject* p = on_board();
    send(*p, "select");
    log.clear();
    // Writing the property goes around the transition table but still runs the leaving and
    // entering actions, so the visual keeps in step. Writing the current state again therefore
    // logs a full "unselected", "selected" pair, and an unknown name changes nothing.
    p->set("state", "normal");
    EXPECT_EQ(log, (Log{"unselected"}));
    p->set("state", "select");
    p->set("state", "select");  // leave and enter again
    EXPECT_EQ(log, (Log{"unselected", "selected", "unselected", "selected"}));
    log.clear();
    p->set("state", "no such state");
    EXPECT_EQ(p->get("state"), Value("select"));
    EXPECT_TRUE(log.empty());
}

TEST_F(NormalSugarTest, FenceTakesTheFirstHitAndTheSecondRemovesThePiece) {
    GameObject* p = on_board();
    p->set("fenced", true);
    p->set("fenced", true);  // already fenced: no second fence
    ASSERT_NE(p->get_component("fence"), nullptr);
    EXPECT_TRUE(p->get_category().has("fenced"));

    p->send_message(MessagePool::get_free_ex("start_remove", "", Message::N_TUNNEL));
    EXPECT_EQ(p->get("state"), Value("normal"));
    EXPECT_EQ(p->get_component("fence"), nullptr);
    EXPECT_FALSE(p->get_category().has("fenced"));
    EXPECT_TRUE(board->has(p));
    // An absorbed hit must leave the body moving as before and report nothing, or a piece that is
    // still in play would hang in place or be counted as gone.
    EXPECT_TRUE(p->physics_body()->is_dynamic());
    EXPECT_EQ(removals_reported(), 0);

    p->send_message(MessagePool::get_free_ex("start_remove", "", Message::N_TUNNEL));
    EXPECT_EQ(p->get("state"), Value("remove"));
    EXPECT_EQ(removals_reported(), 1);
}

TEST_F(NormalSugarTest, ClearingFencedDropsTheFence) {
    GameObject* p = piece();
    p->set("fenced", true);
    p->set("fenced", false);
    EXPECT_EQ(p->get_component("fence"), nullptr);
    // Clearing it again with no fence left has to be harmless.
    p->set("fenced", false);
    EXPECT_EQ(p->get_component("fence"), nullptr);
}

TEST_F(NormalSugarTest, RandomColourIsDrawnOnEnteringTheBoardAndOnlyThen) {
    GameObject* p = piece("random");
    EXPECT_EQ(p->get("color"), Value("random"));
    EXPECT_TRUE(color_tags(*p).empty());
    board->add(p, {540, 700});
    EXPECT_EQ(p->get("color"), Value("pink"));  // the default weights give pink only
    EXPECT_EQ(color_tags(*p), (std::set<std::string>{"pink"}));

    GameObject* q = piece("random");
    // The colour is given before the piece enters, so nothing is left to draw and green stays.
    q->set("color", "green");
    board->add(q, {300, 700});
    EXPECT_EQ(q->get("color"), Value("green"));

    // A piece that entered keeps its colour when it enters again.
    board->send_message(MessagePool::get_free_ex("remove_sugar", p, Message::N_TUNNEL));
    board->add(p, {540, 700});
    EXPECT_EQ(p->get("color"), Value("pink"));
}

TEST_F(NormalSugarTest, ChangingTheColourMovesItsTag) {
    GameObject* p = on_board("red");
    EXPECT_EQ(color_tags(*p), (std::set<std::string>{"red"}));
    // Runs through a plain change, a change to no tag at all, a change back from that and a repeat
    // of the same colour. The repeat must not lose the tag, and the "normal" tag is untouched
    // throughout.
    for (const char* c : {"blue", "random", "white", "white"}) {
        p->set("color", c);
        const std::set<std::string> expected =
            std::string(c) == "random" ? std::set<std::string>{} : std::set<std::string>{c};
        EXPECT_EQ(color_tags(*p), expected) << c;
    }
    EXPECT_TRUE(p->get_category().has("normal"));
}

TEST_F(NormalSugarTest, WeightsDecideTheDrawnColoursAndTheSeedRepeatsThem) {
    auto draw_colours = [this](int64_t seed_value) {
        // A reused piece keeps its old colour and would not draw again, so each run starts with a
        // new factory, and is seeded before its first piece is made.
        ObjectFactory::get_instance().clear();
        ObjectFactory::new_instance();
        seed(seed_value);
        std::vector<std::string> out;
        for (int i = 0; i < 60; ++i) {
            GameObject* p = piece("random");
            // The default gives all the weight to pink, so it has to be zeroed for red and green
            // to share the draw evenly. The weight written as text must count like the number.
            p->set("prob_pink", 0);
            p->set("prob_red", 1);
            p->set("prob_green", "1");
            board->add(p, {540, 700});
            out.push_back(p->get("color").as_string());
            board->send_message(MessagePool::get_free_ex("remove_sugar", p, Message::N_TUNNEL));
        }
        return out;
    };
    const auto first = draw_colours(11);
    EXPECT_EQ(std::set<std::string>(first.begin(), first.end()), (std::set<std::string>{"green", "red"}));
    EXPECT_EQ(draw_colours(11), first);
    EXPECT_NE(draw_colours(12), first);
}

TEST_F(NormalSugarTest, NoColourIsDrawnWhenEveryWeightIsZero) {
    GameObject* p = piece("random");
    // Pink holds the only default weight, so this leaves a total of 0. The piece still enters the
    // board, keeps "random" as its colour and gets no tag.
    p->set("prob_pink", 0);
    board->add(p, {540, 700});
    EXPECT_EQ(p->get("color"), Value("random"));
    EXPECT_TRUE(color_tags(*p).empty());
    EXPECT_TRUE(logged("every colour weight is 0"));
}

TEST_F(NormalSugarTest, DefaultsReachTheBodyAndTheNode) {
    GameObject* p = piece();
    engine::PhysicsBody* body = static_cast<Collider*>(p->get_component("collider"))->body();
    EXPECT_EQ(p->physics_body(), body);
    // The radius of 60 has to reach the body as its scale, as a different radius does in the reuse
    // test.
    EXPECT_EQ(body->default_scale_x(), 60);
    EXPECT_TRUE(body->is_dynamic());
    EXPECT_EQ(body->shapes().front().material(), (engine::PhysicsMaterial{0.1, 0.4, 0.1}));
    EXPECT_EQ(p->name(), "-");
    EXPECT_EQ(p->get("radius"), Value(60));
    p->set("velocity", PhysicsValues::from_point({10, -300}));
    EXPECT_EQ(body->velocity(), engine::Vec2(10, -300));
    p->set("id", "first");
    EXPECT_EQ(p->name(), "first");
    p->set("tagged", true);
    EXPECT_TRUE(p->get_category().has("tagged"));
    p->set("tagged", false);
    EXPECT_FALSE(p->get_category().has("tagged"));
}

TEST_F(NormalSugarTest, ReusedPieceIsNormalAgainKeepsWhatItsConfigDoesNotSetAndTakesTheLevelsValues) {
    GameObject* p = on_board("green");
    p->set("id", "p7");
    p->set("tagged", true);
    send(*p, "select");
    send(*p, "lock");
    p->send_message(MessagePool::get_free_ex("start_remove", "", Message::N_TUNNEL));
    // Changed after the piece was built and before it is handed out again, so 64 can only come
    // from reading the configuration anew on reuse.
    ConfigManager::get_instance().change_property_by_key("NormalSugar", "radius", 64);
    ObjectFactory::get_instance().recycle();

    log.clear();
    GameObject* again = get("NormalSugar");
    ASSERT_EQ(again, p);
    EXPECT_EQ(p->get("state"), Value("normal"));
    EXPECT_EQ(p->get("color"), Value("green"));
    EXPECT_EQ(p->name(), "p7");
    EXPECT_TRUE(p->get_category().has("tagged"));
    EXPECT_EQ(p->get("radius"), Value(64));
    EXPECT_EQ(p->physics_body()->default_scale_x(), 64);
    // The piece goes from removed back to normal without running state actions: the visual hears a
    // single reset, and no "unselected" or removal message.
    EXPECT_EQ(log, (Log{"reset off the board"}));
}
