/*
 * Builds the scrolling map of one section and runs the chain of steps that follows entering it.
 * init_map loads the layout, dresses a placeholder per level and sets the marker; a level whose
 * record has is_move_action then gets a walk, and the walk's end leads to the feature or gift
 * popup, the icon's flight and the lucky gift. add_level_info_layer starts a second chain through
 * the start hook and the same popups, which ends on the level information screen. Setting
 * is_add_level_info_layer makes the first chain stop early, so the popups do not come twice. The
 * steps are joined by callbacks handed from one popup to the next, and friends' markers are added
 * when the RPC answers.
 */
#include "UI/Layer/MapLayer.h"

#include "UI/Layer/LevelInfoLayer.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "GameEx/Foundations/Utils/FileManipulator.h"
#include "UI/Layer/GetNewSystemLayer.h"
#include "UI/Layer/LevelInfoLayer.h"
#include "UI/Layer/LuckyGiftLayer.h"
#include "UI/Layer/MaskLayer.h"
#include "UI/Layer/ModalLayer.h"
#include "UI/Layer/SignBoardLayer.h"
#include "UI/Layer/WarningLayer.h"
#include "UI/Scene/ExternalScene.h"
#include "UI/Scene/LoadingScene.h"
#include "UI/Widget/ButtonWrap.h"
#include "UI/Widget/CommonUtil.h"
#include "core/AppGlobals.h"
#include "core/Bag_Data.h"
#include "core/GameKernel.h"
#include "core/Gift_Data.h"
#include "core/Head_Data.h"
#include "core/LevelMapPreview.h"
#include "core/LayerManager.h"
#include "core/Mission_Data.h"
#include "core/NotificationUtil.h"
#include "core/Player.h"
#include "core/RPC.h"
#include "core/ResourceManager.h"
#include "core/Section_Data.h"
#include "core/TaskManager.h"
#include "core/UIHelpers.h"
#include "core/UiEffects.h"
#include "engine/actions/Actions.h"
#include "engine/anim/ParticleSystemNode.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"

namespace {
constexpr const char* kMarkerLayout = "stage_dobber.csb";
constexpr const char* kOpenButtonLayout = "stage_button_animation.csb";
constexpr const char* kBossButtonLayout = "stage_button_boss.csb";
constexpr const char* kBossButton = "images/stage_map/button_boss.png";
constexpr double kNumberSize = 55;
constexpr double kLuckyGiftDelay = 0.1;
constexpr const char* kStartHook = "LEVEL_START->DIALOG";
constexpr const char* kFinishHook = "LEVEL_FINISH->DIALOG";
constexpr const char* kIconLayout = "icon_dobber.csb";
constexpr const char* kFriendLayout = "stage_friend_dobber.csb";
// The first two order children of panel_stage_, where the player's own marker lies above them at
// 3. The mask's order is among the layer's own children, above the map root at the default order.
constexpr int kIconZOrder = 2, kFriendZOrder = 2, kFlightMaskZOrder = 5;
constexpr double kFriendRise = 45;
constexpr double kFriendLeftFrom = 720;
constexpr double kInfoDelayAfterWalk = 1.9, kInfoDelay = 0.3, kStarAwardDelay = 0.6;

// A feature unlocked by a level. The flight's target is a position in the flying picture's parent,
// not on the screen, hence the negative values. On a view 1000 wide "sign" flies to x = -0.5 *
// 1000 + 0 = -500 and y = -550; to_y is in plain units, not a fraction.
struct UnlockIcon {
    const char* system;
    const char* picture;
    const char* tip_key;
    double flight;  // seconds; 0: no flight
    double to_x;    // fraction of the visible width
    double to_y;
    double to_dx;   // plus this many units
    const char* event;
};
// The four features: their icon on the map, its toast, and its flight to the bottom bar.
constexpr UnlockIcon kUnlockIcons[] = {
    {"sign", "images/section/sign_in.png", "open_sign_tip", 1.5, -0.5, -550, 0, NotificationUtil::EventType::open_sign_system},
    {"task", "images/section/mission.png", "open_task_tip", 1.0, 0.2, 350, 0, NotificationUtil::EventType::open_task_system},
    {"weekgame", "images/section/weekgame.png", "open_weekgame_tip", 1.5, 0.4, 350, 0, NotificationUtil::EventType::open_weekgame_system},
    {"invite_reward", "images/section/invite_reward.png", "open_invite_reward_tip", 1.5, 0.4, 200, 0,
     NotificationUtil::EventType::open_invite_reward_system},
};
// Null means the name is not one of the features; callers then treat it as a possible level gift.
// The result points into the constant table, so it stays valid and is not to be freed.
const UnlockIcon* unlock_icon_of(const std::string& system) {
    for (const UnlockIcon& i : kUnlockIcons)
        if (system == i.system) return &i;
    return nullptr;
}
// A level gift is granted only by its popup's close: the level's walk stays pending until then,
// so a game stopped before it brings the walk and the popup back.
bool level_gift(const engine::Value& row) {
    // A feature's name wins over a gift row with the same id, so only a name missing from
    // kUnlockIcons can count as a gift.
    if (!row.is_table() || !row["new_system"].is_string()) return false;
    const std::string system = row["new_system"].as_string();
    return !unlock_icon_of(system) && Gift_Data::getInstance().get_gift_info_by_id(system).is_table();
}
// An unset login platform counts the same as platform 0.
bool tourist() { return AppGlobals::instance().login_platform().value_or(0) == 0; }

// Reads a boolean without throwing on gaps: a record that is no table, a missing field and a value
// of another type all give false. A level without a record therefore counts as locked, not passed
// and with no walk pending.
bool flag(const engine::Value& record, const char* field) {
    return record.is_table() && record[field].is_bool() && record[field].as_bool();
}

// A particle effect and its place: visible size times the fraction, plus the offset.
// PARTICLE_SMOKE_1 sits at x = 0 - 50, just past the left edge, at half the height. The table is
// indexed by section - 1, so the order of its rows is the order of the sections.
struct Particle {
    const char* key;
    double x, y;  // fractions of the visible size, plus an offset
    double dx, dy;
};
// The weather of each section, fixed on the screen.
constexpr Particle kSectionParticles[] = {
    {"PARTICLE_YINGHUA", 0.5, 1, 0, 0}, {"PARTICLE_SNOW", 0.5, 1, 0, 0},   {"PARTICLE_LEAF", 0.5, 1, 0, 0},
    {"PARTICLE_RED", 0.5, 1, 0, 0},     {"PARTICLE_SMOKE_1", 0, 0.5, -50, 0}, {"PARTICLE_SUNNY", 0.5, 0.5, 0, 0},
    {"PARTICLE_SAVA", 0.5, 1, 0, 100},
};
}  // namespace

