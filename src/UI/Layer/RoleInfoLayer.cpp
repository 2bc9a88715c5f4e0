/*
 * Runs the role screen: the constructor builds the roster from the player's role records, and
 * choosing a role rebuilds the skin carousel, selects that role's saved skin and refreshes the
 * stats. Control goes from chose_role to show_skin, select_skin and update_role_info, and that
 * last step writes the shown skin back to Player. cur_role_id_ has to be set before the skin
 * helpers run, since they read that role's list. Carousel cells count from 1 and include an empty
 * one at each end, so skin k sits in cell k + 1.
 */
#include "UI/Layer/RoleInfoLayer.h"

#include <cmath>

#include "GameEx/Foundations/Utils/GlobalHelpers.h"
#include "UI/Layer/SkillInfoLayer.h"
#include "UI/Layer/SpecialGiftLayer.h"
#include "UI/Layer/TopBarViceLayer.h"
#include "UI/Layer/UnlockRoleLayer.h"
#include "UI/Layer/UnlockSkinLayer.h"
#include "UI/Layer/WarningLayer.h"
#include "UI/Widget/ButtonWrap.h"
#include "core/LayerManager.h"
#include "core/NotificationUtil.h"
#include "core/Player.h"
#include "core/ResourceManager.h"
#include "core/Role_Data.h"
#include "core/Skill_Data.h"
#include "core/Skin_Data.h"
#include "core/TalkingDataManager.h"
#include "core/UIHelpers.h"
#include "core/UiEffects.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

using engine::Value;

namespace {
const std::string kPanel = "node/image_dia/";
const std::string kInfo = kPanel + "panel_role_info/";
const engine::Color3 kTeal{0x0B, 0x81, 0x77};
// While no art ships, the roster frames' stand-ins: the chosen one deep under its white name,
// the others light under their teal ones.
const engine::Color3 kChosenFrameStandIn{194, 24, 91};
const engine::Color3 kFrameStandIn{250, 210, 222};
constexpr const char* kMarker = "images/role_info/role_select.png";
// The marker is a bar in the gap under the carousel, above the roster.
constexpr double kMarkerWidth = 140, kMarkerHeight = 24, kMarkerBelow = 35;
constexpr double kMarkerRoom = 50;  // how far below the carousel its clip reaches

Player& player() { return Player::getInstance(); }
std::string text_key(const char* key, const char* fallback) {
    return ResourceManager::getInstance().getTextStringByKey(key).value_or(fallback);
}
// Rounds to the nearest whole percent, halves away from zero: 0.125 gives 13.
long percent(double fraction) { return std::lround(fraction * 100); }
void post(const char* name) { NotificationUtil::post(name); }

template <class W>
W* part(engine::Node* n, const std::string& name) {
    // A node of another type gives null, and callers use the result without a test, so names and
    // types have to match the layout.
    return dynamic_cast<W*>(n->find_descendant(name));
}
void toast(const std::string& text) {
    auto t = WarningLayer::create();
    t->set_text_string(text);
    LayerManager::getInstance().add_layer_to_scene(t.get());
}
}  // namespace

