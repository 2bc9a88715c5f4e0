#include "UI/Layer/MapLayer.h"

#include <algorithm>
#include <cstdio>

#include "GameEx/Foundations/Utils/FileManipulator.h"
#include "UI/Layer/LuckyGiftLayer.h"
#include "UI/Layer/ModalLayer.h"
#include "UI/Scene/ExternalScene.h"
#include "UI/Scene/LoadingScene.h"
#include "UI/Widget/ButtonWrap.h"
#include "core/AppGlobals.h"
#include "core/GameKernel.h"
#include "core/Head_Data.h"
#include "core/LayerManager.h"
#include "core/Mission_Data.h"
#include "core/Player.h"
#include "core/ResourceManager.h"
#include "core/Section_Data.h"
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
constexpr double kNumberSize = 55;
constexpr double kLuckyGiftDelay = 0.1;
constexpr const char* kStartHook = "LEVEL_START->DIALOG";
constexpr const char* kFinishHook = "LEVEL_FINISH->DIALOG";

void after(engine::Node* node, double delay, std::function<void()> fn) {
    node->run_action(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create(std::move(fn))).get());
}

std::string indexed(const char* pattern, int i) {
    char name[32];
    std::snprintf(name, sizeof name, pattern, i);
    return name;
}

bool flag(const engine::Value& record, const char* field) {
    return record.is_table() && record[field].is_bool() && record[field].as_bool();
}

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

    panel_node_ = dynamic_cast<engine::ScrollView*>(ModalLayer::layout_widget(map_.get(), layout_name, "node/" + indexed("panel_%d", section)));
    if (!panel_node_) throw std::runtime_error("layout " + layout_name + ": the section's panel is not a scroll view");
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
    marker_->set_visible(false);
    image_role_ = ModalLayer::layout_widget(marker_, kMarkerLayout, "node/image_dobber/image_role");
    set_head_picture();
    marker.timeline->play("stage_dobber", true);

    bool open_met = false;
    for (int i = 1; i <= count; ++i) init_level_button(i, Mission_Data::getInstance().get_mission_level(i, section), open_met);

    after(this, 0.05, [this] {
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
    engine::Value row = Head_Data::getInstance().get_head_info_by_id(head);
    if (!row.is_table()) row = Head_Data::getInstance().get_head_info_by_id("head_01");
    if (row.is_table()) image->load_texture(row["res_key"].as_string());
}

void MapLayer::init_level_button(int index, int level, bool& open_met) {
    const std::string name = indexed("button_%d", index);
    engine::Widget* slot = dynamic_cast<engine::Widget*>(panel_stage_->child_by_name(name));
    if (!slot) throw std::runtime_error("layout " + section_info_["map_csb"].as_string() + " has no level placeholder \"" + name + "\"");
    mission_map_[level] = slot;

    const engine::Value row = Mission_Data::getInstance().get_mission_info_by_level(level);
    const std::string mission_id = row.is_table() ? row["mission_id"].as_string() : "";
    const engine::Value record = Player::getInstance().get_player_mission_info_by_id(mission_id);
    const bool enabled = flag(record, "is_enable"), passed = enabled && flag(record, "is_pass");

    // The placeholder is the button: it keeps its name, so a script taps "button_%d".
    auto* picture = dynamic_cast<engine::ImageView*>(slot);
    if (picture) picture->load_texture(section_info_["button_stage_res"].as_string());
    auto number = engine::Text::create(std::to_string(level), kNumberSize);
    number->set_color({123, 52, 88});
    const engine::Size size = slot->content_size();
    number->set_position(size.width / 2, size.height * section_info_["height_rate"].to_number());
    slot->add_child(number.get(), 2, "text_level");

    auto wrap = ButtonWrap::create();
    wrap->wrap(slot, ButtonWrap::EASEIN);
    wrap->addTouchEndCallback([this, level] {
        UiEffects::play("Click1_Audio");
        panel_node_->inner_container()->stop_all_actions();
        send_hook(kStartHook, level, [this, level] { open_level(level); });
    });

    if (!enabled) {
        wrap->setDarkButton();
        slot->set_touch_enabled(false);
    } else if (!passed) {
        slot->set_opacity(0);
        auto animated = engine::LayoutReader::load(kOpenButtonLayout);
        animated.root->set_position(slot->position());
        animated.root->set_tag(kAnimatedButtonTag);
        if (auto* text = dynamic_cast<engine::Text*>(animated.root->find_descendant("text_1"))) text->set_string(std::to_string(level));
        panel_stage_->add_child(animated.root.get(), 2);
        animated.timeline->play("stage_button_ani", true);
        marker_->set_visible(true);
    } else {
        init_stars(slot, record, mission_id);
    }

    const bool open = enabled && !passed;
    const bool walk = open && flag(record, "is_move_action");
    if (!open_met || index == 1) marker_->set_position(slot->position());
    if (open && !walk) marker_->set_position(slot->position());
    if (open) open_met = true;
    if (walk) {
        scroll_to_level(level);
        if (auto* animated = panel_stage_->child_by_tag(kAnimatedButtonTag)) animated->set_visible(false);
        walk_level_ = level;
        after(marker_, 0, [this, level] { start_walk(level); });
    }
}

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
    for (int s = 1; s <= std::min(stars, 3); ++s) {
        const std::string name = "star_" + std::to_string(s) + "_get";
        if (s == 1) spine->set_animation(0, name, false);
        else spine->add_animation(0, name, false);
    }
    after(this, 0.05, [mission_id] { Player::getInstance().set_player_mission_is_max_star(mission_id, false); });
}