MapLayer::MapLayer(int section) : section_(section) {}

// Throws std::runtime_error when the section has no row, its panel is not a scroll view or a level
// placeholder is missing. The steps depend on each other: the panel must exist before the marker,
// the marker before the level buttons that position it, and the buttons before the friends'
// markers that look them up.
void MapLayer::init_map(int section) {
    section_ = section;
    set_name("MapLayer");
    is_add_level_info_layer = false;
    engine::KeyValueStore::instance().set_bool("is_section_layer", false);
    set_tag(ExternalScene::KMapTag);
    auto& director = engine::Director::instance();
    const engine::Size visible = director.visible_size();

    section_info_ = Section_Data::getInstance().get_section_info_by_id(section);
    if (!section_info_.is_table()) throw std::runtime_error("no section " + std::to_string(section) + " in the section table");
    const std::string layout_name = section_info_["map_csb"].as_string();
    auto layout = engine::LayoutReader::load(layout_name);
    map_ = layout.root;
    map_->set_content_size(visible);
    engine::Widget::update_layout(map_.get());
    add_child(map_.get());

    panel_node_ = dynamic_cast<engine::ScrollView*>(ModalLayer::layout_widget(map_.get(), layout_name, "node/" + indexed_name("panel_%d", section)));
    if (!panel_node_) throw std::runtime_error("layout " + layout_name + ": the section's panel is not a scroll view");
    // The designed size is read before the view is cut to the screen's height, because it becomes
    // the inner size, and the difference of the two is the scroll range. With a design 3000 high
    // and a screen of 1000 the map travels 2000 units; 100 percent is its bottom end.
    const engine::Size designed = panel_node_->content_size();
    panel_node_->set_content_size({designed.width, visible.height});
    panel_node_->set_inner_size(designed);
    panel_node_->jump_to_percent(100);
    panel_stage_ = ModalLayer::layout_widget(panel_node_->inner_container(), layout_name, "panel_stage");
    panel_stage_->set_local_z_order(1);

    Player& player = Player::getInstance();
    player.set_player_current_section(section);
    const int count = Mission_Data::getInstance().get_section_mission_count(section);

    auto marker = engine::LayoutReader::load(kMarkerLayout);
    marker_ = marker.root.get();
    panel_stage_->add_child(marker_, 3);
    // Stays hidden unless init_level_button finds an open level that is not passed yet. The
    // pointer is bare: panel_stage_ holds the marker as its child.
    marker_->set_visible(false);
    image_role_ = ModalLayer::layout_widget(marker_, kMarkerLayout, "node/image_dobber/image_role");
    set_head_picture();
    marker.timeline->play("stage_dobber", true);

    const engine::Value newest = Mission_Data::getInstance().get_mission_info_by_id(player.get_player_newest_mission_id());
    // Without a row for the newest mission this is 0, which is below any real level, so no unlock
    // icon is held back for being already passed.
    newest_level_ = newest.is_table() ? newest["mission_level"].to_int() : 0;
    bool open_met = false;
    // open_met is carried from button to button and the marker's place depends on it, so the
    // levels have to be visited in ascending order.
    for (int i = 1; i <= count; ++i) init_level_button(i, Mission_Data::getInstance().get_mission_level(i, section), open_met);
    request_getFriendlist();

    // The check waits a moment, so an add_level_info_layer call made right after init_map is
    // noticed too. Both that flow and a finished walk offer the lucky gift themselves.
    run_after(this, 0.05, [this] {
        if (!walk_scheduled() && !is_add_level_info_layer) create_luckyGiftLayer(nullptr);
    });
    add_decoration(section);

    // Swallows every touch that reaches the map, so a lower map of the stack gets none.
    auto guard = engine::Panel::create();
    guard->set_content_size(visible);
    guard->set_touch_enabled(true);
    guard->set_swallow_touches(true);
    add_child(guard.get(), -1, "map_touch_guard");
}