RoleInfoLayer::RoleInfoLayer() : ModalLayer("role_info_layer", "role_info.csb", "role_info") {
    add_child(TopBarViceLayer::create().get(), 1);
    auto* skill_name = widget(kInfo + "skill/text_name");
    skill_name->set_position(skill_name->position().x, skill_name->position().y - 15);
    widget(kInfo + "skill/text_num")->set_visible(false);
    roster_ = widget_as<engine::ListView>(kPanel + "panel_btn_role");
    carousel_ = widget_as<engine::ListView>(kPanel + "panel_skin/panel_skin");
    // The carousel shows its middle cells only, and the selected one's marker under them.
    const engine::Size shown = carousel_->content_size();
    // The markers hang at a negative y under their cells, so the clip starts 50 lower and is 50
    // taller, which leaves its top edge where it was. A marker 24 high centred at -35 reaches down
    // to -47, still inside.
    carousel_->set_clip_rect(engine::Rect(0, -kMarkerRoom, shown.width, shown.height + kMarkerRoom));
    // Has to follow the lookup of roster_ and come before chose_role, which walks the entries made
    // here.
    build_roster();

    for (bool forward : {false, true}) {
        auto arrow = wrap_button(kPanel + (forward ? "panel_skin/button_right" : "panel_skin/button_left"));
        arrow->addTouchEndCallback([this, forward] {
            UiEffects::play("Click1_Audio");
            scoll_list_view(forward);
        });
    }
    carousel_->set_touch_enabled(true);
    // Began stores the container's offset and Ended compares with it. An unmoved container is a
    // plain tap and is left to the cell's own button. Content dragged left (x falls, moved < 0)
    // steps forward. The length of the drag does not count: one swipe makes one step to an
    // unlocked skin, and the scroll starts from wherever the drag left the list.
    carousel_->set_touch_callback([this](engine::Widget*, engine::Widget::TouchEvent e) {
        const double x = carousel_->inner_container()->position().x;
        if (e == engine::Widget::TouchEvent::Began) swipe_from_ = x;
        if (e != engine::Widget::TouchEvent::Ended) return;
        const double moved = x - swipe_from_;
        if (moved == 0) return;
        schedule_once([this, moved](double) { scoll_list_view(moved < 0); }, "role_swipe", kSwipeDelay);
    });
    auto upgrade = wrap_button(kInfo + "button_upgrade");
    upgrade->addTouchEndCallback([this] {
        UiEffects::play("Click1_Audio");
        up_level_role();
        // These notifications go out whether or not the level rose: up_level_role returns nothing
        // and may have stopped at the full level or for lack of money. A listener can't take them
        // as proof of a level-up.
        post("role_levelup_pressed");
        schedule_once([](double) { post("role_levelup"); }, "role_levelup", 0.6);
        TRIGGER_EVENT("ROLE_UPGRADE_PRESSED");
    });
    auto skill = wrap_button(kInfo + "skill");
    skill->addTouchEndCallback([this] {
        post("skill_desc_button_pressed");
        UiEffects::play("Click1_Audio");
        open_skill_sheet();
    });
    auto des = wrap_button(kInfo + "skill/button_des");
    des->addTouchEndCallback([this] {
        UiEffects::play("Click1_Audio");
        open_skill_sheet();
    });
    wrap_close_button(kPanel + "button_close");

    cur_role_id_ = player().get_player_cur_role_id();
    // Stores the same id back into Player, then fills the carousel and the stats. The roster
    // entries and the carousel pointer must exist by now.
    chose_role(cur_role_id_);
    schedule_once([](double) { post("role_layer_entered"); }, "role_entered", 0.3);
    // Closed before then, the screen shows no more and its lesson waits for the next opening.
    schedule_once(
        [this](double) {
            if (!is_closing()) TRIGGER_EVENT("ROLE_INFO_SHOW", Value::record({{"id", cur_role_id_}}));
        },
        "role_info_show", 0.4);
}

// Works without an open role screen, so it takes the role saved in Player and not cur_role_id_.
// When no skeleton is found the node stays as it was. Each call adds one more figure, so a caller
// that refreshes has to clear the node first.
void RoleInfoLayer::add_role_animation(engine::Node* node, const std::string& animation) {
    Value role = Role_Data::getInstance().get_role_info_by_id(player().get_player_cur_role_id());
    if (auto spine = ResourceManager::getInstance().getSpineByKey(role.get("ui_spine_name").to_string(), 1.0)) {
        spine->set_animation(0, animation, true);
        node->add_child(spine.get());
    }
}

void RoleInfoLayer::build_roster() {
    roster_->set_touch_enabled(false);
    roster_->remove_all_items();
    const Value& records = player().get_player_role_info_vector();
    for (int64_t i = 1, n = records.len(); i <= n; ++i) {
        const std::string id = records.get(i).get("role_id").to_string();
        Value row = Role_Data::getInstance().get_role_info_by_id(id);
        auto entry = layout_copy(kPanel + "panel_btn_role/button_role_1");
        // Records count from 1 but the names from 0: record 1 becomes "button_role_0".
        entry->set_name("button_role_" + std::to_string(i - 1));
        part<engine::ImageView>(entry.get(), "image_role")->load_texture(row.get("res_key").to_string());
        part<engine::Text>(entry.get(), "text_name")->set_string(row.get("role_name").to_string());
        roster_->push_back_item(entry.get());
        auto wrap = ButtonWrap::create();
        wrap->wrap(entry.get(), ButtonWrap::EASEIN);
        // The id is captured by value because the loop's own string is gone when the press comes.
        wrap->addTouchEndCallback([this, id] { press_role(id); });
        // Runs parallel to the list: chose_role pairs roster_ids_[i] with item i, so an entry and
        // its id must be added together and in the same order.
        roster_ids_.push_back(id);
    }
}