void MapLayer::send_hook(const char* name, int level, std::function<void()> func) {
    engine::Value param = engine::Value::record({{"constraint", level}, {"show", true}});
    auto shared = std::make_shared<std::function<void()>>(std::move(func));
    param.set("func", engine::Value(engine::ValueFunction([shared](const engine::Args&) {
        (*shared)();
        return engine::Value();
    })));
    engine::EventCustom event{name, param};
    engine::Director::instance().event_dispatcher().dispatch_custom(event);
    if (flag(event.data, "show")) (*shared)();
}

void MapLayer::show_finish_dialog(int level, std::function<void()> continuation) {
    send_hook(kFinishHook, level, std::move(continuation));
}

void MapLayer::open_level(int level) {
    Player::getInstance().set_player_current_level(level);
    // Until the level information screen exists, a level starts straight behind the loading scene.
    engine::log("LevelInfoLayer is not available yet");
    LevelStartRecord record;
    record.level = level;
    auto loading = LoadingScene::create(LoadingScene::LEVEL);
    loading->load_game_scene_resource(record);
    LayerManager::getInstance().clear_layer();
    engine::Director::instance().replace_scene(loading.get());
}

void MapLayer::start_walk(int level) {
    if (auto* animated = panel_stage_->child_by_tag(kAnimatedButtonTag)) animated->set_visible(true);
    const int constraint = show_level > 0 ? show_level - 1 : 0;
    send_hook(kFinishHook, constraint, [this, level] {
        engine::Widget* target = placeholder(level);
        marker_->run_action(engine::Sequence::create(engine::DelayTime::create(kWalkDelay),
                                                     engine::MoveTo::create(kWalkTime, target->position()),
                                                     engine::CallFunc::create([this, level] { after_walk(level); }))
                                .get());
    });
}

void MapLayer::after_walk(int level) {
    const engine::Value row = Mission_Data::getInstance().get_mission_info_by_level(level);
    if (row.is_table()) Player::getInstance().set_player_mission_move_action(row["mission_id"].as_string(), false);
    walk_level_ = 0;
    if (is_add_level_info_layer) return;
    if (row.is_table() && row["new_system"].is_string()) {
        engine::log("GetNewSystemLayer is not available yet");
        return;
    }
    create_luckyGiftLayer(nullptr);
}

void MapLayer::create_luckyGiftLayer(std::function<void()> continuation) {
    Player& player = Player::getInstance();
    if (GameKernel::getInstance().get_gift_visible() && player.get_is_create_lucky_gift() && player.get_num_luckygift_buy() > 0) {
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

double MapLayer::level_percent(int level) const {
    engine::Widget* slot = placeholder(level);
    const double container = panel_node_->inner_size().height, view = panel_node_->content_size().height;
    if (!slot || container <= view) return 0;
    return ((container - slot->position().y) - view / 2) / (container - view) * 100;
}

void MapLayer::scroll_to_level(int level) {
    panel_node_->jump_to_percent(placeholder(level) ? std::clamp(level_percent(level), 0.0, 100.0) : 0);
}

void MapLayer::move_to_newest_level() {
    panel_node_->jump_to_percent(100);
    const engine::Value newest = Mission_Data::getInstance().get_mission_info_by_id(Player::getInstance().get_player_newest_mission_id());
    const int level = newest.is_table() && newest["mission_level"].is_numeric() ? static_cast<int>(newest["mission_level"].to_number()) : 0;
    if (!placeholder(level)) {
        panel_node_->jump_to_percent(0);
        return;
    }
    const double p = level_percent(level);
    const double target = std::clamp(p, 0.0, 100.0);
    const double d = p > 0 ? 2.0 * (1 - target / 100) : 0;
    const double min_offset = panel_node_->content_size().height - panel_node_->inner_size().height;
    engine::Node* inner = panel_node_->inner_container();
    inner->stop_all_actions();
    panel_node_->set_touch_enabled(false);
    inner->run_action(engine::ActionEase::create(engine::MoveTo::create(d, {0, min_offset * (1 - target / 100)}), [](double x) { return engine::ease_curve::rate_out(x, 2); }).get());
    after(this, d, [this] { panel_node_->set_touch_enabled(true); });
}

void MapLayer::add_decoration(int section) {
    const engine::Size visible = engine::Director::instance().visible_size();
    auto& resources = ResourceManager::getInstance();
    if (section == 2)
        if (auto snow = resources.getParticleByKey("PARTICLE_SNOWFLAKE")) {
            snow->set_position(visible.width / 2, visible.height);
            map_->add_child(snow.get(), 2);
        }
    if (section >= 1 && section <= 7) {
        const Particle& p = kSectionParticles[section - 1];
        if (auto particle = resources.getParticleByKey(p.key)) {
            particle->set_position(visible.width * p.x + p.dx, visible.height * p.y + p.dy);
            map_->add_child(particle.get(), 2);
        }
    }
}