// Keyed by the level number, not by the button's index in the section. A level of another section
// gives null, which callers use as the test for "not on this map".
engine::Widget* MapLayer::placeholder(int level) const {
    auto it = mission_map_.find(level);
    return it == mission_map_.end() ? nullptr : it->second;
}

void MapLayer::set_head_picture() {
    const std::string head = Player::getInstance().get_player_head_id();
    auto* image = dynamic_cast<engine::ImageView*>(image_role_);
    if (!image) return;
    if (head == "head_00") {
        // The cached social avatar; without it the first built-in head.
        const std::string cached = FileManipulator::getInstance().getPath() + "head_cache/" + AppGlobals::instance().player_id() + "head_00";
        if (engine::FileUtils::is_file(cached)) {
            image->load_texture(cached);
            return;
        }
    }
    // A "head_00" player without a cached file also arrives here. An id missing from the table
    // falls back to head_01, and if that is missing too the layout's own picture stays.
    engine::Value row = Head_Data::getInstance().get_head_info_by_id(head);
    if (!row.is_table()) row = Head_Data::getInstance().get_head_info_by_id("head_01");
    if (row.is_table()) image->load_texture(row["res_key"].as_string());
}

// Dresses one placeholder in one of three states: locked (dark, no touch), open (a beating button
// drawn over it) or passed (stars). index names the node within the section, level is the number
// shown and the key of mission_map_; the two differ when a section does not start at level 1.
void MapLayer::init_level_button(int index, int level, bool& open_met) {
    const std::string name = indexed_name("button_%d", index);
    engine::Widget* slot = dynamic_cast<engine::Widget*>(panel_stage_->child_by_name(name));
    if (!slot) throw std::runtime_error("layout " + section_info_["map_csb"].as_string() + " has no level placeholder \"" + name + "\"");
    mission_map_[level] = slot;

    const engine::Value row = Mission_Data::getInstance().get_mission_info_by_level(level);
    const std::string mission_id = row.is_table() ? row["mission_id"].as_string() : "";
    const engine::Value record = Player::getInstance().get_player_mission_info_by_id(mission_id);
    const bool enabled = flag(record, "is_enable"), passed = enabled && flag(record, "is_pass");

    // The placeholder is the button: it keeps its name, so a script taps "button_%d".
    // A boss level shows the boss's button and no number.
    const bool boss = LevelMapPreview::instance().has_boss(level);
    auto* picture = dynamic_cast<engine::ImageView*>(slot);
    if (picture) picture->load_texture(boss ? kBossButton : section_info_["button_stage_res"].as_string());
    auto number = engine::Text::create(std::to_string(level), kNumberSize);
    number->set_visible(!boss);
    number->set_color({123, 52, 88});
    const engine::Size size = slot->content_size();
    number->set_position(size.width / 2, size.height * section_info_["height_rate"].to_number());
    slot->add_child(number.get(), 2, "text_level");

    auto wrap = ButtonWrap::create();
    wrap->wrap(slot, ButtonWrap::EASEIN);
    wrap->addTouchEndCallback([this, level] {
        UiEffects::play("Click1_Audio");
        // Ends a scroll that move_to_newest_level may still be running. Touch on the panel still
        // comes back, because that is restored by a timer on the layer and not by the stopped
        // action.
        panel_node_->inner_container()->stop_all_actions();
        send_hook(kStartHook, level, [this, level] { open_level(level); });
    });

    if (!enabled) {
        wrap->setDarkButton();
        slot->set_touch_enabled(false);
    } else if (!passed) {
        // Made transparent rather than invisible, since the placeholder carries the touch
        // callback; the animated button placed over it is a picture with no callback of its own.
        slot->set_opacity(0);
        auto animated = engine::LayoutReader::load(boss ? kBossButtonLayout : kOpenButtonLayout);
        animated.root->set_position(slot->position());
        animated.root->set_tag(kAnimatedButtonTag);
        if (auto* text = dynamic_cast<engine::Text*>(animated.root->find_descendant("text_1"))) text->set_string(std::to_string(level));
        // The beating button wears the section's own button, as the other levels of the map do.
        if (!boss)
            if (auto* picture = dynamic_cast<engine::ImageView*>(animated.root->find_descendant("image_stage_button")))
                picture->load_texture(section_info_["button_stage_res"].as_string());
        panel_stage_->add_child(animated.root.get(), 2);
        animated.timeline->play("stage_button_ani", true);
        marker_->set_visible(true);
    } else {
        init_stars(slot, record, mission_id);
    }
    init_unlock_icon(level, row, record, newest_level_);

    const bool open = enabled && !passed;
    const bool walk = open && flag(record, "is_move_action");
    // A walk to come starts from the level before (from the first level on the spot).
    if ((!open_met && !walk) || index == 1) marker_->set_position(slot->position());
    if (open) open_met = true;
    if (walk) {
        scroll_to_level(level);
        // The beating button is hidden until start_walk shows it again. The walk is queued on the
        // marker instead of being started within this loop, because it sends a hook and reads
        // show_level and show_level_info.
        if (auto* animated = panel_stage_->child_by_tag(kAnimatedButtonTag)) animated->set_visible(false);
        walk_level_ = level;
        run_after(marker_, 0, [this, level] { start_walk(level); });
    }
}