void RoleInfoLayer::press_role(const std::string& role_id) {
    UiEffects::play("Click1_Audio");
    // Heard only on a change to role_101 from another role. The test has to come before
    // chose_role, which overwrites the saved id it compares with.
    if (player().get_player_cur_role_id() != "role_101" && role_id == "role_101") UiEffects::play("VOICE_tamo");
    // A locked role changes neither the selection nor the saved role; only the unlock dialog
    // opens.
    if (!player().get_player_role_info_by_id(role_id).get("is_unlock").truthy()) {
        auto dialog = UnlockRoleLayer::create();
        dialog->set_cur_role(role_id);
        dialog->set_go_on_enable(card_enable_);
        // The callback owns a reference to this screen, so close_self has a live object to work on
        // even if the screen has left the scene by then.
        dialog->set_swtich_callback([self = engine::Ptr<RoleInfoLayer>(this)] { self->close_self(); });
        LayerManager::getInstance().add_layer_to_scene(dialog.get());
        return;
    }
    post("role_select_pressed");
    schedule_once([](double) { post("role_changed"); }, "role_changed", 0.3);
    if (timeline()->has_animation("role_title")) timeline()->play("role_title", false);
    chose_role(role_id);
    TRIGGER_EVENT("ROLE_BUTTON_PRESSED", Value::record({{"id", role_id}}));
}

// Makes no lock test of its own: press_role tests before calling, and the constructor passes the
// saved role. Any other caller has to bring an unlocked role.
void RoleInfoLayer::chose_role(const std::string& role_id) {
    cur_role_id_ = role_id;
    player().set_player_cur_role_id(role_id);
    for (std::size_t i = 0; i < roster_ids_.size(); ++i) {
        auto* entry = dynamic_cast<engine::ImageView*>(roster_->item(i));
        const bool chosen = roster_ids_[i] == role_id;
        entry->load_texture(chosen ? "images/role_info/role_btn_select.png" : "images/role_info/role_btn_dia.png");
        // Only a frame without a picture path is tinted, so loaded art keeps its own colours.
        if (entry->renderer()->path().empty()) entry->set_color(chosen ? kChosenFrameStandIn : kFrameStandIn);
        part<engine::Widget>(entry, "image_role")->set_opacity(chosen ? 255 : 127);
        auto* name = part<engine::Text>(entry, "text_name");
        name->set_color(chosen ? engine::Color3{255, 255, 255} : kTeal);
        name->set_font_size(chosen ? 40 : 30);
    }
    show_skin(role_id);
}

// Read from the role table at each call and in its order. The table counts from 1 and the returned
// vector from 0, hence list[p - 1] and list[cell - 2] in the callers.
std::vector<std::string> RoleInfoLayer::skins() const {
    std::vector<std::string> out;
    Value list = Role_Data::getInstance().get_role_info_by_id(cur_role_id_).get("skin_id_list");
    for (int64_t i = 1, n = list.len(); i <= n; ++i) out.push_back(list.get(i).to_string());
    return out;
}

bool RoleInfoLayer::skin_unlocked(const std::string& skin_id) const {
    return player().get_player_skin_info_by_id(skin_id).get("is_unlock").truthy();
}

