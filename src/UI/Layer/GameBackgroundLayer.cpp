#include "UI/Layer/GameBackgroundLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/MessagePool.h"
#include "GameEx/Foundations/ResourceManagerEx.h"
#include "GameEx/Foundations/Utils/GlobalHelpers.h"
#include "UI/Layer/BuyItemLayer.h"
#include "UI/Layer/GameLeaveLayer.h"
#include "UI/Layer/ModalLayer.h"
#include "UI/Layer/PauseLayer.h"
#include "UI/Layer/SpecialGiftLayer.h"
#include "UI/Layer/WarningLayer.h"
#include "UI/Widget/ButtonWrap.h"
#include "UI/Widget/GoalPicture.h"
#include "core/Bag_Data.h"
#include "core/LayerManager.h"
#include "core/LevelPlayer.h"
#include "core/Mission_Data.h"
#include "core/MusicManager.h"
#include "core/NotificationUtil.h"
#include "core/ProcessRandom.h"
#include "core/Prop_Data.h"
#include "core/ResourceManager.h"
#include "core/Role_Data.h"
#include "core/TalkingDataManager.h"
#include "core/UiEffects.h"
#include "engine/actions/Actions.h"
#include "engine/anim/ParticleSystemNode.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/RadialProgress.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"

using engine::Value;
using engine::Vec2;

namespace {
constexpr double kFrame = 0.033;
constexpr int kIntroEnd = 80, kGoalShowEnd = 110, kRestFrame = 166;
constexpr int kLabelZOrder = 99;
constexpr int kHintActionTag = 0x4E1;
constexpr int kPulseTag = 0x4E2;
const char* const kItems[] = {"item_301", "item_302", "item_303", "item_304", "item_305"};
const char* const kLimitedItems[] = {"item_501", "item_502", "item_503", "item_504"};
const char* const kGroups[] = {"one", "two", "three", "four"};

std::string format_int(const char* fmt, int a) {
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, a);
    return buf;
}

engine::Director& director() { return engine::Director::instance(); }

}  // namespace

GameBackgroundLayer::GameBackgroundLayer() {
    set_name("game_ui_layer");
    reward_bag_listener_ = director().event_dispatcher().add_custom_listener(
        NotificationUtil::EventType::open_reward_bag_enven,
        [this](engine::EventCustom&) {
            // The flag keeps the treasure offer to one a level.
            if (can_open_bag_) {
                can_open_bag_ = false;
                LayerManager::getInstance().add_layer_to_scene(SpecialGiftLayer::create(SpecialGiftLayer::Treasure).get());
            }
            director().event_dispatcher().remove_listener(reward_bag_listener_);
        },
        this);
    schedule([this](double) { ++game_time_; }, "game_time", 1.0);
    star_score_ = {0, 0, 0};
    const Value mission = Mission_Data::getInstance().get_mission_info_by_level(LevelPlayer::get().current_level());
    const Value goals = mission.get("star_goal");
    for (int k = 1; k <= 3; ++k) {
        const int v = goals[k].to_int(0);
        if (v == 0) break;
        star_score_[k - 1] = v;
        star_count_ = k;
    }
    candy_res_ = {{"red", "IMAGES_CANDY_RED"},           {"green", "IMAGES_CANDY_GREEN"},
                  {"blue", "IMAGES_CANDY_BLUE"},         {"yellow", "IMAGES_CANDY_YELLOW"},
                  {"pink", "IMAGES_CANDY_PINK"},         {"white", "IMAGES_CANDY_WHITE"},
                  {"ice", "IMAGES_CANDY_ICE"},           {"key", "IMAGES_CANDY_KEY"},
                  {"fan", "IMAGES_CANDY_FAN"},           {"random", "IMAGES_CANDY_RANDOM"},
                  {"panda", "IMAGES_CANDY_PANDA"},       {"moveable_ice", "IMAGES_CANDY_MOVEABLE_ICE"},
                  {"fenced", "IMAGES_CANDY_FENCE"},      {"chocolate", "IMAGES_CANDY_CHOCOLATE"},
                  {"bomb", "IMAGES_CANDY_BOMB"},         {"ten", "IMAGES_CANDY_CROSS"},
                  {"lightning", "IMAGES_CANDY_LIGHTNING"}, {"conch", "IMAGES_CANDY_CONCH"},
                  {"coco", "IMAGES_CANDY_COCO"},         {"transform_red", "IMAGES_CANDY_BALL_RED"},
                  {"transform_green", "IMAGES_CANDY_BALL_GREEN"}, {"transform_blue", "IMAGES_CANDY_BALL_BLUE"},
                  {"transform_yellow", "IMAGES_CANDY_BALL_YELLOW"}, {"transform_pink", "IMAGES_CANDY_BALL_PINK"},
                  {"transform_white", "IMAGES_CANDY_BALL_WHITE"}};
    attack_img_map_ = {{"ChocolateSugar", "IMAGES_CANDY_CHOCOLATE"}, {"MoveableIceSugar", "IMAGES_CANDY_MOVEABLE_ICE"},
                       {"IceSugar", "IMAGES_CANDY_ICE"},             {"PandaSugar", "IMAGES_CANDY_PANDA"},
                       {"TimingBombSugar", "IMAGES_CANDY_BALL_RED"}};
    build_score_pool();
}

GameBackgroundLayer::~GameBackgroundLayer() { director().event_dispatcher().remove_listeners_for(this); }

std::string GameBackgroundLayer::picture(const std::string& key) const {
    return ResourceManager::getInstance().getPicturePathByKey(key).value_or("");
}