// Shows the stars at rest, or plays them being won when is_max_star says the result has just
// improved. Counts above 3 are capped, as the animation names end at star_3.
void MapLayer::init_stars(engine::Node* picture, const engine::Value& record, const std::string& mission_id) {
    const int stars = record["star_count"].is_numeric() ? static_cast<int>(record["star_count"].to_number()) : 0;
    const bool improved = flag(record, "is_max_star");
    auto spine = ResourceManager::getInstance().getSpineByKey("SPINE_STAGE_STAR", 1.0);
    if (!spine) return;
    spine->set_position(picture->content_size().width / 2, picture->content_size().height / 2);
    picture->add_child(spine.get(), 3, "stage_star");
    if (!improved) {
        spine->set_animation(0, stars > 0 ? "star_" + std::to_string(std::min(stars, 3)) : "star_no", false);
        return;
    }
    // The first animation replaces what is on track 0 and the others queue behind it, so 3 stars
    // play star_1_get, star_2_get and star_3_get in turn.
    for (int s = 1; s <= std::min(stars, 3); ++s) {
        const std::string name = "star_" + std::to_string(s) + "_get";
        if (s == 1) spine->set_animation(0, name, false);
        else spine->add_animation(0, name, false);
    }
    // Cleared a little later instead of at once, because add_level_info_layer reads the same flag
    // of the level before to lengthen its wait. Once cleared, the next map shows the stars at
    // rest.
    run_after(this, 0.05, [mission_id] { Player::getInstance().set_player_mission_is_max_star(mission_id, false); });
}

// Offers a story dialog the chance to run before func. The event starts with show = true; a
// handler that takes over sets it to false and calls "func" when it is done. If show is still true
// after the dispatch, func runs here, before send_hook returns, so callers must not count on a
// delay.
void MapLayer::send_hook(const char* name, int level, std::function<void()> func) {
    engine::Value param = engine::Value::record({{"constraint", level}, {"show", true}});
    auto shared = std::make_shared<std::function<void()>>(std::move(func));
    // A story dialog can outlast the map (the back key leaves the map while it plays): the
    // map's next step is then dropped with the map.
    std::weak_ptr<bool> alive = alive_;
    param.set("func", engine::Value(engine::ValueFunction([shared, alive](const engine::Args&) {
        if (!alive.expired()) (*shared)();
        return engine::Value();
    })));
    engine::EventCustom event{name, param};
    engine::Director::instance().event_dispatcher().dispatch_custom(event);
    // Read from the event and not from param, since the handler's answer comes back in the event's
    // data. Anything but a boolean true means a handler has taken charge of calling func.
    if (flag(event.data, "show")) (*shared)();
}

void MapLayer::show_finish_dialog(int level, std::function<void()> continuation) {
    send_hook(kFinishHook, level, std::move(continuation));
}

void MapLayer::open_level(int level) {
    // The level is not handed to the information screen directly; it has to be set on the player
    // before the screen is created.
    Player::getInstance().set_player_current_level(level);
    LayerManager::getInstance().add_layer_to_scene(LevelInfoLayer::create().get());
}

void MapLayer::start_walk(int level) {
    if (auto* animated = panel_stage_->child_by_tag(kAnimatedButtonTag)) animated->set_visible(true);
    // The finish hook belongs to the level before the one to show: show_level 8 sends 7, and an
    // unset show_level sends 0. The walk itself sits in the hook's continuation, so a dialog holds
    // the marker back until it ends.
    const int constraint = show_level > 0 ? show_level - 1 : 0;
    send_hook(kFinishHook, constraint, [this, level] {
        engine::Widget* target = placeholder(level);
        marker_->run_action(engine::Sequence::create(engine::DelayTime::create(kWalkDelay),
                                                     engine::MoveTo::create(kWalkTime, target->position()),
                                                     engine::CallFunc::create([this, level] { after_walk(level); }))
                                .get());
        // Called while the marker is still on its way, not at its arrival. It sets
        // is_add_level_info_layer at once, so after_walk stops early, and its longer delay
        // kInfoDelayAfterWalk leaves time for the walk.
        if (show_level_info) add_level_info_layer(show_section, show_level);
    });
}

// Ends the walk and picks what comes next: nothing when the level information flow has taken over,
// the popup when the level brings a feature or gift, otherwise the lucky gift. The pending walk is
// cleared here except for a level gift, whose popup clears it when it grants.
void MapLayer::after_walk(int level) {
    const engine::Value row = Mission_Data::getInstance().get_mission_info_by_level(level);
    if (row.is_table() && !level_gift(row)) Player::getInstance().set_player_mission_move_action(row["mission_id"].as_string(), false);
    walk_level_ = 0;
    if (is_add_level_info_layer) return;
    if (row.is_table() && row["new_system"].is_string()) {
        show_new_system(level, row["new_system"].as_string(), false);
        return;
    }
    create_luckyGiftLayer(nullptr);
}

