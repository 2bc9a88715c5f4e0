/*
 * Checks that a component created from a script module name gives its owner the module's values
 * and message handling, and that an unknown name adds nothing and leaves a log line.
 */
#include "GameEx/Foundations/ScriptComponent.h"

#include <gtest/gtest.h>

#include "GameEx/Foundations/MessagePool.h"
#include "support/TestEnv.h"

using engine::Value;

namespace {
class Scripted : public GameObject {
public:
    static const HookTable& hook_table() {
        static const HookTable t(GameObject::hook_table(), {{"on_script_ping", handler_of<&Scripted::on_script_ping>()}});
        return t;
    }
    Scripted() { use_hooks(hook_table()); }
    // Copies the script's value into the message itself, so the sender reads the answer from the
    // message it still holds.
    void on_script_ping(Message& m) { m.x_result = get("script_value"); }
};
using ScriptComponentTest = testenv::EngineTest;
}  // namespace

TEST_F(ScriptComponentTest, TemplateRegistersItsRowsOnTheOwner) {
    auto owner = engine::make<Scripted>();
    owner->add_component(ScriptComponent::create("GameEx.Foundations.ScriptTemplate").get(), "script");
    EXPECT_EQ(owner->get("script_value"), Value(1));
    auto m = MessagePool::get_free_ex("script_ping");
    owner->send_message(m);
    EXPECT_EQ(m->x_result, Value(1));
}

TEST_F(ScriptComponentTest, MissingModuleRegistersNothing) {
    auto owner = engine::make<Scripted>();
    owner->add_component(ScriptComponent::create("GameEx.Foundations.NoSuchScript").get(), "script");
    // A null property shows that the value was not registered at all, not even as nil.
    EXPECT_EQ(owner->get_property("script_value"), nullptr);
    EXPECT_TRUE(logged("NoSuchScript"));
}
