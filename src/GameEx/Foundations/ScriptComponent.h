#pragma once
#include <string>

#include "GameEx/Foundations/GameObject.h"

// A component driven by a data module {"properties": [[name, default], ...], "listeners":
// [[message, {"before": handler name, "after": handler name}], ...]}. When assembled it
// registers both on its owner; handler names are looked up in the owner's HookTable, and a
// name the owner lacks gives no reaction. A module that cannot be loaded registers nothing.
class ScriptComponent : public GameObject {
public:
    explicit ScriptComponent(std::string module);
    static engine::Ptr<ScriptComponent> create(std::string module) { return engine::make<ScriptComponent>(std::move(module)); }

private:
    void on_assemble(Message& message);

    std::string s_module_;
};