// Puts the lucky gift, if one is due, in front of continuation. If none is due the continuation
// runs at once; otherwise it becomes the gift's close callback. An empty continuation is allowed
// and means nothing follows.
void MapLayer::create_luckyGiftLayer(std::function<void()> continuation) {
    Player& player = Player::getInstance();
    if (GameKernel::getInstance().get_gift_visible() && player.get_is_create_lucky_gift() && player.get_num_luckygift_buy() > 0) {
        // Cleared before the delayed opening, so a second call during the delay finds no gift due
        // and does not schedule another.
        player.set_is_create_lucky_gift(false);
        // The gift's close runs the continuation.
        schedule_once(
            [continuation](double) {
                auto gift = LuckyGiftLayer::create();
                if (continuation) gift->set_close_callback(continuation);
                LayerManager::getInstance().add_layer_to_scene(gift.get());
            },
            "lucky_gift", kLuckyGiftDelay);
        return;
    }
    if (continuation) continuation();
}

// The scroll percentage that centres a level, 0 being the top and 100 the bottom. With an inner
// height of 3000 and a view of 1000, a button at y = 1500 gives (3000 - 1500 - 500) / 2000 * 100 =
// 50. Near the ends it leaves the range: y = 2800 gives -15, so callers clamp. A map no taller
// than the view returns 0, which also avoids dividing by zero.
double MapLayer::level_percent(int level) const {
    engine::Widget* slot = placeholder(level);
    const double container = panel_node_->inner_size().height, view = panel_node_->content_size().height;
    if (!slot || container <= view) return 0;
    return ((container - slot->position().y) - view / 2) / (container - view) * 100;
}

void MapLayer::scroll_to_level(int level) {
    panel_node_->jump_to_percent(placeholder(level) ? std::clamp(level_percent(level), 0.0, 100.0) : 0);
}

// Scrolls from the bottom of the map up to the newest level; a newest level that is not in this
// section shows the top instead.
void MapLayer::move_to_newest_level() {
    panel_node_->jump_to_percent(100);
    const engine::Value newest = Mission_Data::getInstance().get_mission_info_by_id(Player::getInstance().get_player_newest_mission_id());
    const int level = newest.is_table() && newest["mission_level"].is_numeric() ? newest["mission_level"].to_int() : 0;
    if (!placeholder(level)) {
        panel_node_->jump_to_percent(0);
        return;
    }
    const double p = level_percent(level);
    const double target = std::clamp(p, 0.0, 100.0);
    // The time grows with the distance from the bottom: 2 seconds for the whole way, 1 second for
    // a target of 50 percent, none for 100. A level at or above the top limit (p of 0 or less)
    // also gets 0, so the map moves there without a visible scroll.
    const double d = p > 0 ? 2.0 * (1 - target / 100) : 0;
    // The inner container's y at the top of the map; at the bottom it is 0. With a view of 1000
    // and an inner height of 3000 this is -2000, so a target of 50 percent moves the container to
    // y = -1000.
    const double min_offset = panel_node_->content_size().height - panel_node_->inner_size().height;
    engine::Node* inner = panel_node_->inner_container();
    inner->stop_all_actions();
    // Touch is off for exactly the length of the scroll, so a drag cannot pull the container
    // against the running action.
    panel_node_->set_touch_enabled(false);
    inner->run_action(engine::ActionEase::create(engine::MoveTo::create(d, {0, min_offset * (1 - target / 100)}), [](double x) { return engine::ease_curve::rate_out(x, 2); }).get());
    run_after(this, d, [this] { panel_node_->set_touch_enabled(true); });
}

void MapLayer::add_decoration(int section) {
    const engine::Size visible = engine::Director::instance().visible_size();
    auto& resources = ResourceManager::getInstance();
    if (section == 2)
        if (auto snow = resources.getParticleByKey("PARTICLE_SNOWFLAKE")) {
            snow->set_position(visible.width / 2, visible.height);
            map_->add_child(snow.get(), 2);
        }
    // The range check guards the table index; a section outside 1 to 7 gets no weather. The
    // effects hang on map_ and not on the scrolling container, which is why they stay in place.
    if (section >= 1 && section <= 7) {
        const Particle& p = kSectionParticles[section - 1];
        if (auto particle = resources.getParticleByKey(p.key)) {
            particle->set_position(visible.width * p.x + p.dx, visible.height * p.y + p.dy);
            map_->add_child(particle.get(), 2);
        }
    }
    add_map_effects(section);
}

