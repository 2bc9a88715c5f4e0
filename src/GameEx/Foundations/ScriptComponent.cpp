/*
 * Turns a data module into registrations on another object: the constructor listens for the
 * assemble message, and on_assemble loads the module, builds a listener list and a property list
 * from its rows, and registers both on the message's sender. Both lists are complete before the
 * first registration is made.
 */
#include "GameEx/Foundations/ScriptComponent.h"

#include "GameEx/Foundations/ObjectMessages.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {
const engine::Value kProperties("properties");
const engine::Value kListeners("listeners");
const engine::Value kBefore("before");
const engine::Value kAfter("after");

std::vector<engine::Value> rows(const engine::Value& script, const engine::Value& key) {
    const engine::Value list = script.get(key);
    // A missing section, or one that is not a table, reads as no rows, so a module may leave out
    // either list.
    return list.is_table() ? list.as_table().sequence() : std::vector<engine::Value>();
}

Handler named(const GameObject& owner, const engine::Value& name) {
    // A name that is not a string, nil included, gives a null handler, which leaves that side of
    // the listener empty.
    return name.is_string() ? owner.get_hooks().find(name.as_string()) : nullptr;
}
}  // namespace

ScriptComponent::ScriptComponent(std::string module) : s_module_(std::move(module)) {
    register_listeners_with_config({{msg::kAssemble, {handler_of<&ScriptComponent::on_assemble>(), nullptr}}});
}

void ScriptComponent::on_assemble(Message& message) {
    GameObject* owner = message.sender();
    if (!owner) return;
    engine::ModuleLoad load = engine::load_data_module(s_module_);
    if (!load || !load.value->is_table()) {
        // A load that worked but gave something other than a table has no error text of its own,
        // so one is made here.
        engine::log("[ScriptComponent][on_assemble] : " + (load ? s_module_ + " holds no table" : load.error));
        return;
    }
    const engine::Value script = *load.value;

    ListenerConfig listeners;
    for (const engine::Value& row : rows(script, kListeners)) {
        const engine::Value name = row.get(engine::Value(1)), record = row.get(engine::Value(2));
        if (name.is_string())
            listeners.push_back({name.as_string(), {named(*owner, record.get(kBefore)), named(*owner, record.get(kAfter))}});
    }
    PropertyConfig properties;
    for (const engine::Value& row : rows(script, kProperties)) {
        const engine::Value name = row.get(engine::Value(1));
        if (name.is_string()) properties.push_back({name.as_string(), row.get(engine::Value(2))});
    }
    owner->register_listeners_with_config(listeners);
    owner->register_properties_with_config(properties);
}