// Rebuilds the whole carousel. The empty cells at both ends let the first and the last skin stand
// in the middle: three skins make five cells, where 1 and 5 are empty and 2 to 4 hold skins 1 to
// 3.
void RoleInfoLayer::show_skin(const std::string& role_id) {
    const std::vector<std::string> list = skins();
    const int n = static_cast<int>(list.size());
    carousel_->remove_all_items();
    // These raw pointers belong to children of the cells just removed, so they are dropped
    // together with them.
    markers_.clear();
    for (int cell = 1; cell <= n + 2; ++cell) {
        auto item = layout_copy(kPanel + "panel_skin/panel_skin/panel_1");
        carousel_->push_back_item(item.get());
        auto marker = engine::Sprite::create(kMarker);
        marker->set_content_size({kMarkerWidth, kMarkerHeight});
        marker->set_color({236, 64, 122});
        marker->set_position(item->content_size().width / 2, -kMarkerBelow);
        marker->set_visible(false);
        item->add_child(marker.get());
        // The empty cells get a marker too, which keeps markers_[i] equal to cell i + 1 for
        // select_skin.
        markers_.push_back(marker.get());
        const bool spacer = cell == 1 || cell == n + 2;
        // Hides everything in an empty cell. In a skin's cell everything is shown but the marker,
        // which select_skin turns on for one cell.
        for (const auto& child : item->children()) child->set_visible(!spacer && child.get() != marker.get());
        if (spacer) continue;
        const std::string skin_id = list[cell - 2];
        auto* image = part<engine::ImageView>(item.get(), "image_skin");
        image->load_texture(Skin_Data::getInstance().get_skin_info_by_id(skin_id).get("res_key").to_string());
        part<engine::Widget>(item.get(), "image_lock")->set_visible(!skin_unlocked(skin_id));
        auto wrap = ButtonWrap::create();
        wrap->wrap(image, ButtonWrap::NORMAL);
        wrap->addTouchEndCallback([this, skin_id, cell] { press_skin(skin_id, cell); });
    }
    // Set before the next line because get_cur_skin_index searches for this id. If the role's list
    // lacks it, the index is 1 and the first skin's cell is marked.
    cur_skin_id_ = player().get_player_role_info_by_id(role_id).get("skin_id").to_string();
    select_skin(cur_skin_id_, get_cur_skin_index() + 1);
}

void RoleInfoLayer::press_skin(const std::string& skin_id, int cell) {
    UiEffects::play("Click1_Audio");
    // For a locked skin the marker, the stats and the saved skin stay as they are, and the dialog
    // gets both the role and the skin.
    if (skin_unlocked(skin_id)) return select_skin(skin_id, cell);
    auto dialog = UnlockSkinLayer::create();
    dialog->set_cur_skin(cur_role_id_, skin_id);
    dialog->set_swtich_callback([self = engine::Ptr<RoleInfoLayer>(this)] { self->close_self(); });
    dialog->set_go_on_enable(card_enable_);
    LayerManager::getInstance().add_layer_to_scene(dialog.get());
}

int RoleInfoLayer::get_cur_skin_index() const {
    const std::vector<std::string> list = skins();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == cur_skin_id_) return static_cast<int>(i) + 1;
    return 1;
}

// With three skins of which 1 and 3 are unlocked, a step forward from 1 passes 2 and stops at 3,
// and the next one wraps to 1. An empty list returns early, before the modulo and the indexing.
void RoleInfoLayer::scoll_list_view(bool forward) {
    const std::vector<std::string> list = skins();
    const int n = static_cast<int>(list.size());
    if (n == 0) return;
    int p = get_cur_skin_index();
    // One full turn at most: a role without another unlocked skin stays where it is.
    for (int step = 0; step < n; ++step) {
        // Positions run from 1 to n: forward from n gives n % n + 1 = 1, and backward from 1 gives
        // n.
        p = forward ? (p % n) + 1 : (p == 1 ? n : p - 1);
        if (skin_unlocked(list[p - 1])) break;
    }
    // Position p lies one cell further on because of the leading empty cell.
    select_skin(list[p - 1], p + 1);
}

