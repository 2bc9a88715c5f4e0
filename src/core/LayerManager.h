#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

// The stack of open dialogs of the running scene, oldest first: each scene has its own, and a
// scene that has been replaced takes its stack with it. It records; the scene graph owns the
// layers. The back key asks it for the newest entry and closes that one.
//
//   LayerManager::getInstance().add_layer_to_scene(dialog);   // on the running scene, z order 10
//   dialog->close_self();                                     // takes its own entry off
//
// Entries are plain references: a layer takes its own entry off when it closes, and the kit's
// layers also when they are destroyed, so the stack never names a layer that has gone.
class LayerManager {
public:
    static constexpr int kDialogZOrder = 10;

    static LayerManager& getInstance();

    // Appends the layer, then adds it to the running scene at z order 10 (nothing is added when
    // no scene runs; the entry stays so that the caller's close still balances).
    void add_layer_to_scene(engine::Node* layer);
    // Records an entry for a layer that is already on screen (added by its opener).
    void push_layer(engine::Node* layer);
    engine::Node* get_top_layer() const;
    std::optional<std::string> get_top_layer_name() const;
    // Removes the layer's own entry, wherever it stands; the others keep their order. False when
    // the layer had none.
    bool remove_layer(const engine::Node* layer);
    // Removes the newest entry; nothing on an empty stack. The layer itself is not touched.
    void remove_top_layer();
    // Forgets every entry of the running scene (it is about to change); no layer is touched.
    void clear_layer();
    bool contains(const engine::Node* layer) const;
    std::size_t size() const;
    // The running scene's entries, oldest first.
    std::vector<engine::Node*> layers() const;

private:
    struct Entry {
        const engine::Node* scene;
        engine::Node* layer;
    };
    LayerManager() = default;
    static const engine::Node* running_scene();
    // Drops the entries of scenes that no longer run (their layers went with them).
    void drop_left_scenes() const;
    mutable std::vector<Entry> layer_table_;
};
