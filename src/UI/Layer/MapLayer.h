#pragma once
#include <functional>
#include <map>
#include <memory>

#include "engine/base/Value.h"
#include "engine/scene/Node.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

class ExternalScene;

// The level map of one section: a button per level (locked, open or passed with its stars),
// the player marker on the open level, and the marker's walk to a level just opened. A tap on
// an open or passed level makes it the current level and starts it behind the loading scene.
//
//   auto map = MapLayer::create(section);
//   map->init_map(section);
//   hub->push_map(map.get());
//   map->move_to_newest_level();
class MapLayer : public engine::Node {
public:
    static constexpr int kAnimatedButtonTag = 1002;
    static constexpr double kWalkDelay = 0.1;
    static constexpr double kWalkTime = 1.5;
    static engine::Ptr<MapLayer> create(int section) { return engine::make<MapLayer>(section); }
    explicit MapLayer(int section);

    void init_map(int section);
    void scroll_to_level(int level);
    void move_to_newest_level();

    // The story hook for the end of a level; the continuation runs at once when no story takes it.
    void show_finish_dialog(int level, std::function<void()> continuation);
    // The lucky-gift step; the continuation (when given) runs when it is done.
    void create_luckyGiftLayer(std::function<void()> continuation);
    // The level information flow of a level: its start story, a feature popup the level still
    // had to show, the lucky gift, then the level information screen.
    void add_level_info_layer(int section, int level);
    void append_level_info_layer();
    // Asks the server for the friends' progress and marks them on this map.
    void request_getFriendlist(std::function<void()> callback = nullptr);
    // Builds the friends' markers from a friend list answer (a list of friend records).
    void add_friend_markers(const engine::Value& friends);

    void on_enter() override;
    void on_exit() override;

    bool show_level_info = false;
    int show_section = 0;
    int show_level = 0;
    bool is_add_level_info_layer = false;

    engine::ScrollView* panel_node() const { return panel_node_; }
    engine::Node* marker() const { return marker_; }
    // The level's placeholder on the map; null for a level of another section.
    engine::Widget* placeholder(int level) const;
    bool walk_scheduled() const { return walk_level_ != 0; }
    // The unlock icon of a level (tag = level) and the friends' markers, on the stage panel.
    engine::Node* unlock_icon(int level) const;
    int friend_marker_count() const { return friend_markers_; }

private:
    void init_level_button(int index, int level, bool& open_met);
    void init_stars(engine::Node* picture, const engine::Value& record, const std::string& mission_id);
    void set_head_picture();
    void start_walk(int level);
    void after_walk(int level);
    void init_unlock_icon(int level, const engine::Value& row, const engine::Value& record, int newest);
    bool has_unlock_icon(int level) const;
    // The feature popup of a level; its close flies the level's icon to the bar, then next.
    void show_new_system(int level, const std::string& system, bool info_flow);
    void fly_icon(int level, const std::string& system, bool info_flow);
    void add_friend_marker(const engine::Value& entry, engine::Widget* slot);
    void open_level(int level);
    void send_hook(const char* name, int level, std::function<void()> func);
    double level_percent(int level) const;
    void add_decoration(int section);
    void add_map_effects(int section);

    int section_ = 0;
    engine::Value section_info_;
    engine::Ptr<engine::Widget> map_;
    engine::ScrollView* panel_node_ = nullptr;
    engine::Widget* panel_stage_ = nullptr;
    engine::Node* marker_ = nullptr;
    engine::Widget* image_role_ = nullptr;
    std::map<int, engine::Widget*> mission_map_;
    int walk_level_ = 0;
    bool holds_hub_mask_ = false;  // the level information waits under the hub's mask
    int newest_level_ = 0;
    int friend_markers_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // expires with the map
};