void RoleInfoLayer::select_skin(const std::string& skin_id, int cell) {
    cur_skin_id_ = skin_id;
    const int n = static_cast<int>(skins().size());
    // Maps cell 2 to 0 percent and cell n + 1 to 100: with three skins, cell 3 gives 100 * 1 / 2 =
    // 50. One skin leaves nothing to scroll, and n - 1 would be a zero divisor.
    const double target = n > 1 ? 100.0 * (cell - 2) / (n - 1) : 0;
    // A scroll still running from the last selection would go on pulling towards its old target.
    unschedule("role_carousel");
    // The opening selection jumps into place and later ones glide, also after a change of role,
    // because the flag is not raised again.
    if (is_first_in_) {
        is_first_in_ = false;
        carousel_->jump_to_percent(target);
    } else {
        const double from = carousel_->scroll_percent();
        // The lambda's captures are const, so the time that grows from frame to frame lives behind
        // a pointer.
        auto elapsed = std::make_shared<double>(0);
        schedule(
            [this, from, target, elapsed](double dt) {
                *elapsed = std::min(kScrollTime, *elapsed + dt);
                // elapsed is capped at kScrollTime, so a long frame ends at the target and not
                // beyond it.
                carousel_->jump_to_percent(from + (target - from) * *elapsed / kScrollTime);
                if (*elapsed >= kScrollTime) unschedule("role_carousel");
            },
            "role_carousel");
    }
    for (std::size_t i = 0; i < markers_.size(); ++i) markers_[i]->set_visible(static_cast<int>(i) + 1 == cell);
    update_role_info();
}

// Redraws the stats and also stores the selection, so a call meant only to refresh writes to
// Player as well.
void RoleInfoLayer::update_role_info() {
    auto& roles = Role_Data::getInstance();
    Value role = roles.get_role_info_by_id(cur_role_id_);
    const int level = player().get_player_role_info_by_id(cur_role_id_).get("role_level").to_int(1);
    Value row = roles.get_role_level_by_id_level(cur_role_id_, level);
    // The gains below are the current row less this one, so they show what the last level-up
    // brought, not the next: atk_add of 30 after 24 reads "+6". At level 1 this asks for level 0.
    Value before = roles.get_role_level_by_id_level(cur_role_id_, level - 1);
    Value skin = Skin_Data::getInstance().get_skin_info_by_id(cur_skin_id_);
    Value skill = Skill_Data::getInstance().get_skill_info_by_id(role.get("skill_id").to_string());
    widget_as<engine::Text>(kPanel + "panel_mask/image_role_title/text_role_name")->set_string(role.get("role_name").to_string());
    widget_as<engine::Text>(kInfo + "text_role_level")->set_string("LV." + std::to_string(level));
    widget_as<engine::Text>(kInfo + "skill/text_name")->set_string(skill.get("skill_name").to_string());

    // A missing max_level counts as 20 here and in up_level_role; the two defaults have to agree,
    // or the button and the upgrade would disagree.
    const bool full = level >= role.get("max_level").to_int(20);
    widget(kInfo + "image_price")->set_visible(!full);
    widget(kInfo + "button_upgrade")->set_visible(!full);
    widget(kInfo + "button_upgrade")->set_touch_enabled(!full);
    widget(kInfo + "image_level_full")->set_visible(full);
    widget_as<engine::Text>(kInfo + "button_upgrade/text_upgrade")
        ->set_string(full ? text_key("RoleInfoLayer_1", "已满级") : text_key("RoleInfoLayer_2", "升级"));
    if (!full) {
        // The current level's row holds the price of the step to the next level, and up_level_role
        // charges from the same row.
        widget_as<engine::Text>(kInfo + "image_price/text_gold")->set_string(std::to_string(row.get("gold_cost").to_int()));
        widget_as<engine::Text>(kInfo + "image_price/text_jewel")->set_string(std::to_string(row.get("jewel_cost").to_int()));
    }
    auto num = [](double v) { return std::to_string(std::lround(v)); };
    // Each stat is the skin's base plus the role level's addition: init_atk 100 with atk_add 30
    // shows 130, and bonuses of 0.05 and 0.1 show 15%.
    widget_as<engine::Text>(kInfo + "atk/text_num")
        ->set_string(num(skin.get("init_atk").to_number() + row.get("atk_add").to_number()));
    widget_as<engine::Text>(kInfo + "score_bonus/text_num")
        ->set_string(std::to_string(percent(skin.get("init_score_add").to_number() + row.get("score_add").to_number())) + "%");
    widget_as<engine::Text>(kInfo + "gold_bonus/text_num")
        ->set_string(std::to_string(percent(skin.get("init_gold_add").to_number() + row.get("gold_add").to_number())) + "%");
    widget_as<engine::ImageView>(kPanel + "image_skin_1")->load_texture(skin.get("res_key").to_string());

    const std::string gains = kInfo + "panel_bonus_num/";
    widget_as<engine::Text>(gains + "text_atk_num")
        ->set_string("+" + num(row.get("atk_add").to_number() - before.get("atk_add").to_number()));
    widget_as<engine::Text>(gains + "text_score _num")
        ->set_string("+" + std::to_string(percent(row.get("score_add").to_number() - before.get("score_add").to_number())) + "%");
    widget_as<engine::Text>(gains + "text_gold _num")
        ->set_string("+" + std::to_string(percent(row.get("gold_add").to_number() - before.get("gold_add").to_number())) + "%");
    widget_as<engine::Text>(gains + "text_des _num")
        ->set_string(level > 1 && player().is_player_up_skill_level(cur_role_id_) ? "+1" : "+0");

    // Saved twice: as this role's own skin, and as the player's current one.
    player().set_player_role_skin_map(cur_role_id_, cur_skin_id_);
    player().set_player_cur_skin_id(cur_skin_id_);
}

