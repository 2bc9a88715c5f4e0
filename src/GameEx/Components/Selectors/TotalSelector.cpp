/*
 * Asks the scene for pieces by category and state alone. Both filter expressions are built once,
 * in the constructor, and go out unchanged with each query. The request's position plays no part;
 * its ban_message still counts in the base class.
 */
#include "GameEx/Components/Filters/PieceTraits.h"
#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/Selectors/TotalSelector.h"

namespace {
// item("state", "normal") gives {"state", "=", "normal"}.
engine::Value item(const char* key, engine::Value value) { return engine::Value::list({key, "=", std::move(value)}); }
}  // namespace

TotalSelector::TotalSelector() {
    t_category_filter_ = PieceTraits::any_tag(PieceTraits::Swept);
    t_property_filter_ = engine::Value::list({item("state", "normal")});
    t_property_filter_.set("type", "and");
}

engine::Value TotalSelector::select(const Request&) {
    return ask_scene(msg::kQueryFilter, engine::Value::record({{"t_category_filter", t_category_filter_},
                                                            {"t_property_filter", t_property_filter_}}));
}