engine::Node* GameBackgroundLayer::find(const std::string& path) const {
    engine::Node* n = widget_.get();
    std::size_t start = 0;
    while (n) {
        const std::size_t slash = path.find('/', start);
        n = n->child_by_name(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return n;
}

void GameBackgroundLayer::build_score_pool() {
    score_pool_.resize(kScorePoolSize);
    // Every label is built from one reading of the file.
    std::string error;
    const std::optional<engine::Value> document = engine::LayoutReader::read("score_num.csb", error);
    for (int i = 0; i < kScorePoolSize; ++i) {
        auto loaded = document ? engine::LayoutReader::build("score_num.csb", *document)
                               : engine::LayoutReader::load("score_num.csb");
        // Named after their layouts, so "root" names the screen's own layout for the tutorial.
        loaded.root->set_name("score_num");
        score_pool_[i] = {loaded.root, loaded.timeline, i + 1, 0};
        loaded.root->set_local_z_order(kLabelZOrder);
        free_stack_.push_back(i);
    }
    n_free_score_ = kScorePoolSize;
}

bool GameBackgroundLayer::init(const std::string& game_type) {
    const char* layout = game_type == "boss" ? "game_boss.csb"
                         : game_type == "normal" ? "game.csb"
                         : game_type == "tournament" ? "game_weekgame.csb"
                                                     : nullptr;
    if (!layout) {
        engine::log("GameBackgroundLayer: unknown game type \"" + game_type + "\"");
        return false;
    }
    const auto visible = director().visible_size();
    auto add_step = engine::LayoutReader::load("game_step_add.csb");
    add_step_node_ = add_step.root;
    add_step_node_->set_name("game_step_add");
    add_step_action_ = add_step.timeline;
    add_step_node_->set_position(visible.width / 2 + 380, 120);
    add_child(add_step_node_.get(), 3);
    add_step_action_->attach(add_step_node_.get());
    auto indication = engine::LayoutReader::load("game_step_add.csb");
    indication_node_ = indication.root;
    indication_node_->set_name("game_step_indication");
    indication_action_ = indication.timeline;
    indication_node_->set_position(950, 90);
    add_child(indication_node_.get(), 3);
    indication_action_->attach(indication_node_.get());

    auto main = engine::LayoutReader::load(layout);
    widget_ = main.root;
    action_ = main.timeline;
    widget_->set_content_size(visible);
    engine::Widget::update_layout(widget_.get());
    add_child(widget_.get(), 1);
    action_->attach(widget_.get());
    action_->goto_frame_and_pause(0);
    is_boss_ = game_type == "boss";
    if (!is_boss_) {
        widget_->run_action(engine::Sequence::create(engine::DelayTime::create(2.0), engine::CallFunc::create([] {
                                                         UiEffects::play("VOICE_cheer");
                                                     })).get());
        if (auto* dia = find("panel_score/image_score_dia")) dia->set_local_z_order(3);
    }
    game_type_ = game_type;
    auto timer = engine::Sequence::create(engine::DelayTime::create(kGoalShowDelay),
                                          engine::CallFunc::create([this] { start_goal_show(); }));
    timer->set_tag(kGoalShowTag);
    widget_->run_action(timer.get());
    action_->set_frame_event_callback([this](const std::string& name, int) { on_timeline_event(name); });
    if (!is_boss_) build_role();
    fnt_step_ = find_as<engine::Text>("image_dia/image_step_dia/fnt_step");
    if (fnt_step_) fnt_step_->set_string(std::to_string(total_step_));
    build_skill_gauge();
    score_loading_ = find_as<engine::LoadingBar>("panel_score/image_score_dia/image_progress_bar/progress_score");
    text_score_ = find_as<engine::Text>("panel_score/image_score_dia/image_progress_bar/text_score");
    if (score_loading_) score_loading_->set_percent(0);
    if (text_score_) text_score_->set_string("0");
    build_stars();
    if (is_boss_) {
        boss_progress_blood_ = find_as<engine::LoadingBar>("image_dia/boss_progress/progress_blood");
        boss_progress_blood_text_ = find_as<engine::Text>("image_dia/boss_progress/text_blood");
        boss_fnt_step_ = find_as<engine::Text>("image_dia/image_turn_based/text_turn_based");
        attack_number_ = find_as<engine::Text>("image_dia/image_turn_based/attack_text");
        attack_image_ = find_as<engine::Widget>("image_dia/image_turn_based/attack_img");
    }
    if (auto* pause = find_as<engine::Widget>("image_dia/button_pause")) {
        pause_btn_ = ButtonWrap::create();
        pause_btn_->wrap(pause, ButtonWrap::EASEIN);
        pause_btn_->addTouchEndCallback([this] {
            UiEffects::play("Click1_Audio");
            open_pause();
        });
    }
    build_items();
    limited_item_listener_ = director().event_dispatcher().add_custom_listener(
        NotificationUtil::EventType::remove_limited_time_item_from_game,
        [this](engine::EventCustom&) {
            for (int s = 1; s <= 4; ++s) {
                if (item_map_[s - 1] == kLimitedItems[s - 1] && LevelPlayer::get().bag_count(kLimitedItems[s - 1]) <= 0) {
                    // The chosen one-day item is gone: its armed skill would act for nothing, or
                    // spend a permanent item the player never chose.
                    if (is_using_ && current_active_item_ == s) cancel_item_passive();
                    item_map_[s - 1] = kItems[s - 1];
                }
                refresh_slot(s);
            }
            refresh_slot_icons();
            auto toast = WarningLayer::create();
            toast->set_text_string(ResourceManager::getInstance().getTextStringByKey("GameBackgroundLayer_2").value_or("限时道具消失"));
            LayerManager::getInstance().add_layer_to_scene(toast.get());
        },
        this);
    setAllButtonEnabel(false);

    // The touch gate: closed, it claims every touch that nothing above took.
    engine::TouchListener gate;
    gate.swallow = true;
    gate.on_began = [this](const engine::Touch&) {
        if (can_play_) return false;
        if (can_touch_) {
            widget_->stop_action_by_tag(kGoalShowTag);
            if (!game_aim_ing_) start_goal_show();
        }
        return true;
    };
    director().event_dispatcher().add_touch_listener(this, std::move(gate));
    director().event_dispatcher().add_back_key_listener([this] { on_back_key(); }, this);
    const char* music = is_boss_ ? "Game_Boss_Music" : "Game_Normal_Music";
    MusicManager::play_bg_music(ResourceManager::getInstance().getAudioPathByKey(music).value_or(music), true);
    return true;
}

// The current role's figure, drawn only inside the role frame: the mask picture
// "images/game/in_game/upper_mask" does not ship, so the frame's box stands in for its shape.
void GameBackgroundLayer::build_role() {
    auto* frame = find_as<engine::Widget>("image_role");
    if (!frame) return;
    const Value role = Role_Data::getInstance().get_role_info_by_id(LevelPlayer::get().current_role());
    auto spine = ResourceManager::getInstance().getSpineByKey(role.get("ui_spine_name").to_string(), 0.6);
    if (!spine) return;
    auto clip = engine::Node::create();
    clip->set_name("upper_mask");
    clip->set_clip_rect(engine::Rect(0, 0, frame->content_size().width, frame->content_size().height));
    frame->add_child(clip.get(), 1);
    spine->set_scale(1.5);
    spine->set_position(frame->content_size().width / 2, 0);
    spine->set_time_scale(0.6);
    spine->set_animation(0, "bag", true);
    clip->add_child(spine.get());
    role_spine_ = spine.get();
}

void GameBackgroundLayer::build_skill_gauge() {
    auto* skill = find_as<engine::ImageView>("panel_score/image_skill_dia/image_skill");
    if (!skill) return;
    skill->load_texture("images/role_info/skill.png");
    auto gauge = engine::RadialProgress::create(100);
    gauge->set_content_size(skill->content_size());
    gauge->set_color({150, 150, 150});
    gauge->set_opacity(200);
    gauge->set_anchor_point({0.5, 0.5});
    gauge->set_position(skill->content_size().width / 2, skill->content_size().height / 2);
    skill->add_child(gauge.get(), 2);
    skill_progress_ = gauge.get();
}

void GameBackgroundLayer::build_stars() {
    auto* bar = find("panel_score/image_score_dia/image_progress_bar");
    if (!bar) return;
    if (auto* e = find("panel_score/image_score_dia/image_progress_bar/panel_star/image_star_empty")) e->set_visible(false);
    if (auto* f = find("panel_score/image_score_dia/image_progress_bar/panel_star/image_star_full")) f->set_visible(false);
    const double width = bar->content_size().width;
    for (int k = 0; k < star_count_; ++k) {
        auto empty = engine::ImageView::create("game/star_1.png");
        auto full = engine::ImageView::create("game/star_0.png");
        for (auto* star : {empty.get(), full.get()}) {
            star->set_content_size({56, 56});
            star->set_anchor_point({0.5, 0.5});
            star->set_position(width * star_score_[k] / star_score_[star_count_ - 1], bar->content_size().height / 2);
            bar->add_child(star, 3);
        }
        empty->set_color({120, 120, 120});
        full->set_color({255, 214, 0});
        full->set_visible(false);
        empty_star_.push_back(empty);
        full_star_.push_back(full);
    }
}

// ---- items ----

void GameBackgroundLayer::build_items() {
    LevelPlayer& player = LevelPlayer::get();
    const int newest = player.newest_level();
    for (int s = 1; s <= kSlots; ++s) {
        item_map_[s - 1] = kItems[s - 1];
        if (s <= 4 && player.bag_count(kLimitedItems[s - 1]) > 0) item_map_[s - 1] = kLimitedItems[s - 1];
        const Value prop = Prop_Data::getInstance().get_prop_info_by_id(kItems[s - 1]);
        const Value bag = Bag_Data::getInstance().get_bag_info_by_id(item_map_[s - 1]);
        item_skill_map_[s - 1] = bag.get("skill_name").to_string();
        const bool unlocked = newest >= prop.get("Unlock_level").to_int(0);
        in_game_item_[s - 1] = unlocked ? item_skill_map_[s - 1] : "LOCKED";
        use_times_[s - 1] = prop.get("use_times").to_int(3);
        // The stock is read for a locked slot too: a use the game reports spends from it.
        item_acount_[s - 1] = player.bag_count(item_map_[s - 1]);
        const std::string n = std::to_string(s - 1);
        auto* button = find_as<engine::Widget>("panel_item/button_item_" + n);
        item_image_[s - 1] = button;
        if (!button) continue;
        item_text_[s - 1] = dynamic_cast<engine::Text*>(button->find_descendant("text_num"));
        // A stock in the thousands is drawn smaller rather than past its badge.
        if (auto* mark = button->child_by_name("image_mark"); mark && item_text_[s - 1])
            item_text_[s - 1]->set_max_width(mark->content_size().width);
        item_btn_[s - 1] = ButtonWrap::create();
        item_btn_[s - 1]->wrap(button, ButtonWrap::EASEIN);
        item_btn_[s - 1]->addTouchEndCallback([this, s] { tap_slot(s); });
        if (!unlocked) {
            if (auto* b = dynamic_cast<engine::ImageView*>(button)) b->load_texture("images/item/item_lock.png");
            button->set_color({120, 110, 110});
            for (const std::string& child : {"image_item_" + n, std::string("image_mark")})
                if (auto* c = button->child_by_name(child)) c->set_visible(false);
            item_btn_[s - 1]->disable();
            continue;
        }
        refresh_slot(s);
    }
    refresh_slot_icons();
}

void GameBackgroundLayer::refresh_slot(int s) {
    item_acount_[s - 1] = LevelPlayer::get().bag_count(item_map_[s - 1]);
    if (in_game_item_[s - 1] == "LOCKED") return;
    if (item_text_[s - 1]) item_text_[s - 1]->set_string(std::to_string(item_acount_[s - 1]));
    set_empty_look(s, item_acount_[s - 1] <= 0);
}

void GameBackgroundLayer::refresh_slot_icons() {
    for (int s = 1; s <= kSlots; ++s) {
        if (!item_image_[s - 1] || in_game_item_[s - 1] == "LOCKED") continue;
        auto* icon = dynamic_cast<engine::ImageView*>(item_image_[s - 1]->child_by_name("image_item_" + std::to_string(s - 1)));
        if (icon) icon->load_texture(Bag_Data::getInstance().get_bag_info_by_id(item_map_[s - 1]).get("res_key").to_string());
        if (item_acount_[s - 1] <= 0) set_empty_look(s, true);
    }
}

void GameBackgroundLayer::set_empty_look(int s, bool empty) {
    if (!item_image_[s - 1]) return;
    if (item_text_[s - 1]) item_text_[s - 1]->set_visible(!empty);
    if (auto* mark = dynamic_cast<engine::ImageView*>(item_image_[s - 1]->child_by_name("image_mark"))) {
        mark->load_texture(empty ? "images/game/item_buy.png" : "images/game/item_mark.png");
        mark->set_color(empty ? engine::Color3{67, 160, 71} : engine::Color3{233, 30, 99});
    }
}

int GameBackgroundLayer::slot_of_skill(const std::string& skill) const {
    for (int s = 1; s <= kSlots; ++s)
        if (item_skill_map_[s - 1] == skill) return in_game_item_[s - 1] == "LOCKED" ? 0 : s;
    return 0;
}

void GameBackgroundLayer::tap_slot(int s) {
    if (hinted_[s - 1]) stop_item_highlight_animation(s);
    UiEffects::play("Click1_Audio");
    director().event_dispatcher().dispatch_custom("item_pressed", Value::table());
    if (use_times_[s - 1] == 0 && item_acount_[s - 1] > 0) {
        auto toast = WarningLayer::create();
        toast->set_text_string(ResourceManager::getInstance().getTextStringByKey("itemUseTimes").value_or("道具使用次数\n限制3次"));
        LayerManager::getInstance().add_layer_to_scene(toast.get());
    } else {
        onPropEventCallback(s);
    }
    TRIGGER_EVENT("INGAME_ITEM_SELECT", Value::record({{"id", std::to_string(s)}}));
}

void GameBackgroundLayer::onPropEventCallback(int s) {
    if (item_acount_[s - 1] <= 0 && !item_tutorial_flag_) {
        auto buy = BuyItemLayer::create();
        buy->set_item(item_map_[s - 1]);
        buy->set_last_layer("GameBackgroundLayer");
        engine::Ptr<GameBackgroundLayer> self(this);
        buy->set_buy_callback([self, s] { self->refresh_slot(s); });
        LayerManager::getInstance().add_layer_to_scene(buy.get());
        return;
    }
    if (is_using_) {
        if (item_cancel_callback_) item_cancel_callback_(item_skill_map_[s - 1]);
        remove_prop_tips();
        is_using_ = false;
        enable_all_button();
        setAllButtonEnabel(true);
        current_active_item_ = 0;
        return;
    }
    disable_other_button(s);
    is_using_ = true;
    add_prop_tips(s);
    current_active_item_ = s;
    if (item_click_callback_) item_click_callback_(item_skill_map_[s - 1]);
    director().event_dispatcher().dispatch_custom("item_use", Value::table());
}

void GameBackgroundLayer::add_prop_tips(int s) {
    auto* panel = find("panel_item");
    if (!panel) return;
    remove_prop_tips();
    const auto visible = director().visible_size();
    auto tip = engine::Node::create();
    tip->set_tag(kItemTipTag);
    auto group = engine::Node::create();
    tip->add_child(group.get());
    // "panel_item" stands at the screen's middle: the tip's group is laid out from its origin.
    const Vec2 origin = panel->position();
    auto mask = engine::ImageView::create("images/game/mask_layer.png");
    mask->set_content_size({visible.width, visible.height});
    mask->set_anchor_point({0.5, 0.5});
    mask->set_color({0, 0, 0});
    mask->set_opacity(120);
    mask->set_position(visible.width / 2 - origin.x, visible.height / 2 - origin.y);
    group->add_child(mask.get());
    auto icon = engine::ImageView::create(Bag_Data::getInstance().get_bag_info_by_id(item_map_[s - 1]).get("res_key").to_string());
    icon->set_content_size({120, 120});
    icon->set_anchor_point({0.5, 0.5});
    auto text = engine::Text::create(Prop_Data::getInstance().get_prop_info_by_id(item_map_[s - 1]).get("description").to_string(), 40);
    const double w1 = 120, w2 = std::max(200.0, text->content_size().width);
    const double y = 0.87 * visible.height - origin.y;
    icon->set_position(-(w1 + w2) / 2 + w1 / 2, y);
    text->set_position((w1 + w2) / 2 - w2 / 2, y);
    group->add_child(icon.get());
    group->add_child(text.get());
    panel->add_child(tip.get(), 4, kItemTipTag);
}

void GameBackgroundLayer::remove_prop_tips() {
    if (auto* panel = find("panel_item"))
        if (auto* tip = panel->child_by_tag(kItemTipTag)) tip->remove_from_parent();
}

void GameBackgroundLayer::use_item(const std::string& skill_key) {
    is_using_ = false;
    remove_prop_tips();
    enable_all_button();
    setAllButtonEnabel(true);
    int slot = 0;
    for (int s = 1; s <= kSlots && !slot; ++s)
        if (item_skill_map_[s - 1] == skill_key) slot = s;
    if (!slot) return;
    director().event_dispatcher().dispatch_custom(
        "daily_task_event", Value::record({{"task_id", "task_06"}, {"finish_count", 1}}));
    const std::string& item_id = item_map_[slot - 1];
    TalkingDataManager& td = TalkingDataManager::getInstance();
    td.send("道具的使用次数统计", Value::record({{"道具使用的item_id", item_id}}));
    td.sendOnUse(item_id, 1);
    Value per_level = Value::table();
    per_level.set(TalkingDataManager::level_key(LevelPlayer::get().current_level()), item_id);
    td.send("每关每个道具使用次数统计", per_level);
    if (item_tutorial_flag_) return;
    --use_times_[slot - 1];
    useItemByType(slot);
}

void GameBackgroundLayer::useItemByType(int s) {
    if (item_acount_[s - 1] <= 0) return;
    --item_acount_[s - 1];
    LevelPlayer::get().use_bag_item(item_map_[s - 1], -1);
    const bool locked = in_game_item_[s - 1] == "LOCKED";  // its look stays the lock
    if (!locked && item_text_[s - 1]) item_text_[s - 1]->set_string(std::to_string(item_acount_[s - 1]));
    bool changed = false;
    for (int k = 1; k <= 4; ++k) {
        if (item_map_[k - 1] == kLimitedItems[k - 1] && LevelPlayer::get().bag_count(kLimitedItems[k - 1]) <= 0) {
            item_map_[k - 1] = kItems[k - 1];
            refresh_slot(k);
            changed = true;
        }
    }
    if (changed) refresh_slot_icons();
    if (!locked && item_acount_[s - 1] == 0) set_empty_look(s, true);
}

void GameBackgroundLayer::addItemByType(int s, int n) {
    if (item_acount_[s - 1] == 0 && n > 0) set_empty_look(s, false);
    item_acount_[s - 1] += n;
    if (item_text_[s - 1]) item_text_[s - 1]->set_string(std::to_string(item_acount_[s - 1]));
}

void GameBackgroundLayer::cancel_item_passive() {
    if (!is_using_) return;
    if (item_cancel_callback_ && current_active_item_) item_cancel_callback_(item_skill_map_[current_active_item_ - 1]);
    remove_prop_tips();
    is_using_ = false;
    enable_all_button();
    setAllButtonEnabel(true);
}

// ---- input and role ----

void GameBackgroundLayer::setAllButtonEnabel(bool enabled) {
    if (pause_btn_) enabled ? pause_btn_->enable() : pause_btn_->disable();
    for (int s = 1; s <= kSlots; ++s) {
        if (!item_btn_[s - 1]) continue;
        if (enabled && in_game_item_[s - 1] != "LOCKED") item_btn_[s - 1]->enable();
        else item_btn_[s - 1]->disable();
    }
}

void GameBackgroundLayer::disable_other_button(int slot) {
    setAllButtonEnabel(false);
    if (item_image_[slot - 1]) item_image_[slot - 1]->set_local_z_order(5);
    if (item_btn_[slot - 1]) item_btn_[slot - 1]->enable();
}

// Slots come back on only through setAllButtonEnabel(true), which skips the locked ones.
void GameBackgroundLayer::enable_all_button() {
    if (pause_btn_) pause_btn_->enable();
    for (auto* image : item_image_)
        if (image) image->set_local_z_order(0);
}

void GameBackgroundLayer::disable_touch() {
    can_play_ = false;
    setAllButtonEnabel(false);
}

void GameBackgroundLayer::enable_touch() {
    can_play_ = true;
    setAllButtonEnabel(true);
}

std::string GameBackgroundLayer::role_animation() const { return role_spine_ ? role_spine_->current_animation(0) : ""; }

void GameBackgroundLayer::play_role_action(Role_Action a) {
    if (is_boss_ || !role_spine_) return;
    static const char* const names[] = {"", "bag", "star", "shop", "card", "HP"};
    if (a == Star || a == Shop) {
        if (GameGlobals::get().bonus) return;
        role_spine_->clear_tracks();
        role_spine_->set_animation(0, names[a], false);
        const std::string follow = total_step_ <= kLowMoves ? "HP" : "bag";
        run_action(engine::Sequence::create(engine::DelayTime::create(a == Star ? 1.33 : 1.602),
                                            engine::CallFunc::create([this, follow] {
                                                if (!role_spine_) return;
                                                role_spine_->clear_tracks();
                                                role_spine_->set_animation(0, follow, true);
                                            })).get());
        return;
    }
    role_spine_->clear_tracks();
    role_spine_->set_animation(0, names[a], true);
}

void GameBackgroundLayer::open_pause() {
    auto pause = PauseLayer::create();
    engine::Ptr<GameBackgroundLayer> self(this);
    pause->set_run_end_callback([self] { self->end_run(); });
    LayerManager::getInstance().add_layer_to_scene(pause.get());
}

// Its exit would leave a decided level as a failure: a won one before the win is recorded. A
// level decided while waiting for the player (a key landing, a bomb, no link left) shuts the
// buttons here too; a continue opens them again with its wait for the player.
void GameBackgroundLayer::set_verdict_given(bool given) {
    verdict_given_ = given;
    if (!given) return;
    disable_touch();
    std::vector<ModalLayer*> open;
    for (engine::Node* layer : LayerManager::getInstance().layers())
        if (dynamic_cast<PauseLayer*>(layer) || dynamic_cast<GameLeaveLayer*>(layer)) open.push_back(static_cast<ModalLayer*>(layer));
    for (ModalLayer* dialog : open) dialog->close_self();
}

void GameBackgroundLayer::on_back_key() {
    if (ModalLayer::close_top_layer()) return;
    if (LayerManager::getInstance().get_top_layer()) return;
    if (verdict_given_) return;
    open_pause();
}

// ---- intro ----

void GameBackgroundLayer::on_enter() {
    Layer::on_enter();
    if (action_) action_->play_range(0, kIntroEnd, false);
}

void GameBackgroundLayer::on_exit() {
    director().event_dispatcher().remove_listener(limited_item_listener_);
    unschedule("game_time");
    ++fill_serial_;
    for (int index : in_flight_) score_pool_[index].node->remove_from_parent();
    in_flight_.clear();
    Layer::on_exit();
}

void GameBackgroundLayer::start_goal_show() {
    game_aim_ing_ = true;
    action_->play_range(kIntroEnd, kGoalShowEnd, false);
}

void GameBackgroundLayer::on_timeline_event(const std::string& name) {
    if (name == "candy") {
        play_once_at_centre("SPINE_DISPERSE", "disperse", this, 3);
    } else if (name == "game_in_end") {
        can_touch_ = true;
        director().event_dispatcher().dispatch_custom(NotificationUtil::EventType::capture_board_event, Value::table());
    } else if (name == "game_aim_end") {
        if (auto* bottle = find("panel_score/image_bottle")) {
            bottle_original_position_ = bottle->position();
            has_bottle_position_ = true;
        }
        run_action(engine::Sequence::create(engine::DelayTime::create(0), engine::CallFunc::create([this] {
                                                can_play_ = true;
                                                // The slots wait for the scene's "enable_item": it ignores an
                                                // item while the pre-game items land, and the slot would stay chosen.
                                                if (pause_btn_) pause_btn_->enable();
                                                if (game_start_finish_callback_) game_start_finish_callback_();
                                                if (is_boss_) {
                                                    run_action(engine::Sequence::create(
                                                                   engine::DelayTime::create(0.5), engine::CallFunc::create([this] {
                                                                       action_->play("boss_progress_in", false);
                                                                       UiEffects::play("VOICE_boss_1");
                                                                   })).get());
                                                } else {
                                                    play_sub_step_animation();
                                                }
                                            })).get());
    } else if (name == "resetting_end") {
        // The timeline leaves the board banner to the code: it shows for one banner run only.
        if (auto* plate = find("image_stage_num")) plate->set_visible(false);
        if (auto p = ResourceManager::getInstance().getParticleByKey("PARTICLE_BLING")) {
            p->set_auto_remove_on_finish(true);
            p->set_position(director().visible_size().width / 2, director().visible_size().height / 2);
            add_child(p.get(), 5);
        }
        if (total_step_ <= kLowMoves) {
            step_tips_ = true;
            action_->play("step_less", true);
            play_sub_step_animation();
            UiEffects::play("5step_Audio");
        }
    }
}

void GameBackgroundLayer::play_once_at_centre(const std::string& key, const std::string& animation, engine::Node* parent,
                                              int z) {
    auto spine = ResourceManager::getInstance().getSpineByKey(key, 1.0);
    if (!spine) return;
    spine->set_position(director().visible_size().width / 2, director().visible_size().height / 2);
    parent->add_child(spine.get(), z);
    engine::SkeletonNode* raw = spine.get();
    spine->set_complete_listener([raw](int, const std::string&, int) {
        raw->retain();
        raw->autorelease();
        raw->remove_from_parent();
    });
    spine->set_animation(0, animation, false);
}

// ---- goals ----

void GameBackgroundLayer::setGoal(const Value& config) {
    total_step_ = count_step_ = config.get("move_limit").to_int(total_step_);
    goal_.clear();
    total_goal_.clear();
    goal_order_.clear();
    const Value reqs = config.get("reqs");
    if (reqs.is_table()) {
        for (const auto& [key, amount] : reqs.as_table().entries()) {
            if (amount.is_number() && amount.to_number() == 0) continue;
            if (!amount.is_number())
                engine::log(ResourceManager::getInstance().getTextStringByKey("GameBackgroundLayer_1").value_or("类型问题"));
            const std::string kind = key.to_string();
            goal_[kind] = amount;
            total_goal_[kind] = amount;
            goal_order_.push_back(kind);
        }
    }
    show_goal();
    if (fnt_step_) fnt_step_->set_string(std::to_string(total_step_));
}

void GameBackgroundLayer::show_goal() {
    const std::size_t n = goal_order_.size();
    panel_candy_ = nullptr;
    for (const char* panel : {"panel_score", "panel_goal"}) {
        auto* candy = find(std::string(panel) + "/panel_candy");
        if (!candy) continue;
        for (const char* g : kGroups)
            if (auto* group = candy->child_by_name(g)) group->set_visible(false);
        if (auto* hidden = find(std::string(panel) + "/panel_goal_score")) hidden->set_visible(false);
        if (n < 1 || n > 4) continue;
        auto* group = candy->child_by_name(kGroups[n - 1]);
        if (!group) continue;
        group->set_visible(true);
        const bool score_panel = std::string(panel) == "panel_score";
        if (score_panel) panel_candy_ = group;
        fill_goal_group(group, score_panel);
    }
}

void GameBackgroundLayer::fill_goal_group(engine::Node* group, bool score_panel) {
    if (score_panel) {
        if (auto* first = group->child_by_name("image_candy_1")) candy_origin_scale_ = first->scale();
    }
    int i = 1;
    for (const std::string& kind : goal_order_) {
        auto* text = dynamic_cast<engine::Text*>(group->child_by_name(format_int("text_candy_num_%d", i)));
        auto* icon = dynamic_cast<engine::ImageView*>(group->child_by_name(format_int("image_candy_%d", i)));
        ++i;
        if (icon) {
            auto it = candy_res_.find(kind);
            icon->load_texture(it == candy_res_.end() ? "" : picture(it->second));
            if (icon->renderer()->path().empty()) icon->set_color(GoalPicture::stand_in_colour(kind));
        }
        if (!text) continue;
        text->set_string(game_type_ == "tournament" && score_panel ? "0" : goal_.at(kind).to_string());
        if (is_boss_ || (game_type_ == "tournament" && !score_panel)) text->set_visible(false);
        if (score_panel) {
            goal_text_[kind] = text;
            goal_image_[kind] = icon;
        }
    }
}

int GameBackgroundLayer::goal_left(const std::string& kind) const {
    auto it = goal_.find(kind);
    return it == goal_.end() ? 0 : it->second.to_int(0);
}

void GameBackgroundLayer::candy_animation(engine::Node* icon, const std::string& kind) {
    if (!icon) return;
    auto* bottle = find("panel_score/image_bottle");
    if (!is_boss_ && bottle && has_bottle_position_) {
        bottle->stop_all_actions();
        bottle->set_scale(1);
        bottle->set_position(bottle_original_position_);
        bottle->run_action(engine::Spawn::create(
                               engine::Sequence::create(engine::ScaleTo::create(3 * kFrame, 1.01, 0.98),
                                                        engine::ScaleTo::create(2 * kFrame, 1.0, 1.0)),
                               engine::Sequence::create(engine::MoveBy::create(3 * kFrame, Vec2(0, 4)),
                                                        engine::MoveBy::create(2 * kFrame, Vec2(0, -4))))
                               .get());
        auto it = candy_res_.find(kind);
        auto copy = engine::ImageView::create(it == candy_res_.end() ? "" : picture(it->second));
        copy->set_content_size(icon->content_size());
        copy->set_color(icon->color());  // a stand-in icon's tint goes with its copy
        copy->set_anchor_point({0.5, 0.5});
        copy->set_scale(1.5);
        copy->set_position(bottle_original_position_ + Vec2(0, -150));
        bottle->parent()->add_child(copy.get(), bottle->local_z_order() - 1);
        Vec2 target = icon->position();
        if (auto* candy = find("panel_score/panel_candy")) target = target + candy->position();
        copy->run_action(engine::Sequence::create(engine::Spawn::create(engine::MoveTo::create(0.1, target),
                                                                        engine::ScaleTo::create(0.1, candy_origin_scale_)),
                                                  engine::RemoveSelf::create())
                             .get());
    }
    icon->stop_action_by_tag(kPulseTag);
    icon->set_scale(candy_origin_scale_);
    auto pulse = engine::Sequence::create(engine::ScaleTo::create(3 * kFrame, candy_origin_scale_ + 0.2),
                                          engine::ScaleTo::create(3 * kFrame, candy_origin_scale_ - 0.05),
                                          engine::ScaleTo::create(2 * kFrame, candy_origin_scale_));
    pulse->set_tag(kPulseTag);
    icon->run_action(pulse.get());
}

void GameBackgroundLayer::play_candy_collect_animation(const std::string& kind) {
    auto icon = goal_image_.find(kind);
    auto text = goal_text_.find(kind);
    if (icon == goal_image_.end() || text == goal_text_.end()) {
        engine::log("GameBackgroundLayer: no goal slot for \"" + kind + "\"");
        return;
    }
    candy_animation(icon->second, kind);
    if (game_type_ == "tournament") {
        text->second->set_string(std::to_string(++shell_number_));
        return;
    }
    const int left = std::max(0, goal_[kind].to_int(0) - 1);
    goal_[kind] = Value(left);
    text->second->set_string(std::to_string(left));
    if (left <= 0 && text->second->visible()) {
        text->second->set_visible(false);
        engine::Node* i = icon->second;
        if (auto tick = ResourceManager::getInstance().getSpineByKey("SPINE_NIKE", 1.0)) {
            tick->set_scale(0.5);
            tick->set_position(i->content_size().width / 2, i->content_size().height * 0.2);
            tick->set_animation(0, "nike", false);
            i->add_child(tick.get(), 2);
        }
        if (auto p = ResourceManager::getInstance().getParticleByKey("PARTICLE_NIKE")) {
            p->set_auto_remove_on_finish(true);
            p->set_position(i->content_size().width / 2, i->content_size().height / 2);
            i->add_child(p.get(), 3);
        }
    }
}

void GameBackgroundLayer::increase_goal(const std::string& kind) {
    total_goal_[kind] = Value(total_goal_[kind].to_int(0) + 1);
    goal_[kind] = Value(goal_[kind].to_int(0) + 1);
    auto icon = goal_image_.find(kind);
    if (icon != goal_image_.end()) candy_animation(icon->second, kind);
    auto text = goal_text_.find(kind);
    if (text != goal_text_.end()) text->second->set_string(std::to_string(goal_[kind].to_int(0)));
}

// ---- moves ----

std::optional<engine::Vec2> GameBackgroundLayer::moves_counter_position() const {
    if (!fnt_step_) return std::nullopt;
    const engine::Size size = fnt_step_->content_size();
    return fnt_step_->convert_to_world_space(engine::Vec2(size.width / 2, size.height / 2));
}

void GameBackgroundLayer::setStep(int moves) {
    total_step_ = moves;
    play_sub_step_animation();
    if (!game_win_) highlight_item();
}

void GameBackgroundLayer::play_sub_step_animation() {
    if (fnt_step_) fnt_step_->set_string(std::to_string(total_step_));
    const bool react = !is_boss_ && !GameGlobals::get().bonus;
    if (total_step_ <= kLowMoves && !step_tips_ && !game_win_) {
        if (react) play_role_action(HP);
        if (fnt_step_) fnt_step_->set_color({255, 82, 82});
        if (action_) action_->play("step_less", true);
        if (indication_action_) indication_action_->play("pello_step_less", false);
        step_tips_ = true;
    } else if (total_step_ > kLowMoves) {
        if (react) play_role_action(Bag);
        if (fnt_step_) fnt_step_->set_color({255, 255, 255});
        if (action_) action_->goto_frame_and_pause(kRestFrame);
        step_tips_ = false;
    } else if (total_step_ == 0) {
        can_open_bag_ = false;
        if (action_) action_->goto_frame_and_pause(kRestFrame);
    }
}

void GameBackgroundLayer::play_item_add_step_indication() {
    if (add_step_action_) add_step_action_->play("step_add", false);
}

void GameBackgroundLayer::play_skill_add_step_indication() {
    if (add_step_action_) add_step_action_->play("skill_step_add", false);
}

// ---- score ----

double GameBackgroundLayer::score_percent() const { return score_loading_ ? score_loading_->percent() : 0; }

void GameBackgroundLayer::play_score_animation(int score, const Vec2& position) {
    if (n_free_score_ == 0 || !parent()) {
        // Every label is in the air: the score still counts, without its label.
        play_add_score_animation(score);
        return;
    }
    const int index = free_stack_.back();
    free_stack_.pop_back();
    --n_free_score_;
    in_flight_.push_back(index);
    ScoreLabel& label = score_pool_[index];
    label.score = score;
    const Vec2 start(std::clamp(position.x, 200.0, 880.0), position.y + 100);
    label.node->set_position(start);
    label.node->set_scale(1.0);
    if (auto* t = dynamic_cast<engine::Text*>(label.node->find_descendant("text_5"))) t->set_string(std::to_string(score));
    parent()->add_child(label.node.get(), kLabelZOrder);
    label.timeline->attach(label.node.get());
    label.timeline->play("text_5", false);
    Vec2 target = start;
    if (auto* bar = find("panel_score/image_score_dia/image_progress_bar"))
        target = bar->convert_to_world_space(Vec2(bar->content_size().width / 2, bar->content_size().height / 2)) +
                 Vec2((score_percent() - 50) / 100 * kScoreBarWidth, 0);
    label.node->run_action(
        engine::Sequence::create(
            engine::DelayTime::create(20 * kFrame),
            engine::Spawn::create(engine::ActionEase::create(engine::MoveTo::create(0.4, target), engine::ease_curve::sine_in),
                                  engine::Sequence::create(engine::DelayTime::create(0.2), engine::ScaleTo::create(0.2, 0.5))),
            engine::CallFunc::create([this, index] { land_label(index); }))
            .get());
}

void GameBackgroundLayer::land_label(int index) {
    auto it = std::find(in_flight_.begin(), in_flight_.end(), index);
    if (it == in_flight_.end()) return;
    in_flight_.erase(it);
    ScoreLabel& label = score_pool_[index];
    engine::Ptr<engine::Widget> keep = label.node;
    label.node->stop_all_actions();
    label.node->remove_from_parent(false);
    free_stack_.push_back(index);
    ++n_free_score_;
    const int score = label.score;
    label.score = 0;
    play_add_score_animation(score);
}

void GameBackgroundLayer::land_score_labels() {
    while (!in_flight_.empty()) land_label(in_flight_.front());
}

void GameBackgroundLayer::play_add_score_animation(int score) {
    score_ += score;
    if (text_score_) text_score_->set_string(std::to_string(score_));
    if (star_count_ == 0 || !score_loading_) return;
    const double top = star_score_[star_count_ - 1];
    const double target = 100.0 * std::min<double>(score_, top) / top;
    const std::string key = "score_fill_" + std::to_string(++fill_serial_);
    schedule(
        [this, target, key, top](double) {
            double p = score_loading_->percent() + kFrame / 3.0 * 100;
            const bool done = p >= target;
            if (done) p = std::max(target, score_loading_->percent());
            score_loading_->set_percent(p);
            for (int i = 0; i < star_count_; ++i) {
                if (full_star_[i]->visible() || p * top / 100 < star_score_[i] - 1e-9) continue;
                full_star_[i]->set_visible(true);
                if (auto particle = ResourceManager::getInstance().getParticleByKey("PARTICLE_STAR")) {
                    particle->set_auto_remove_on_finish(true);
                    particle->set_position(28, 28);
                    full_star_[i]->add_child(particle.get());
                }
            }
            if (done) unschedule(key);
        },
        key, kFrame);
}

int GameBackgroundLayer::stars_reached() const {
    int stars = 0;
    for (int i = 0; i < star_count_; ++i)
        if (score_ >= star_score_[i]) stars = i + 1;
    return stars;
}

// ---- boss ----

void GameBackgroundLayer::set_boss_full_hp(int hp) {
    n_full_hp_ = n_current_hp_ = hp;
    boss_hp_percent_ = 100;
    if (boss_progress_blood_text_) boss_progress_blood_text_->set_string(std::to_string(hp) + "/" + std::to_string(hp));
    if (boss_progress_blood_) boss_progress_blood_->set_percent(100);
}

void GameBackgroundLayer::offset_boss_blood(double delta) {
    n_current_hp_ = std::max(0, n_current_hp_ + static_cast<int>(std::lround(delta)));
    set_boss_blood(n_full_hp_ > 0 ? 100.0 * n_current_hp_ / n_full_hp_ : 0);
}

void GameBackgroundLayer::set_boss_blood(double percent) {
    boss_hp_percent_ = std::max(0.0, percent);
    if (!boss_progress_blood_) return;
    boss_progress_blood_->set_percent(boss_hp_percent_);
    n_current_hp_ = std::max(0, n_current_hp_);
    if (boss_progress_blood_text_)
        boss_progress_blood_text_->set_string(std::to_string(n_current_hp_) + "/" + std::to_string(n_full_hp_));
}

void GameBackgroundLayer::set_boss_step(const Value& value) {
    if (boss_fnt_step_) {
        boss_fnt_step_->set_visible(true);
        boss_fnt_step_->set_string(value.is_number() ? std::to_string(value.to_int(0)) : value.to_string());
    }
    if (attack_number_) attack_number_->set_visible(false);
    if (attack_image_) attack_image_->set_visible(false);
}

void GameBackgroundLayer::set_boss_attack(const std::string& class_key, int number) {
    if (boss_fnt_step_) boss_fnt_step_->set_visible(false);
    if (auto* image = dynamic_cast<engine::ImageView*>(attack_image_)) {
        auto it = attack_img_map_.find(class_key);
        image->load_texture(it == attack_img_map_.end() ? "" : picture(it->second));
        // Without art the piece the boss drops still reads by its colour, as the goal icons do.
        if (image->renderer()->path().empty() && it != attack_img_map_.end())
            for (const auto& [kind, key] : candy_res_)
                if (key == it->second) image->set_color(GoalPicture::stand_in_colour(kind));
        image->set_visible(true);
    }
    if (attack_number_) {
        attack_number_->set_string(format_int("x%d", number));
        attack_number_->set_visible(true);
    }
}

// ---- skill gauge ----

double GameBackgroundLayer::skill_gauge() const { return skill_progress_ ? skill_progress_->percent() : 100; }

void GameBackgroundLayer::set_skill_percent(double percent) {
    if (!skill_progress_) return;
    skill_progress_->set_percent(std::clamp(100 - percent, 0.0, 100.0));
    if (percent >= 100 && !n_is_ready_) {
        if (skill_progress_->child_by_name("skill_particle"))
            throw std::logic_error("DUPLICATE PARTICLE !!!!!");
        auto p = engine::ptr_cast<engine::ParticleSystemNode>(
            ResourceManagerEx::get_instance().get_resource_by_key("skill_ready_particle"));
        if (p) {
            p->set_duration(-1);
            p->set_auto_remove_on_finish(false);
            p->set_scale(0.7);
            p->set_position(60, 60);
            skill_progress_->add_child(p.get(), 9, "skill_particle");
        }
        n_is_ready_ = true;
    } else if (percent < 100 && n_is_ready_) {
        if (auto* p = skill_progress_->child_by_name("skill_particle")) p->remove_from_parent();
        n_is_ready_ = false;
    }
}

// ---- end of level ----

void GameBackgroundLayer::play_battle_win_animation(Callback finished) {
    UiEffects::play("VOICE_win");
    game_win_ = true;
    const int level = LevelPlayer::get().current_level();
    TalkingDataManager& td = TalkingDataManager::getInstance();
    td.send_for_use_step(level, count_step_ - total_step_);
    td.send_for_surplus_step(level, total_step_);
    td.send_for_finish_time(level, game_time_);
    engine::Node* scene = parent() ? parent() : this;
    auto spine = ResourceManager::getInstance().getSpineByKey("SPINE_SUCCESS", 1.0);
    if (last_highlight_index_) stop_item_highlight_animation(last_highlight_index_);
    if (!spine) {
        if (finished) finished();
        return;
    }
    spine->set_position(director().visible_size().width / 2, director().visible_size().height / 2);
    scene->add_child(spine.get(), 100);
    if (auto p = ResourceManager::getInstance().getParticleByKey("PARTICLE_SUCCESS")) {
        p->set_auto_remove_on_finish(true);
        spine->add_child(p.get());
    }
    engine::SkeletonNode* raw = spine.get();
    auto done = std::make_shared<bool>(false);
    spine->set_complete_listener([raw, finished, done](int, const std::string&, int) {
        if (*done) return;
        *done = true;
        if (finished) finished();
        raw->retain();
        raw->autorelease();
        raw->remove_from_parent();
    });
    spine->set_animation(0, "success", false);
}

void GameBackgroundLayer::play_bonus_animation() {
    UiEffects::play("VOICE_superreward_1");
    MusicManager::play_bg_music(ResourceManager::getInstance().getAudioPathByKey("Super_Reward_Music").value_or("Super_Reward_Music"), true);
    play_once_at_centre("SPINE_SUPERREWARD", "super_reward", this, 5);
    play_role_action(Card);
}

void GameBackgroundLayer::hand_over(const std::string& result) {
    if (run_ended_) return;
    land_score_labels();
    if (result_callback_) result_callback_(result, score_, stars_reached());
}

void GameBackgroundLayer::win_jiesuan() {
    if (win_settled_) return;
    win_settled_ = true;
    hand_over("win");
}

// The continue offer of a level out of moves: paid, the level goes on with 5 more moves;
// declined, the lose screen (the end of the run in a weekly game).
void GameBackgroundLayer::battle_relive() {
    if (run_ended_) return;
    can_open_bag_ = false;
    GameObject* scene = GameGlobals::get().Scene.get();
    const bool tournament = scene && scene->get("is_tournament").truthy();
    auto offer = ReliveLayer::create(tournament ? ReliveLayer::Relive_Type::Tournament : ReliveLayer::Relive_Type::Normal);
    if (!tournament) {
        offer->set_is_boss(is_boss_);
        offer->setCurrentStage(goal_row());
    }
    offer->set_relive_times(relive_times_++);
    engine::Ptr<GameBackgroundLayer> self(this);
    offer->set_die_callback([self, tournament] {
        if (tournament) {
            self->battle_lost_tournament();
            return;
        }
        self->battle_lost();
        const int level = LevelPlayer::get().current_level();
        TalkingDataManager::getInstance().send_level_failure(level, "步数不足");
        LevelPlayer::get().add_mission_fail_times(level);
        if (self->is_boss_)
            TalkingDataManager::getInstance().send_for_boss_blood_remain(level, self->n_full_hp_ * self->boss_hp_percent_ / 100);
    });
    offer->set_relive_callback([self] {
        if (self->relive_callback_) self->relive_callback_();
    });
    LayerManager::getInstance().add_layer_to_scene(offer.get());
}

// The continue offer after a timing bomb: paid, 5 more moves and 5 more on every bomb; declined,
// the bomb goes off.
void GameBackgroundLayer::battle_relive_bomb() {
    if (run_ended_) return;
    can_open_bag_ = true;
    auto offer = ReliveLayer::create(ReliveLayer::Relive_Type::Boom);
    offer->set_is_boss(is_boss_);
    offer->setCurrentStage(goal_row());
    offer->set_relive_bomb_times(relive_bomb_times_++);
    engine::Ptr<GameBackgroundLayer> self(this);
    offer->set_die_callback([self] {
        if (self->die_bomb_callback_) self->die_bomb_callback_();
        const int level = LevelPlayer::get().current_level();
        TalkingDataManager::getInstance().send_level_failure(level, "定时炸弹爆炸");
        LevelPlayer::get().add_mission_fail_times(level);
    });
    offer->set_relive_callback([self] {
        if (self->relive_bomb_callback_) self->relive_bomb_callback_();
    });
    LayerManager::getInstance().add_layer_to_scene(offer.get());
}

std::vector<ReliveLayer::Goal> GameBackgroundLayer::goal_row() const {
    std::vector<ReliveLayer::Goal> row;
    for (const std::string& kind : goal_order_) {
        const auto left = goal_.find(kind), total = total_goal_.find(kind);
        row.push_back({kind, left == goal_.end() ? 0 : std::max(0, left->second.to_int(0)),
                       total == total_goal_.end() ? 0 : total->second.to_int(0)});
    }
    return row;
}

void GameBackgroundLayer::battle_lost() {
    UiEffects::play("VOICE_lose");
    hand_over("lose");
}

void GameBackgroundLayer::battle_lost_tournament() {
    if (GameObject* scene = GameGlobals::get().Scene.get())
        scene->send_message(MessagePool::get_free_ex("battle_lost_tournament", engine::Value(), Message::N_TUNNEL));
}

void GameBackgroundLayer::end_run() {
    run_ended_ = true;
    disable_touch();
}

void GameBackgroundLayer::resetGame() {
    if (action_) action_->play("resetting", false);
    if (auto* goal = find("panel_goal")) goal->set_visible(true);
    if (auto* plate = find("image_stage_num")) plate->set_visible(false);
}

void GameBackgroundLayer::resetGameTournament(int board) {
    if (action_) action_->play("resetting", false);
    if (auto* goal = find("panel_goal")) goal->set_visible(false);
    if (auto* plate = find("image_stage_num")) {
        if (auto* t = dynamic_cast<engine::Text*>(plate->child_by_name("font_stage_num")))
            t->set_string(format_int("第%d关", board));
        plate->set_visible(true);
    }
}

void GameBackgroundLayer::highlight_item() {
    auto available = [this](int s) { return use_times_[s - 1] > 0 && in_game_item_[s - 1] != "LOCKED"; };
    switch (total_step_) {
    case 1:
        if (hinted_[2]) stop_item_highlight_animation(3);
        break;
    case 2:
        if (available(3)) play_item_highlight_animation(3);
        break;
    case 3: {
        const int s = ProcessRandom::generator().next_double() > 0.5 ? 2 : 1;
        if (available(s)) play_item_highlight_animation(s);
        break;
    }
    case 4:
        if (available(4)) play_item_highlight_animation(4);
        break;
    case 5:
        if (available(5)) play_item_highlight_animation(5);
        break;
    default:
        break;
    }
}

void GameBackgroundLayer::play_item_highlight_animation(int slot) {
    if (last_highlight_index_) stop_item_highlight_animation(last_highlight_index_);
    engine::Widget* node = item_image_[slot - 1];
    if (!node) return;
    hint_rest_[slot - 1] = node->position();
    hinted_[slot - 1] = true;
    std::vector<engine::Ptr<engine::FiniteTimeAction>> wiggle;
    for (double deg : {-5.0, 10.0, -5.0, -5.0, 10.0, -5.0}) wiggle.push_back(engine::RotateBy::create(0.066, deg));
    auto cycle = engine::Sequence::create(
        engine::Spawn::create(engine::MoveBy::create(0.2, Vec2(0, 30)), engine::ScaleTo::create(0.2, 1.05)),
        engine::DelayTime::create(0.05), engine::Sequence::create(wiggle), engine::DelayTime::create(0.2),
        engine::Spawn::create(engine::MoveBy::create(0.2, Vec2(0, -30)), engine::ScaleTo::create(0.2, 1.0)),
        engine::DelayTime::create(0.5));
    auto forever = engine::RepeatForever::create(cycle);
    forever->set_tag(kHintActionTag);
    node->run_action(forever.get());
    last_highlight_index_ = slot;
}

void GameBackgroundLayer::stop_item_highlight_animation(int slot) {
    if (slot < 1 || slot > kSlots || !hinted_[slot - 1]) return;
    engine::Widget* node = item_image_[slot - 1];
    hinted_[slot - 1] = false;
    if (!node) return;
    node->stop_action_by_tag(kHintActionTag);
    node->set_scale(1.0);
    node->set_rotation(0);
    node->set_position(hint_rest_[slot - 1]);
}
