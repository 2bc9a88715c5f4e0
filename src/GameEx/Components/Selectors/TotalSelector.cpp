#include "GameEx/Components/Selectors/TotalSelector.h"

namespace {
engine::Value item(const char* key, engine::Value value) { return engine::Value::list({key, "=", std::move(value)}); }
}  // namespace

TotalSelector::TotalSelector() {
    t_category_filter_ = engine::Value::table();
    for (const char* tag :
         {"normal", "special", "fracture", "random", "timing_bomb", "fenced", "panda", "transform", "colorful"})
        t_category_filter_.push(item(tag, true));
    t_category_filter_.set("type", "or");
    t_property_filter_ = engine::Value::list({item("state", "normal")});
    t_property_filter_.set("type", "and");
}

engine::Value TotalSelector::select(const Request&) {
    return ask_scene("query_filter", engine::Value::record({{"t_category_filter", t_category_filter_},
                                                            {"t_property_filter", t_property_filter_}}));
}
