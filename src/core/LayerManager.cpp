/*
 * Keeps one table of open layers, each tagged with the scene that ran when it was pushed. Reads go
 * through layers(), which first drops the entries of other scenes, so size, top and contains see
 * the running scene alone. Removal only edits the table and leaves the layer itself untouched.
 */
#include "core/LayerManager.h"

#include <algorithm>

#include "engine/scene/Director.h"

LayerManager& LayerManager::getInstance() {
    // Never destroyed: a layer may still leave the stack while the process shuts down.
    static LayerManager* instance = new LayerManager;
    return *instance;
}

const engine::Node* LayerManager::running_scene() { return engine::Director::instance().running_scene(); }

void LayerManager::add_layer_to_scene(engine::Node* layer) {
    if (!layer) return;
    // Recorded before add_child, so whatever that call runs already finds the layer on the stack.
    push_layer(layer);
    if (auto* scene = engine::Director::instance().running_scene()) scene->add_child(layer, kDialogZOrder);
}

void LayerManager::drop_left_scenes() const {
    const engine::Node* scene = running_scene();
    // Scene pointers are compared and not followed, so an entry may outlast its scene until the
    // next read.
    std::erase_if(layer_table_, [&](const Entry& e) { return e.scene != scene; });
}

void LayerManager::push_layer(engine::Node* layer) {
    // A second push of the same layer is ignored and does not move it to the top.
    if (layer && !contains(layer)) layer_table_.push_back({running_scene(), layer});
}

std::vector<engine::Node*> LayerManager::layers() const {
    drop_left_scenes();
    // Callers get a copy, so they may remove entries while walking it.
    std::vector<engine::Node*> out;
    for (const Entry& e : layer_table_) out.push_back(e.layer);
    return out;
}

std::size_t LayerManager::size() const { return layers().size(); }

engine::Node* LayerManager::get_top_layer() const {
    const auto stack = layers();
    return stack.empty() ? nullptr : stack.back();
}

std::optional<std::string> LayerManager::get_top_layer_name() const {
    engine::Node* top = get_top_layer();
    if (!top) return std::nullopt;
    return top->name();
}

bool LayerManager::remove_layer(const engine::Node* layer) {
    // Searches without dropping other scenes' entries first, and compares addresses only, so a
    // layer can take itself off even while it is being destroyed.
    auto it = std::find_if(layer_table_.begin(), layer_table_.end(), [&](const Entry& e) { return e.layer == layer; });
    if (it == layer_table_.end()) return false;
    layer_table_.erase(it);
    return true;
}

void LayerManager::remove_top_layer() {
    if (engine::Node* top = get_top_layer()) remove_layer(top);
}

void LayerManager::clear_layer() { layer_table_.clear(); }

bool LayerManager::contains(const engine::Node* layer) const {
    const auto stack = layers();
    return std::find(stack.begin(), stack.end(), layer) != stack.end();
}
