#pragma once
#include "GameEx/Components/Filters/Filter.h"

class GameObject;

// Property expressions over one game object. An item counts only when the object itself holds
// the property (then it is read with the full tunnelled get); otherwise it is false, for "~="
// too. Equality is Value equality (a number never equals its text); the ordering operators
// compare numbers and are false for anything else.
class PropertyFilter : public Filter {
public:
    explicit PropertyFilter(GameObject& target) : c_target_(&target) {}

protected:
    bool equal_(const engine::Value& key, const engine::Value& value) const override;
    bool unequal_(const engine::Value& key, const engine::Value& value) const override;
    bool more_(const engine::Value& key, const engine::Value& value) const override;
    bool less_(const engine::Value& key, const engine::Value& value) const override;
    bool noless_(const engine::Value& key, const engine::Value& value) const override;
    bool nomore_(const engine::Value& key, const engine::Value& value) const override;

private:
    // The property's value when the target holds it.
    bool read(const engine::Value& key, engine::Value& out) const;
    template <class Cmp>
    bool ordered(const engine::Value& key, const engine::Value& value, Cmp cmp) const;

    GameObject* c_target_;
};