void MapLayer::add_map_effects(int section) {
    engine::Widget* picture = ModalLayer::layout_widget(panel_node_->inner_container(), section_info_["map_csb"].as_string(), "panel_map");
    // The river of the forest runs over its animals.
    if (section == 3)
        if (engine::Node* river = picture->child_by_name("image_3")) river->set_local_z_order(3);
    const engine::Value& rows = GameKernel::getInstance().get_map_effect_config();
    if (!rows.is_table()) return;
    engine::Value row;
    // The loop does not stop at a match, so when several rows name the section the last one is
    // used.
    for (const engine::Value& r : rows.as_table().sequence())
        if (r.is_table() && r["section_id"].to_number() == section) row = r;
    if (!row.is_table()) return;
    auto& resources = ResourceManager::getInstance();
    // These particles scroll with the map.
    if (row["particle"].is_table())
        row["particle"].as_table().for_each([&](const engine::Value& key, const engine::Value& at) {
            auto particle = resources.getParticleByKey(key.to_string());
            // An entry whose resource is missing or whose position is not a table is skipped, and
            // the rest of the effects still load.
            if (!particle || !at.is_table()) return;
            particle->set_position_type(engine::ParticleSystemNode::PositionType::Grouped);
            particle->set_position(at["x"].to_number(), at["y"].to_number());
            particle->set_name(key.to_string());
            panel_node_->inner_container()->add_child(particle.get(), 0);
        });
    if (row["spine"].is_table())
        row["spine"].as_table().for_each([&](const engine::Value& key, const engine::Value& at) {
            auto spine = resources.getSpineByKey(key.to_string(), 1.0);
            if (!spine || !at.is_table()) return;
            spine->set_position(at["x"].to_number(), at["y"].to_number());
            spine->set_animation(0, at["name"].to_string(), true);
            spine->set_name(key.to_string());
            picture->add_child(spine.get());
        });
}

// ---- unlock icons and the feature popups ----

engine::Node* MapLayer::unlock_icon(int level) const { return panel_stage_->child_by_tag(level); }

bool MapLayer::has_unlock_icon(int level) const { return unlock_icon(level) != nullptr; }

// Puts the icon on a level that brings a feature or gift, as long as the player is not past it and
// its walk is still pending. Once is_move_action is cleared, a map built later no longer shows the
// icon.
void MapLayer::init_unlock_icon(int level, const engine::Value& row, const engine::Value& record, int newest) {
    if (!row.is_table() || !row["new_system"].is_string() || newest > level || !flag(record, "is_move_action")) return;
    const std::string system = row["new_system"].as_string();
    if (system == "invite_reward" && tourist()) return;
    const UnlockIcon* feature = unlock_icon_of(system);
    std::string picture, tip;
    if (feature) {
        picture = feature->picture;
        tip = ResourceManager::getInstance().getTextStringByKey(feature->tip_key).value_or("");
    } else {
        const engine::Value gift = Gift_Data::getInstance().get_gift_info_by_id(system);
        if (!gift.is_table()) return;
        const std::string item = gift["item_id"].to_string();
        if (item == "item_02") picture = "images/item/item_8.png";
        else if (item == "item_03") picture = "images/item/item_9.png";
        else picture = Bag_Data::getInstance().get_bag_info_by_id(item)["res_key"].to_string();
        tip = gift["click_text"].to_string();
    }
    engine::Widget* slot = placeholder(level);
    auto icon = engine::LayoutReader::load(kIconLayout);
    // unlock_icon finds the icon by this tag. The beating button is found by kAnimatedButtonTag
    // among the same children, so that constant must not equal a level number.
    icon.root->set_tag(level);
    icon.root->set_name("icon_dobber");
    icon.root->set_position(slot->position());
    panel_stage_->add_child(icon.root.get(), kIconZOrder);
    engine::Widget* holder = ModalLayer::layout_widget(icon.root.get(), kIconLayout, "node/image_dobber/image_icon");
    auto image = engine::ImageView::create(picture);
    image->set_content_size(holder->content_size());
    image->set_position(holder->content_size().width / 2, holder->content_size().height / 2);
    holder->add_child(image.get());
    icon.timeline->play(feature ? "icon_dobber" : "gift_star", true);
    auto wrap = ButtonWrap::create();
    wrap->wrap(ModalLayer::layout_widget(icon.root.get(), kIconLayout, "node/image_dobber"), ButtonWrap::EASEIN);
    wrap->addTouchEndCallback([tip] {
        UiEffects::play("Click1_Audio");
        auto toast = WarningLayer::create();
        toast->set_text_string(tip);
        LayerManager::getInstance().add_layer_to_scene(toast.get());
    });
}

// Opens the popup for what the level unlocked; its close leads to fly_icon. info_flow is passed
// along to tell whether the chain must end on the level information screen.
void MapLayer::show_new_system(int level, const std::string& system, bool info_flow) {
    auto popup = GetNewSystemLayer::create();
    popup->set_cur_system(system);
    const engine::Value row = Mission_Data::getInstance().get_mission_info_by_level(level);
    // The counterpart of after_walk and add_level_info_layer, which leave a gift level's walk
    // pending: the grant is what clears it.
    if (level_gift(row))
        popup->set_grant_callback([id = row["mission_id"].as_string()] { Player::getInstance().set_player_mission_move_action(id, false); });
    // The close callback holds a counted reference, so the map outlives the popup even if it has
    // left the scene by then; a bare this would not ensure that.
    engine::Ptr<MapLayer> self(this);
    popup->set_close_callback([self, level, system, info_flow] { self->fly_icon(level, system, info_flow); });
    LayerManager::getInstance().add_layer_to_scene(popup.get());
}