// Tests the level, then gold, then jewels, and returns before anything is spent or reported. A
// balance equal to the price is enough: 500 gold pays a cost of 500. When both are short, only the
// gold offer appears.
void RoleInfoLayer::up_level_role() {
    Player& p = player();
    Value role = Role_Data::getInstance().get_role_info_by_id(cur_role_id_);
    const int level = p.get_player_role_info_by_id(cur_role_id_).get("role_level").to_int(1);
    const int max_level = role.get("max_level").to_int(20);
    if (level >= max_level) return;
    Value row = Role_Data::getInstance().get_role_level_by_id_level(cur_role_id_, level);
    const double gold = row.get("gold_cost").to_number(), jewel = row.get("jewel_cost").to_number();
    if (gold > p.get_player_gold()) {
        LayerManager::getInstance().add_layer_to_scene(SpecialGiftLayer::create(SpecialGiftLayer::Gold).get());
        return toast(text_key("needGold", "金币不足"));
    }
    if (jewel > p.get_player_jewel()) {
        // The jewel offer and its message wait for check_is_buy_gift to call back; the level-up
        // ends here either way.
        p.check_is_buy_gift([] {
            LayerManager::getInstance().add_layer_to_scene(SpecialGiftLayer::create(SpecialGiftLayer::Jewel).get());
            toast(text_key("needJewel", "钻石不足"));
        });
        return;
    }
    auto& analytics = TalkingDataManager::getInstance();
    analytics.send("每个角色升级次数统计", Value::record({{p.get_player_cur_role_id(), level}}));
    NotificationUtil::post_daily_task("task_11", 1);
    // level is still the old value: with a maximum of 20, the step from 19 to 20 posts this.
    if (level >= max_level - 1) NotificationUtil::post_achv("achv_02", 1);
    if (timeline()->has_animation("role_level_up")) timeline()->play("role_level_up", false);
    for (const char* stat : {"atk", "score_bonus", "gold_bonus", "skill"}) {
        auto* row_widget = widget(kInfo + stat);
        if (auto effect = ResourceManager::getInstance().getParticleByKey("PARTICLE_LEVEL_UP")) {
            effect->set_position(row_widget->content_size().width / 2, row_widget->content_size().height / 2);
            row_widget->add_child(effect.get(), 1);
        }
    }
    p.add_player_gold(-gold);
    p.add_player_jewel(-jewel);
    if (jewel > 0) analytics.sendOnPurchase("角色升级", 1, jewel);
    // Has to come before the refresh, which reads the new level from Player.
    p.upgrade_player_role(cur_role_id_, 1);
    update_role_info();
}

void RoleInfoLayer::open_skill_sheet() { LayerManager::getInstance().add_layer_to_scene(SkillInfoLayer::create().get()); }

void RoleInfoLayer::before_close() {
    set_list_fade_out(widget(kPanel + "panel_skin"));
    set_list_fade_out(roster_);
}
