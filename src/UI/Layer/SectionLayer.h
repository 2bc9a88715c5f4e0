#pragma once
#include <functional>
#include <map>

#include "engine/scene/Node.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Timeline.h"
#include "engine/ui/Widget.h"

class ExternalScene;

// The world map of the hub: the seven sections with their star boards, crowns and padlocks.
// A section just opened plays its padlock's unlock once; a tap on an open section opens its
// level map through the hub that holds this map (its parent).
//
//   auto world = SectionLayer::create();
//   hub->push_map(world.get());
//   world->move_to_current_section();   // from the top down to the newest section
class SectionLayer : public engine::Node {
public:
    static constexpr const char* kLayout = "section_map.csb";
    static constexpr int kSectionCount = 7;
    static constexpr double kCloudPause = 0.033 * 1200;
    static engine::Ptr<SectionLayer> create() { return engine::make<SectionLayer>(); }
    SectionLayer();

    // The scroll percentage that centres a point at height y of an inner container of height C
    // in a view of height h; 0 when the container is not taller than the view (nothing scrolls).
    static double centre_percent(double y, double container, double view);

    void move_to_current_section();
    void move_and_enter_section(int section, int level);
    void setScrollFinishCallback(std::function<void()> callback) { move_finish_callback_ = std::move(callback); }
    void Scroll_To_Current_Section();
    double get_move_percent() const;
    double get_current_move_percent() const;

    engine::ScrollView* panel_map() const { return panel_map_; }
    engine::Widget* section_button(int section_id) const;

private:
    void cloud_loop();
    void init_section_button(int index, int section_id);
    void init_star_board(int index, int section_id);
    void init_lock_state(int index, int section_id);
    void play_unlock(engine::Widget* button);
    double button_percent(int section_id) const;
    ExternalScene* hub() const;
    engine::Node* section_panel(int index) const;

    engine::Ptr<engine::Widget> layout_;
    engine::Ptr<engine::Timeline> timeline_;
    engine::ScrollView* panel_map_ = nullptr;
    std::map<int, engine::Widget*> map_image_map_;
    std::function<void()> enter_section_callback_;
    std::function<void()> move_finish_callback_ = [] {};
};