// Flies a feature's icon to its target and then continues the chain. Without a flight the chain
// goes on immediately through the lucky gift. With info_flow the level information screen is the
// last step, otherwise the chain ends after the popup.
void MapLayer::fly_icon(int level, const std::string& system, bool info_flow) {
    const UnlockIcon* feature = unlock_icon_of(system);
    auto lucky_gift = [this, info_flow] {
        if (info_flow) create_luckyGiftLayer([this] { append_level_info_layer(); });
        else create_luckyGiftLayer(nullptr);
    };
    engine::Node* icon = unlock_icon(level);
    // A level gift's icon goes at once; so does a tourist's invitation, which has no button.
    if (!feature || !icon || (system == "invite_reward" && tourist())) {
        if (icon) icon->set_visible(false);
        lucky_gift();
        return;
    }
    // Covers the map while the icon flies. It is removed in the action's last step, before the
    // next popup is opened.
    auto mask = MaskLayer::create();
    add_child(mask.get(), kFlightMaskZOrder);
    engine::Ptr<MaskLayer> flight_mask = mask;
    engine::Node* moving = ModalLayer::layout_widget(icon, kIconLayout, "node/image_dobber/image_icon");
    const double w = engine::Director::instance().visible_size().width;
    const engine::Vec2 target{feature->to_x * w + feature->to_dx, feature->to_y};
    moving->run_action(engine::Sequence::create(
                           engine::MoveTo::create(feature->flight, target), engine::CallFunc::create([this, icon, flight_mask, system, feature,
                                                                                                      info_flow, lucky_gift] {
                               icon->set_visible(false);
                               flight_mask->remove_from_parent();
                               // The tasks are updated before the event goes out, so a listener
                               // that reads them in response does not get the state from before
                               // the unlock.
                               if (system == "task") TaskManager::getInstance().update_date();
                               NotificationUtil::post(feature->event);
                               // "sign" is the one feature that skips the lucky gift; its board
                               // takes that place in the chain.
                               if (system != "sign") return lucky_gift();
                               // The sign-in board opens with the level information screen as its close.
                               auto board = SignBoardLayer::create();
                               if (info_flow) board->set_close_callback([this] { append_level_info_layer(); });
                               LayerManager::getInstance().add_layer_to_scene(board.get());
                           }))
                           .get());
}

// ---- the level information flow ----

void MapLayer::add_level_info_layer(int section, int level) {
    Player& player = Player::getInstance();
    player.set_player_current_section(section);
    player.set_player_current_level(level);
    const Mission_Data& missions = Mission_Data::getInstance();
    const engine::Value row = missions.get_mission_info_by_level(level);
    const engine::Value record = row.is_table() ? player.get_player_mission_info_by_id(row["mission_id"].as_string()) : engine::Value();
    const engine::Value before_row = level > 1 ? missions.get_mission_info_by_level(level - 1) : engine::Value();
    const engine::Value before =
        before_row.is_table() ? player.get_player_mission_info_by_id(before_row["mission_id"].as_string()) : engine::Value();
    // Must be read before the flag is cleared below, because the delayed step still needs to know
    // whether the unlock popup is due.
    const bool walk_pending = flag(record, "is_move_action");
    // Set right away and not after the delay: the timer in init_map and after_walk test it to
    // leave the popups to this flow.
    is_add_level_info_layer = true;
    if (row.is_table() && !level_gift(row)) player.set_player_mission_move_action(row["mission_id"].as_string(), false);
    // The wait lets what is on the map finish first: 1.9 seconds when the marker walks, otherwise
    // 0.3, or 0.3 + 0.6 = 0.9 when the level before has just improved its stars and is playing
    // them.
    const double delay = show_level_info ? kInfoDelayAfterWalk : kInfoDelay + (flag(before, "is_max_star") ? kStarAwardDelay : 0);
    auto* hub = dynamic_cast<ExternalScene*>(parent());
    if (hub) hub->add_mask_layer();
    // Records that the hub's mask is up on behalf of this map, so on_exit can take it down if the
    // map leaves before the delayed step does.
    holds_hub_mask_ = hub != nullptr;
    const std::string system = row.is_table() && row["new_system"].is_string() ? row["new_system"].as_string() : "";
    run_after(this, delay, [this, level, walk_pending, system] {
        if (auto* scene = dynamic_cast<ExternalScene*>(parent())) scene->remove_mask_layer();
        holds_hub_mask_ = false;
        send_hook(kStartHook, level, [this, level, walk_pending, system] {
            if (!system.empty() && walk_pending) show_new_system(level, system, true);
            else create_luckyGiftLayer([this] { append_level_info_layer(); });
        });
    });
}

void MapLayer::append_level_info_layer() {
    if (auto* hub = dynamic_cast<ExternalScene*>(parent())) hub->remove_mask_layer();
    LayerManager::getInstance().add_layer_to_scene(LevelInfoLayer::create().get());
}

// ---- friends' markers ----

void MapLayer::on_enter() {
    Node::on_enter();
    // The friend list's reply callback holds a bare this, so the registration is tied to the map's
    // time in the scene and on_exit must end it with the same pointer.
    RPC::get_instance().register_target(this);
}

void MapLayer::on_exit() {
    RPC::get_instance().unregister_target(this);
    // Left during the wait (the back key), the map takes the hub's mask with it: its own end of
    // the wait will not come, and the map below would take no touch.
    if (holds_hub_mask_)
        if (auto* hub = dynamic_cast<ExternalScene*>(parent())) hub->remove_mask_layer();
    holds_hub_mask_ = false;
    Node::on_exit();
}

