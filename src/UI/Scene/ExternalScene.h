#pragma once
#include <vector>

#include "engine/scene/Scene.h"

// The hub: the scene of all time outside a level. It holds the map stack (world maps and
// section level maps, newest on top), the two bars, and answers the back key: an open dialog
// closes first (the weekly hub shown after a run counts as one), then a level map gives way to
// a world map, and a world map quits the app.
// A new hub is built for every arrival; the caller empties the layer stack, creates it, calls
// one entry operation and makes it the running scene.
//
//   auto hub = ExternalScene::create();
//   LayerManager::getInstance().clear_layer();
//   hub->move_section_map();
//   engine::Director::instance().replace_scene(hub.get());
//
class MapLayer;
class SectionBottomLayer;
class SectionLayer;

class ExternalScene : public engine::Scene {
public:
    static constexpr int KSectionTag = 101;  // a world map on the stack
    static constexpr int KMapTag = 102;      // a section's level map
    static constexpr int kMaskTag = 123;
    static constexpr int kMaskZOrder = 5;
    static constexpr int kBarZOrder = 1;
    static constexpr int kWeeklyZOrder = 5;

    // Masks the scene running now (the one the hub replaces), adds the bars and the back key.
    static engine::Ptr<ExternalScene> create();

    void move_section_map();
    void move_map(int section);
    void add_map(int section);
    // The section's level map, for the level that the player asked to see.
    void switch_to_level_info(int section, int level);
    // The section's level map with no level information screen; the level is not needed for it.
    void switch_to_level_info_without_show(int section, int level);
    // A section just opened: the finished section's level map at the current level and the end
    // story of the level before `level`, then the world map's scroll and unlock, then
    // switch_to_level_info(section, level). The finished map stays below on the stack.
    void move_and_enter_section_map(int section, int level);
    // One step back on the map stack: a level map leaves for a world map; a world map quits.
    void back_scene();
    void play_bg_music();
    // The weekly hub after a run: built on the device clock, the scene's own child at z order
    // 5, not on the layer stack.
    void add_WeeklyChallengeLayer();
    void add_mask_layer();
    void remove_mask_layer();

    // Puts a map on top of the stack and into the scene (its tag tells its kind).
    void push_map(engine::Node* map);
    // Takes the top map away when it is a world map.
    void drop_section_map();
    const std::vector<engine::Ptr<engine::Node>>& layer_vector() const { return layer_vector_; }

    ExternalScene();

    // The bottom bar, made with the scene; a child of it for the scene's whole life.
    SectionBottomLayer* sectionBottomLayer = nullptr;

private:
    void add_section_map();
    // Puts a new world map on the stack that shows the world-map bar when its scroll ends.
    SectionLayer* push_scrolling_section_map();
    // Builds the section's level map and puts it on the stack.
    MapLayer* push_level_map(int section);
    void on_back_key();

    std::vector<engine::Ptr<engine::Node>> layer_vector_;
};
