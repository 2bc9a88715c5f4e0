#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/events/EventRouter.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Timeline.h"
#include "engine/ui/Widget.h"

namespace engine {
class ListView;
}

// The hub's bottom bar ("section_button.csb", node name "section_bottom_layer"): the feature
// buttons with their badges, the features kept hidden until their level has been reached, and
// the fold-out pack (bag, album, sign-in, back, settings) laid out for the world map or a level
// map. Building it runs the hub's daily resets against the server's time and, from them, the
// spring sale's countdown. The hub adds one at z order 1 and calls show_setting or show_back
// whenever a world map or a level map becomes its current map.
//
//   auto bar = SectionBottomLayer::create();
//   hub->add_child(bar.get(), 1);
//   bar->show_back();
//
// Buttons marked for the network probe open their screen only when the server answers; a
// failed probe shows its toast and opens nothing.
class SectionBottomLayer : public engine::Layer {
public:
    static constexpr const char* kNodeName = "section_bottom_layer";
    static constexpr const char* kLayout = "section_button.csb";
    static constexpr int kRestFrame = 32;
    static constexpr double kEnterDelay = 0.25;
    static constexpr double kPackDelay = 0.016;
    static constexpr double kPackItemStep = 170;
    static constexpr double kPackListRise = 380;
    static constexpr int kPackFrontZOrder = 100;
    static constexpr int kTestEntryZOrder = 9999;
    static constexpr double kTestEntryBelowTop = 195;  // the developer entry's centre, from the top
    static constexpr const char* kUpdateSpringsale = "uuuupdate_springsale";
    static constexpr const char* kCheckInviteReward = "CHECK_INVITE_REWARD_EVENT";
    static constexpr const char* kShowEvent = "SECTION_BOTTOM_SHOW";
    static constexpr const char* kBookPressed = "BOOK_BUTTON_PRESSED";
    static constexpr const char* kPackOpenPicture = "images/section/button_open.png";
    static constexpr const char* kPackUpPicture = "images/section/button_packup.png";
    // The pack's three items, at these list positions.
    static constexpr int kBagItem = 1, kBookItem = 2, kSignItem = 3;

    SectionBottomLayer();
    ~SectionBottomLayer() override;
    static engine::Ptr<SectionBottomLayer> create() { return engine::make<SectionBottomLayer>(); }

    void show_setting();
    void show_back();
    // Asks the server's time and applies the daily resets when it answers.
    void update_date();
    void request_MsgList();
    void update_role_image();
    void update_book_mark();
    void update_star_mark();

    void on_enter() override;
    void on_exit() override;

    // A feature button by its layout name ("button_mail", "button_role", "button_back_0", ...);
    // the pack's items by "pack_bag", "pack_book" and "pack_sign".
    engine::Widget* button(const std::string& name) const;
    // The badge of that button.
    engine::Widget* mark(const std::string& name) const;
    engine::Widget* pack_frame() const { return pack_frame_; }
    engine::ListView* pack_list() const { return list_; }
    engine::Timeline* action() const { return action_.get(); }
    bool is_pack_open() const { return is_pack_open_; }
    bool is_countdown_running() const { return is_scheduled(kCountdownKey); }

private:
    static constexpr const char* kCountdownKey = "springsale_countdown";
    struct Feature;

    void wire_buttons();
    void wire(const Feature& feature);
    void init_pack();
    engine::Widget* make_pack_item(engine::Node* model, int position, const char* picture, const char* label,
                                   const engine::Color3& stand_in_colour);
    void lay_out_pack(bool level_map);
    void settle_entry(bool world_map);
    void set_pack_open(bool open);
    void apply_unlocks();
    void hide_invite_when_all_taken();
    void update_mission_mark();
    void update_weekgame_mark();
    // Once, from the server time of update_date.
    void apply_daily_resets();
    void start_springsale_countdown();
    void draw_springsale_time();
    void set_count(engine::Widget* badge, int count);
    void listen(const char* event, std::function<void()> handler);
    void add_test_entry();

    engine::Ptr<engine::Widget> widget_;
    engine::Ptr<engine::Timeline> action_;
    std::map<std::string, engine::Widget*> buttons_;
    engine::Widget* pack_frame_ = nullptr;
    engine::ListView* list_ = nullptr;
    engine::Widget* springsale_ = nullptr;
    bool is_pack_open_ = false;
    bool gift_visible_ = false;
    bool springsale_listening_ = false;
    bool entered_ = false;
    std::optional<int64_t> server_time_;
    bool resets_applied_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::map<std::string, engine::EventRouter::ListenerId> unlock_listeners_;
    std::vector<engine::EventRouter::ListenerId> enter_listeners_;
};
