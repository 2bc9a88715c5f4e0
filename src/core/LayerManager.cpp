#include "core/LayerManager.h"

#include <algorithm>

#include "engine/scene/Director.h"

LayerManager& LayerManager::getInstance() {
    // Never destroyed: a layer may still leave the stack while the process shuts down.
    static LayerManager* instance = new LayerManager;
    return *instance;
}

void LayerManager::add_layer_to_scene(engine::Node* layer) {
    if (!layer) return;
    push_layer(layer);
    if (auto* scene = engine::Director::instance().running_scene()) scene->add_child(layer, kDialogZOrder);
}

void LayerManager::push_layer(engine::Node* layer) {
    if (layer && !contains(layer)) layer_table_.push_back(layer);
}

engine::Node* LayerManager::get_top_layer() const { return layer_table_.empty() ? nullptr : layer_table_.back(); }

std::optional<std::string> LayerManager::get_top_layer_name() const {
    if (layer_table_.empty()) return std::nullopt;
    return layer_table_.back()->name();
}

bool LayerManager::remove_layer(const engine::Node* layer) {
    auto it = std::find(layer_table_.begin(), layer_table_.end(), layer);
    if (it == layer_table_.end()) return false;
    layer_table_.erase(it);
    return true;
}

void LayerManager::remove_top_layer() {
    if (!layer_table_.empty()) layer_table_.pop_back();
}

void LayerManager::clear_layer() { layer_table_.clear(); }

bool LayerManager::contains(const engine::Node* layer) const {
    return std::find(layer_table_.begin(), layer_table_.end(), layer) != layer_table_.end();
}
