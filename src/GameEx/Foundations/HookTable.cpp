/*
 * Builds a class's method table by copying the base's entries and overwriting those of the same
 * name, then finds handlers by name.
 */
#include "GameEx/Foundations/HookTable.h"

HookTable::HookTable(std::initializer_list<Row> rows) {
    for (const auto& [name, fn] : rows) methods_[std::string(name)] = fn;
}

HookTable::HookTable(const HookTable& base, std::initializer_list<Row> rows) : methods_(base.methods_) {
    for (const auto& [name, fn] : rows) methods_[std::string(name)] = fn;
}

Handler HookTable::find(std::string_view name) const {
    auto it = methods_.find(name);
    return it == methods_.end() ? nullptr : it->second;
}

HookTable::PropertyHooks HookTable::property_hooks(const Name& property) const {
    if (const PropertyHooks* known = property_hooks_.find(property)) return *known;
    const std::string& name = property.str();
    const PropertyHooks hooks{find("before_get_" + name), find("before_set_" + name), find("after_get_" + name),
                              find("after_set_" + name)};
    // Nulls are stored too, so a property without hooks also costs its four lookups only once;
    // nothing refreshes a stored answer.
    property_hooks_[property] = hooks;
    return hooks;
}