void MapLayer::request_getFriendlist(std::function<void()> callback) {
    RPC::get_instance().call_bind("TAMO/friend/getFriendlist", engine::Value::list({AppGlobals::instance().player_id()}), this,
                                  [this, callback](int status, const engine::Value& result, const std::string&) {
                                      // A failed call adds no markers and does not run callback. A
                                      // successful reply that is not a table counts as an empty
                                      // list, and callback still runs.
                                      if (status != RPC::RPC_CALL_SUCCESS) return;
                                      add_friend_markers(result.is_table() ? result : engine::Value::table());
                                      if (callback) callback();
                                  });
}

// Places a marker for friends whose next level lies on this map. It reads mission_map_,
// newest_level_ and the unlock icons, so the level buttons have to be set up first.
void MapLayer::add_friend_markers(const engine::Value& friends) {
    const std::string me = AppGlobals::instance().player_id();
    engine::Value previous;
    for (int64_t i = 1, n = friends.len(); i <= n; ++i) {
        const engine::Value entry = friends[i];
        if (!entry.is_table()) continue;
        // Two reported one after the other at the same level make one marker.
        const bool repeat = i > 1 && previous.is_table() && entry["maxChapter"].to_number(-1) == previous["maxChapter"].to_number(-2);
        previous = entry;
        if (repeat || entry["guid"].to_string() == me) continue;
        // A number past any level has no place on a map (and the largest int none after it).
        const int chapter = entry["maxChapter"].to_int(-1);
        // A friend stands on the level after maxChapter: 12 gives 13. A missing value becomes -1
        // and so level 0, which has no placeholder and is passed over below.
        const int level = chapter < std::numeric_limits<int>::max() ? chapter + 1 : 0;
        engine::Widget* slot = placeholder(level);
        // The player's newest level and levels with an unlock icon are left out, as the friend's
        // marker would stand over the same button.
        if (!slot || level == newest_level_ || has_unlock_icon(level)) continue;
        add_friend_marker(entry, slot);
    }
}

void MapLayer::add_friend_marker(const engine::Value& entry, engine::Widget* slot) {
    auto marker = engine::LayoutReader::load(kFriendLayout);
    engine::Widget* root = marker.root.get();
    root->set_name("stage_friend_dobber");
    root->set_position(slot->position().x, slot->position().y + kFriendRise);
    panel_stage_->add_child(root, kFriendZOrder);
    ++friend_markers_;
    // Both bubbles are filled and hidden here; which of them opens is decided by the timeline
    // played at the tap.
    for (const char* side : {"node/right", "node/left"}) {
        engine::Widget* bubble = ModalLayer::layout_widget(root, kFriendLayout, side);
        if (auto* name = dynamic_cast<engine::Text*>(bubble->child_by_name("text_name"))) {
            keep_on_one_line(name);
            name->set_string(entry["name"].to_string());
        }
        if (auto* stars = dynamic_cast<engine::Text*>(bubble->child_by_name("text_star_num")))
            stars->set_string(std::to_string(entry["totalStar"].to_int()));
        bubble->set_visible(false);
    }
    auto* head = dynamic_cast<engine::ImageView*>(ModalLayer::layout_widget(root, kFriendLayout, "node/image_dobber/image_id"));
    const std::string sex = entry["sex"].to_string(), url = entry["headUrl"].to_string(), guid = entry["guid"].to_string();
    // A number of the built-in heads, "0" to "15"; anything else shows the first.
    int index = 0;
    // At most two characters, all digits, so std::stoi can neither throw nor overflow. "0" gives
    // head_01 and "15" gives head_16; "16" to "99" fall back to index 0 below.
    if (!sex.empty() && sex.size() <= 2 && std::all_of(sex.begin(), sex.end(), [](unsigned char c) { return c >= '0' && c <= '9'; })) index = std::stoi(sex);
    if (index > 15) index = 0;
    char id[24];  // room for any int, so the compiler sees no truncation
    std::snprintf(id, sizeof id, "head_%02d", index + 1);
    const engine::Value row = Head_Data::getInstance().get_head_info_by_id(id);
    if (head && row.is_table()) head->load_texture(row["res_key"].as_string());
    if (head && sex == "0" && !url.empty()) {
        // The callback keeps its own reference to the picture, because the avatar may arrive after
        // the map is gone. Until then, or if no file results, the built-in head stays.
        engine::Ptr<engine::ImageView> keep(head);
        global_create_social_head(guid, url, [keep, guid](std::optional<int>) {
            auto path = global_social_head_path(guid);
            if (path && engine::FileUtils::is_file(*path)) keep->load_texture(*path);
        });
    }
    auto timeline = marker.timeline;
    // Shared with the tap callback so the state survives between taps: the first plays "right_in",
    // the next "right_out". Markers at x = 720 or further right use the left bubble instead.
    auto open = std::make_shared<bool>(false);
    const bool left = root->position().x >= kFriendLeftFrom;
    auto wrap = ButtonWrap::create();
    wrap->wrap(ModalLayer::layout_widget(root, kFriendLayout, "node/image_dobber"), ButtonWrap::EASEIN);
    wrap->addTouchEndCallback([timeline, open, left] {
        UiEffects::play("Click1_Audio");
        *open = !*open;
        timeline->play(std::string(left ? "left" : "right") + (*open ? "_in" : "_out"), false);
    });
}
