/*
 * Runs the tutorial hooks by name, first where their level or screen is absent and then inside a
 * level that is really built and started. A step carries its pieces as routines, from which
 * fixed_sequence takes the order the player must follow; the link hook passes that order to the
 * selector and the LineSkill component. The last case also follows the touch listeners as they are
 * raised above a tutorial overlay and lowered again.
 */
#include "GameEx/Resources/Tutorial/TutorialScript.h"

#include <gtest/gtest.h>

#include "GameEx/Components/BoardClasses.h"
#include "GameEx/Components/InputHandlers/TouchComponent.h"
#include "GameEx/Components/Scene/GameScene.h"
#include "GameEx/Components/Scene/SceneClasses.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/LevelBuilder.h"
#include "GameEx/Foundations/Utils/GlobalHelpers.h"
#include "GameEx/SceneBuilder/SceneBuilder.h"
#include "UI/Layer/TutorialInterface.h"
#include "engine/base/Json.h"
#include "engine/events/EventRouter.h"
#include "engine/scene/Director.h"
#include "support/LevelTest.h"

using engine::Value;

namespace {

// A step as the engine holds it after loading: routines split into their names.
Value step_with(const char* indication_json) {
    // The parse result is dereferenced unchecked, so the text must be valid JSON.
    Value list = *engine::parse_json(indication_json);
    for (int i = 1; i <= list.len(); ++i) {
        Value routine = Value::table();
        // For example "board/a" becomes the list of "board" and "a"; the last name is the piece.
        const std::vector<std::string> pieces = SPLIT_STRING(list[i]["routine"].as_string(), "/").value();
        for (const std::string& piece : pieces) routine.push(piece);
        // Replaces the text inside the list's own entry, so the record returned below carries the
        // split names.
        list[i].set("routine", routine);
    }
    return Value::record({{"interface_config", Value::record({{"indication", list}})}});
}

TEST(TutorialScriptSequence, OnlyTraversingHandsNameThePiecesInTheirOrder) {
    const Value step = step_with(R"([
        {"routine": "board/a", "hand": true, "hand_action": "HAND_ACTION_TRAVERSE"},
        {"routine": "board/x", "hand_action": "HAND_ACTION_TRAVERSE"},
        {"routine": "board/y", "hand": true, "hand_action": "HAND_ACTION_CLICK"},
        {"routine": "board/b", "hand": true, "hand_action": "HAND_ACTION_TRAVERSE"},
        {"routine": "board/a", "hand": true, "hand_action": "HAND_ACTION_TRAVERSE"}])");
    // Entries 1, 4 and 5 count, giving a, b, a. The piece x has no hand and y is clicked, not
    // traversed; the second a stays, since a sequence may visit a piece twice.
    EXPECT_TRUE(TutorialScript::fixed_sequence(step).deep_equals(Value::list({"a", "b", "a"})));
    // A step without an interface config gives an empty sequence, not an error.
    EXPECT_EQ(TutorialScript::fixed_sequence(Value::table()).len(), 0);
}

class TutorialScriptTest : public testenv::LevelTest {
protected:
    void run(const char* hook, const Value& step = Value::table()) { TutorialScript::hooks().at(hook)(step); }
};

// Without their level or screen the hooks say so and change nothing.
TEST_F(TutorialScriptTest, AHookWhoseObjectsAreMissingLogsAndDoesNothing) {
    // The level hooks find their objects through this global, so clearing it stands for having no
    // level.
    GameGlobals::get().Scene = nullptr;
    for (const char* hook : {"HAMMER_MODE_SEQUENCE", "HAMMER_MODE_ARBITARY", "CANDY_MODE_SEQUENCE", "CANDY_MODE_ARBITARY",
                             "LINK_MODE_SEQUENCE", "LINK_MODE_ARBITARY", "FILL_PLAYER_SKILL", "CAST_PLAYER_SKILL",
                             "START_ITEM_TUTORIAL", "FINISH_ITEM_TUTORIAL"}) {
        EXPECT_NO_THROW(run(hook)) << hook;
        EXPECT_TRUE(logged(std::string(hook) + " needs a running level")) << hook;
    }
    // An empty running scene: there is something to search, but no level information screen in it.
    engine::Director::instance().run_with_scene(engine::Scene::create().get());
    for (const char* hook : {"ENABLE_BATTLE_ITEM_FREE", "DISABLE_BATTLE_ITEM_FREE"}) {
        EXPECT_NO_THROW(run(hook)) << hook;
        EXPECT_TRUE(logged(std::string(hook) + " needs the level information screen")) << hook;
    }
    // This hook needs neither a level nor that screen; the empty scene is enough for it to add its
    // layer.
    run("SHOW_GIFT");
    engine::Node* gift = engine::Director::instance().running_scene()->child_by_name("first_gift_layer");
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->local_z_order(), 999999);
}

