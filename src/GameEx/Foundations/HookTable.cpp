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
