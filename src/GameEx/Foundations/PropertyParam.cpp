#include "GameEx/Foundations/PropertyParam.h"

#include <vector>

namespace {
constexpr std::size_t kKeepAtMost = 64;

// Never destroyed: payloads may be handed back during static destruction.
std::vector<PropertyParam*>& free_list() {
    static auto* list = new std::vector<PropertyParam*>();
    return *list;
}
}  // namespace

engine::Ptr<PropertyParam> PropertyParam::obtain() {
    auto& list = free_list();
    if (list.empty()) return engine::Ptr<PropertyParam>::adopt(new PropertyParam());
    PropertyParam* p = list.back();
    list.pop_back();
    return engine::Ptr<PropertyParam>::adopt(p);
}

void PropertyParam::give_back(engine::Ptr<PropertyParam>&& param) {
    engine::Ptr<PropertyParam> p = std::move(param);
    if (!p || p->reference_count() != 1) return;
    auto& list = free_list();
    if (list.size() >= kKeepAtMost) return;
    p->s_property_name.clear();
    p->x_new_value = engine::Value();
    p->x_return_value = engine::Value();
    // The free list takes over the handle's reference.
    p->retain();
    list.push_back(p.get());
}