// In a running level the link lesson fixes the selector's and the bridge's order and puts the
// five touch handlers above an overlay that came first; the free hook gives everything back.
TEST_F(TutorialScriptTest, TheLinkLessonRaisesTheLevelsTouchesAboveTheOverlay) {
    // The classes must be bound before the build, because the scene attaches its components
    // through those bindings.
    BoardClasses::register_all();
    SceneClasses::register_all();
    LevelBuilder::new_instance();
    bool started = false;
    // Registered ahead of the build so that the start event cannot pass unheard.
    engine::Director::instance().event_dispatcher().add_custom_listener("GAME_START", [&](engine::EventCustom&) { started = true; });
    LevelStartRecord record;
    record.level = 907;
    // A fixed seed keeps the level's random choices the same from run to run.
    record.random_seed = 7;
    SceneBuilder::build(record);
    // The wait is bounded, so a level that never starts fails here and does not hang the run.
    ASSERT_TRUE(step_until([&] { return started; }, 2000));
    step_frames(1);
    GameObject* scene = GameGlobals::get().Scene.get();
    ASSERT_NE(scene, nullptr);
    GameObject* selector = scene->get_component("link_handler")->get_component("selector");
    // The overlay starts before the hook runs: its mask is already in place, and the listeners
    // have to be lifted over it.
    auto overlay = TutorialInterface::create();
    overlay->init_with_config(Value::table());
    overlay->start();

    const Value step = step_with(R"([{"routine": "game_board_frame/game_board/p", "hand": true, "hand_action": "HAND_ACTION_TRAVERSE"},
                                     {"routine": "game_board_frame/game_board/q", "hand": true, "hand_action": "HAND_ACTION_TRAVERSE"}])");
    run("LINK_MODE_SEQUENCE", step);
    // Both holders must agree on mode and sequence. The routines end in p and q, so that is the
    // order expected from each.
    for (GameObject* holder : {selector, scene->get_component("LineSkill")}) {
        EXPECT_EQ(holder->get("mode"), Value("fixed"));
        EXPECT_TRUE(holder->get("sequence").deep_equals(Value::list({"p", "q"})));
    }
    auto* touch = static_cast<TouchComponent*>(selector->get_component("touch_handler"));
    engine::Node* listener = touch->listener_node();
    engine::Node* parent = listener->parent();
    // A changed z order shows in the child list only once it is sorted, and the position check
    // below reads that list.
    parent->sort_children();
    EXPECT_EQ(listener->local_z_order(), TouchComponent::kRaisedZOrder);
    const auto& kids = parent->children();
    const auto at = [&](const engine::Node* n) { return std::find_if(kids.begin(), kids.end(), [&](const auto& k) { return k.get() == n; }); };
    // A later place in the sorted list means being drawn higher and asked first. Were the overlay
    // not under the same parent, the search would give the end and the check would fail.
    EXPECT_GT(at(listener), at(overlay.get())) << "asked before the overlay's mask";

    run("LINK_MODE_ARBITARY", step);
    EXPECT_EQ(selector->get("mode"), Value("arbitary"));
    // The listener returns to its ordinary order while the overlay is still up, so it is the hook
    // that lowers it and not the overlay's finish.
    EXPECT_EQ(listener->local_z_order(), TouchComponent::kListenerZOrder);
    overlay->finish();
}

}  // namespace
