/*
 * Prepares the start of one level and keeps account of the boosters chosen for it. tap_item pays
 * for a booster the moment it is chosen and notes in source_ how, so that give_back can reverse
 * exactly that. Leaving through close_self or on_exit returns the choices, unless press_start has
 * set starting_; from then on they belong to the run. Control then passes through the start
 * animation to spend_and_enter, which takes the energy, and on to enter_level, which hands the
 * start record to the loading scene.
 */
#include "UI/Layer/LevelInfoLayer.h"

#include <algorithm>

#include "GameEx/Foundations/LevelBuilder.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/Utils/GlobalHelpers.h"
#include "UI/Layer/ItemInfoLayer.h"
#include "UI/Layer/MaskLayer.h"
#include "UI/Layer/RoleInfoLayer.h"
#include "UI/Layer/SpecialGiftLayer.h"
#include "UI/Layer/TopBarLayer.h"
#include "UI/Scene/LoadingScene.h"
#include "UI/Widget/ButtonWrap.h"
#include "UI/Widget/CommonUtil.h"
#include "UI/Widget/GoalPicture.h"
#include "UI/Widget/LevelRankPanel.h"
#include "UI/Layer/WarningLayer.h"
#include "core/Bag_Data.h"
#include "core/LayerManager.h"
#include "core/Mission_Data.h"
#include "core/NotificationUtil.h"
#include "core/Player.h"
#include "core/Prop_Data.h"
#include "core/RPC.h"
#include "core/ResourceManager.h"
#include "core/Role_Data.h"
#include "core/Shop_Item_Data.h"
#include "core/Skill_Data.h"
#include "core/Skin_Data.h"
#include "core/TalkingDataManager.h"
#include "core/UIHelpers.h"
#include "core/UiEffects.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace {
constexpr const char* kDia = "node/image_dia/";
constexpr double kOpenMask = 0.7, kEnterDelay = 0.5, kParticleDelay = 0.7;
constexpr int kTopMaskZOrder = 99999, kStartSpineZOrder = 3, kParticleZOrder = 4;

int newest_level() {
    const engine::Value row = Mission_Data::getInstance().get_mission_info_by_id(Player::getInstance().get_player_newest_mission_id());
    // Without a record of the newest mission the level counts as 0, which locks each booster whose
    // Unlock_level is above 0.
    return row.is_table() ? row.get("mission_level").to_int() : 0;
}
}  // namespace

engine::Value LevelInfoLayer::level_config(int level) {
    try {
        // A session already running is used as it is. Otherwise a local one exists just for this
        // read and ends with the block, whether the configuration is returned or an exception is
        // thrown.
        if (LevelSession::current()) return LevelBuilder::get_instance().get_level_config(level);
        LevelSession preview;
        LevelBuilder::get_instance().pre_build();
        return LevelBuilder::get_instance().get_level_config(level);
    } catch (const std::exception& e) {
        engine::logf("level information: the goals of level %d cannot be read: %s", level, e.what());
        // The nil value is the sign of failure: build_goals turns it into readable_ = false, and
        // press_start then refuses to start.
        return engine::Value();
    }
}

LevelInfoLayer::GoalPlace LevelInfoLayer::goal_place(int i, int n) {
    // The fewer the goals, the larger and wider apart they stand. Four goals get spacing 100,
    // offsets -150, -50, 50 and 150, scale 1 and no drop; two get spacing 130, offsets -65 and 65,
    // scale 1.5 and a drop of 20; a single one sits in the centre at scale 1.75 with a drop of 30.
    const double spacing = 100 + (4 - n) * 15;
    return {spacing * (i - 1 - (n - 1) / 2.0), 1 + (4 - n) / 4.0, (4 - n) * 10.0};
}

LevelInfoLayer::LevelInfoLayer() : ModalLayer("level_info_layer", "game_set_out.csb", "item_info") {
    set_tag(kTag);
    add_child(TopBarLayer::create().get(), kRootZOrder + 1);
    level_ = Player::getInstance().get_player_current_level();

    open_mask_ = MaskLayer::create();
    add_child(open_mask_.get(), kTopMaskZOrder);
    run_after(this, kOpenMask, [this] {
        if (open_mask_) open_mask_->remove_from_parent();
        open_mask_ = nullptr;
        // A screen the back key closed during its opening shows no more: a lesson started now
        // would point into it as it leaves and hold its mask over the map.
        if (!is_closing()) TRIGGER_EVENT("LEVEL_INFO_SHOW", engine::Value::record({{"level", level_}}));
    });

    auto& rm = ResourceManager::getInstance();
    widget_as<engine::Text>(std::string(kDia) + "image_stage_dia/text_stage")
        ->set_string(fill_text(rm.getTextStringByKey("LevelInfoLayer_1").value_or("第%d关"), {std::to_string(level_)}));
    show_role();
    build_goals();
    build_items();

    auto wrap = [this](const std::string& name) { return wrap_button(kDia + name); };
    left_ = wrap("button_left");
    right_ = wrap("button_right");
    skin_ = wrap("button_skin");
    left_->addTouchEndCallback([this] { switch_role(-1); });
    right_->addTouchEndCallback([this] { switch_role(+1); });
    skin_->addTouchEndCallback([] {
        UiEffects::play("Click1_Audio");
        if (Player::getInstance().get_player_cur_role_id() == "role_101") UiEffects::play("VOICE_tamo");
        LayerManager::getInstance().add_layer_to_scene(RoleInfoLayer::create().get());
    });
    // The role picture, name and level follow this event, so a change made on the role screen
    // opened from here shows up without a call back.
    skin_listener_ = engine::Director::instance().event_dispatcher().add_custom_listener(
        NotificationUtil::EventType::player_skin_change, [this](engine::EventCustom&) { show_role(); }, this);

    rank_ = std::make_unique<LevelRankPanel>(this, "game_set_out.csb", root(), 0.5);
    Player& p = Player::getInstance();
    const engine::Value row = Mission_Data::getInstance().get_mission_info_by_level(level_);
    // A level missing from the table leaves this nil instead of asking for a record without an id.
    const engine::Value mine = row.is_table() ? p.get_player_mission_info_by_id(row.get("mission_id")) : engine::Value();
    // The stored best goes up again at every opening, so a win whose upload failed is ranked later.
    rank_->upload(level_, mine.get("star_count").to_int(), mine.get("max_score").to_number(),
                  [] { global_check_remote_archive([] {}); });

    close_ = wrap("button_close");
    close_->addTouchEndCallback([this] {
        UiEffects::play("Click_Audio");
        close_self();
    });
    start_ = wrap("button_start");
    engine::Widget* start = widget(std::string(kDia) + "button_start");
    move_cycle_action(start);
    // The beat holds still under the finger, so it does not fight the press, and beats again
    // when the touch slips off.
    start_->addTouchBeginCallback([start] {
        // The beat may be stopped in mid-swell, so the scale has to be put back by hand.
        start->stop_action_by_tag(CYCLE_ACTION_TAG);
        start->set_scale(1);
    });
    start_->addTouchCancelCallback([start] { origin_cycle_action(start); });
    start_->addTouchEndCallback([this] { press_start(); });
}

// Defaulted here, where LevelRankPanel is a complete type, as its owner rank_ needs when it is
// destroyed.
LevelInfoLayer::~LevelInfoLayer() = default;

void LevelInfoLayer::on_open_end() { timeline()->play("light", true); }

void LevelInfoLayer::show_role() {
    Player& p = Player::getInstance();
    const std::string role = p.get_player_cur_role_id();
    const engine::Value skin = Skin_Data::getInstance().get_skin_info_by_id(p.get_player_cur_skin_id());
    // A skin without a record keeps the picture shown before.
    if (skin.is_table()) widget_as<engine::ImageView>(std::string(kDia) + "image_role")->load_texture(skin.get("res_key").to_string());
    widget_as<engine::Text>(std::string(kDia) + "text_role_name")
        ->set_string(Role_Data::getInstance().get_role_info_by_id(role).get("role_name").to_string());
    // A role with no stored level is shown as level 1.
    const int level = p.get_player_role_info_by_id(role).get("role_level").to_int(1);
    widget_as<engine::Text>(std::string(kDia) + "text_role_level")->set_string("lv." + std::to_string(level));
}

void LevelInfoLayer::build_goals() {
    const std::string goal = std::string(kDia) + "image_goal_dia/";
    const engine::Value config = level_config(level_);
    readable_ = config.is_table();
    const engine::Value boss = config.get("boss");
    // A boss entry without a texture counts as no boss, and the level shows its ordinary goals.
    const bool has_boss = boss.is_table() && !boss.get("texture").is_nil();
    widget(goal + "panel_candy")->set_visible(!has_boss);
    widget(goal + "panel_boss")->set_visible(has_boss);
    if (has_boss) {
        const std::string texture = boss.get("texture").to_string();
        // "boss_3" gives "3" and so the picture boss_3.png; a texture without the prefix falls
        // back to picture 1.
        const std::string n = texture.rfind("boss_", 0) == 0 ? texture.substr(5) : "1";
        widget_as<engine::ImageView>(goal + "panel_boss/image_boss")->load_texture("images/boss/boss_" + n + ".png");
        return;
    }
    // The picture and number of the layout serve as the measure: the goals made below take their
    // size, place and colour from them.
    engine::Widget* picture_at = widget(goal + "panel_candy/image_candy");
    engine::Widget* amount_at = widget(goal + "panel_candy/text_candy_num");
    // Amounts of 0 are skipped and at most four goals are kept, the number goal_place is laid out
    // for. Amounts of 20, 0 and 15 give two goals.
    std::vector<std::pair<std::string, int>> shown;
    if (config.get("reqs").is_table())
        config.get("reqs").as_table().for_each([&](const engine::Value& kind, const engine::Value& amount) {
            if (amount.to_int() != 0 && shown.size() < 4) shown.emplace_back(kind.to_string(), amount.to_int());
        });
    const int n = static_cast<int>(shown.size());
    for (int i = 1; i <= n; ++i) {
        const GoalPlace place = goal_place(i, n);
        engine::Node* panel = picture_at->parent();
        auto sprite = GoalPicture::create(shown[i - 1].first, picture_at->content_size());
        // Only the number is lowered by the drop, which makes room for the enlarged picture above
        // it.
        sprite->set_position(picture_at->position().x + place.dx, picture_at->position().y);
        sprite->set_scale(place.scale);
        panel->add_child(sprite.get(), 1, "goal_" + shown[i - 1].first);
        auto amount = engine::Text::create(std::to_string(shown[i - 1].second), 36);
        amount->set_color(amount_at->color());
        amount->set_position(amount_at->position().x + place.dx, amount_at->position().y - place.drop);
        amount->set_scale(place.scale);
        panel->add_child(amount.get(), 1, "goal_num_" + shown[i - 1].first);
    }
}

void LevelInfoLayer::build_items() {
    Player& p = Player::getInstance();
    const int newest = newest_level();
    const std::string items = std::string(kDia) + "image_item/";
    for (int s = 1; s <= kSlots; ++s) {
        const std::string slot = items + "item_" + std::to_string(s) + "/";
        const engine::Value prop = Prop_Data::getInstance().get_prop_info_by_id(item_id_[s - 1]);
        const engine::Value shop = Shop_Item_Data::getInstance().get_shop_item_info_by_id(item_id_[s - 1]);
        // With an Unlock_level of 12 the booster is locked while the newest level is 11 and opens
        // at 12.
        locked_[s - 1] = newest < prop.get("Unlock_level").to_int();
        owned_[s - 1] = p.get_player_bag_info_by_id(item_id_[s - 1]).get("item_num").to_int();
        widget(slot + "image_get")->set_visible(false);
        widget_as<engine::Text>(slot + "text_unlock_num")->set_string(prop.get("lock_text").to_string());
        widget(slot + "text_unlock_num")->set_visible(locked_[s - 1]);
        auto* price = widget_as<engine::Text>(slot + "text_price");
        price->set_string(std::to_string(shop.get("cost").to_int()));
        if (auto icon = Shop_Item_Data::getInstance().get_res_by_currency(shop.get("currency").to_string()))
            widget_as<engine::ImageView>(slot + "image_gold")->load_texture(*icon);
        const engine::Value bag = Bag_Data::getInstance().get_bag_info_by_id(item_id_[s - 1]);
        widget_as<engine::ImageView>(slot + "image_item")->load_texture(bag.get("res_key").to_string());
        if (owned_[s - 1] > 0) {
            auto* count = widget_as<engine::Text>(slot + "image_mark/text_num");
            // A stock in the thousands is drawn smaller rather than past its badge.
            count->set_max_width(widget(slot + "image_mark")->content_size().width);
            count->set_string(std::to_string(owned_[s - 1]));
            price->set_string(ResourceManager::getInstance().getTextStringByKey("LevelInfoLayer_3").value_or("免费"));
            // The currency picture is hidden next to this text, so the word moves 10 to the left.
            price->set_position(price->position().x - 10, price->position().y);
            widget(slot + "image_gold")->set_visible(false);
        } else {
            widget(slot + "image_mark")->set_visible(false);
        }
        // Comes after the stock and price are filled in, so a locked slot hides them even when the
        // player owns some. The continue leaves slot_ for it unset, and no press is wired.
        if (locked_[s - 1]) {
            widget_as<engine::ImageView>(items + "item_" + std::to_string(s))->load_texture("images/item/item_lock_1.png");
            for (const char* part : {"image_item", "text_price", "image_gold", "image_mark"}) widget(slot + part)->set_visible(false);
            widget(items + "item_" + std::to_string(s))->set_touch_enabled(false);
            continue;
        }
        slot_[s - 1] = wrap_button(items + "item_" + std::to_string(s));
        slot_[s - 1]->addTouchEndCallback([this, s] { tap_item(s); });
    }
    // The info button depends on the first booster alone: once that is unlocked it shows, even if
    // the other two are still locked.
    widget(items + "button_info")->set_visible(!locked_[0]);
    if (!locked_[0]) {
        info_ = wrap_button(items + "button_info");
        // The sheet leaves out the boosters still locked here.
        info_->addTouchEndCallback([this] {
            UiEffects::play("Click1_Audio");
            auto sheet = ItemInfoLayer::create();
            std::vector<std::string> states;
            for (bool locked : locked_) states.push_back(locked ? "LOCKED" : "can_use");
            sheet->hide_item(states);
            LayerManager::getInstance().add_layer_to_scene(sheet.get());
        });
    }
}

void LevelInfoLayer::tap_item(int s) {
    if (starting_ || is_closing()) return;
    TRIGGER_EVENT("OUT_GAME_ITEM_SELECTED");
    UiEffects::play("Click1_Audio");
    Player& p = Player::getInstance();
    const std::string& id = item_id_[s - 1];
    // A tap on a chosen slot takes the choice back. Otherwise the sources are tried in a fixed
    // order: the bag first, then the free piece of the guide, and the player's money last.
    if (source_[s - 1] != Source::None) {
        give_back(s);
    } else if (owned_[s - 1] > 0) {
        // owned_ may stay as read at the opening: a slot holds one piece at most and returns it
        // before it can take another.
        p.add_player_bag_info_by_id(id, -1);
        source_[s - 1] = Source::Bag;
    } else if (is_fish_guide) {
        // Cleared as it is used, so the flag covers a single piece and the next booster without
        // stock has to be paid for.
        is_fish_guide = false;
        source_[s - 1] = Source::Free;
    } else {
        const engine::Value shop = Shop_Item_Data::getInstance().get_shop_item_info_by_id(id);
        // Everything other than "jewel" is paid in gold, here and in give_back alike, so the price
        // returns to the currency it came from.
        const bool gold = shop.get("currency").to_string() != "jewel";
        const double cost = shop.get("cost").to_number();
        // Exactly the price is enough: 50 gold buys a booster that costs 50. On a shortage the
        // method returns with source_ still None, so nothing is marked as chosen and nothing can
        // be refunded.
        if ((gold ? p.get_player_gold() : p.get_player_jewel()) < cost) {
            LayerManager::getInstance().add_layer_to_scene(
                SpecialGiftLayer::create(gold ? SpecialGiftLayer::Gold : SpecialGiftLayer::Jewel).get());
            const char* key = gold ? "needGold" : "needJewel";
            auto toast = WarningLayer::create();
            toast->set_text_string(ResourceManager::getInstance().getTextStringByKey(key).value_or(gold ? "金币不足" : "钻石不足"));
            LayerManager::getInstance().add_layer_to_scene(toast.get());
            return;
        }
        if (gold) {
            p.add_player_gold(-cost);
        } else {
            p.add_player_jewel(-cost);
            TalkingDataManager::getInstance().sendOnPurchase(id, 1, cost);
        }
        source_[s - 1] = Source::Bought;
    }
    show_chosen(s);
}

// Only what was paid goes back: a bag item to the bag, a bought one's price; a free one nothing.
void LevelInfoLayer::give_back(int s) {
    Player& p = Player::getInstance();
    const std::string& id = item_id_[s - 1];
    if (source_[s - 1] == Source::Bag) {
        p.add_player_bag_info_by_id(id, 1);
    } else if (source_[s - 1] == Source::Bought) {
        const engine::Value shop = Shop_Item_Data::getInstance().get_shop_item_info_by_id(id);
        if (shop.get("currency").to_string() == "jewel") p.add_player_jewel(shop.get("cost").to_number());
        else p.refund_player_gold(shop.get("cost").to_number());
    }
    // Clearing the source makes the return happen once: when on_exit follows close_self, it finds
    // None and pays nothing more.
    source_[s - 1] = Source::None;
}

void LevelInfoLayer::show_chosen(int s) {
    const std::string slot = std::string(kDia) + "image_item/item_" + std::to_string(s) + "/";
    const bool on = source_[s - 1] != Source::None;
    widget(slot + "image_get")->set_visible(on);
    // A chosen booster is drawn at about half brightness under its mark, and giving it back
    // restores full colour.
    const unsigned char c = on ? 127 : 255;
    widget(slot + "image_item")->set_color({c, c, c});
}

void LevelInfoLayer::switch_role(int step) {
    if (starting_ || is_closing()) return;
    UiEffects::play("Click1_Audio");
    Player& p = Player::getInstance();
    const engine::Value& roles = p.get_player_role_info_vector();
    const int n = static_cast<int>(roles.len());
    if (n == 0) return;
    // Stays at the first role when the current one is not in the list.
    int pos = 1;
    for (int i = 1; i <= n; ++i)
        if (roles.get(i).get("role_id").to_string() == p.get_player_cur_role_id()) pos = i;
    // At most n steps, so the search ends even if no role is unlocked.
    for (int tries = 0; tries < n; ++tries) {
        // Positions run from 1 to n and wrap at both ends. With three roles, stepping right from 3
        // gives 4 % 4 = 0, which max lifts to 1; stepping left from 1 gives 3.
        pos = step > 0 ? std::max(1, (pos + 1) % (n + 1)) : (pos - 1 == 0 ? n : pos - 1);
        if (roles.get(pos).get("is_unlock").truthy()) break;
    }
    const engine::Value record = roles.get(pos);
    // Nothing is redrawn from here: show_role hangs on the player_skin_change listener set up in
    // the constructor.
    p.set_player_cur_role_id(record.get("role_id").to_string());
    p.set_player_cur_skin_id(record.get("skin_id").to_string());
}

void LevelInfoLayer::press_start() {
    if (starting_ || is_closing()) return;
    // The build would fail after the energy and the chosen items were spent on it.
    if (!readable_) {
        UiEffects::play("Click1_Audio");
        auto toast = WarningLayer::create();
        toast->set_text_string("关卡数据读取失败");
        LayerManager::getInstance().add_layer_to_scene(toast.get());
        return;
    }
    TRIGGER_EVENT("GAME_START_PRESSED");
    // Up before the energy is checked; the shortage branch has to take it down again, or the
    // screen would stay covered after the refused press.
    start_mask_ = MaskLayer::create();
    add_child(start_mask_.get(), kClosingMaskZOrder);
    Player& p = Player::getInstance();
    UiEffects::play("Click1_Audio");
    // This only compares; the energy itself is taken later in spend_and_enter. Having exactly the
    // needed amount is enough.
    if (p.get_player_power() < p.get_play_once_need_power()) {
        LayerManager::getInstance().add_layer_to_scene(SpecialGiftLayer::create(SpecialGiftLayer::Energy).get());
        start_mask_->remove_from_parent();
        start_mask_ = nullptr;
        return;
    }
    // From here the level is on its way: closing does nothing more. A refused start keeps the run
    // flag of a level still running beneath, so leaving its touched board refunds nothing.
    starting_ = true;
    p.set_is_player_handle_in_game(false);
    // The screen's late answers go with it: an upload answered now would start a cloud check
    // whose copy could replace the save, and the level, with the hub once the level runs.
    RPC::get_instance().unregister_target(this);
    UiEffects::play("VOICE_ks");
    engine::Widget* button = widget(std::string(kDia) + "button_start");
    // A press that ends on the button still leaves other actions possible on it, so all are
    // stopped and the size is reset before the start animation.
    button->stop_all_actions();
    button->set_scale(1);
    const engine::Size visible = engine::Director::instance().visible_size();
    auto& rm = ResourceManager::getInstance();
    run_after(this, kParticleDelay, [this, button] {
        if (auto particle = ResourceManager::getInstance().getParticleByKey("PARTICLE_XIAOHAO")) {
            // The particle becomes a child of this screen and not of the button, so the button's
            // centre has to be given in world coordinates.
            particle->set_position(button->convert_to_world_space({button->content_size().width / 2, button->content_size().height / 2}));
            add_child(particle.get(), kParticleZOrder);
        }
    });
    auto spine = rm.getSpineByKey("SPINE_XIAOHAO", 1.0);
    // Without the animation there is no completion to wait for, so the next step is taken
    // directly.
    if (!spine) {
        spend_and_enter();
        return;
    }
    spine->set_position(visible.width / 2, visible.height / 2);
    add_child(spine.get(), kStartSpineZOrder);
    // The completion may be reported more than once, and each pass would spend energy and enter
    // the level again. The flag is shared, so copies of the listener see the same value.
    auto done = std::make_shared<bool>(false);
    spine->set_complete_listener([this, done](int, const std::string&, int) {
        if (*done) return;
        *done = true;
        spend_and_enter();
    });
    // Started only after the listener is in place, so its end cannot be missed.
    spine->set_animation(0, "xiaohao", false);
}

void LevelInfoLayer::spend_and_enter() {
    UiEffects::play("Staruse_Audio");
    Player& p = Player::getInstance();
    // Under unlimited power the start costs nothing, but the way into the level is the same.
    if (!Player::is_unlimited_power()) p.add_player_power(-p.get_play_once_need_power());
    run_after(this, kEnterDelay, [this] { enter_level(); });
}

void LevelInfoLayer::enter_level() {
    // The run needs to know only which boosters are on, not how they were paid: Bag, None and
    // Bought become true, false and true.
    LevelStartRecord::PreGameItems items{source_[0] != Source::None, source_[1] != Source::None, source_[2] != Source::None};
    auto& talking = TalkingDataManager::getInstance();
    const std::string mission = "关卡" + std::to_string(level_);
    for (int s = 1; s <= kSlots; ++s) {
        if (source_[s - 1] == Source::None) continue;
        talking.send("每关每个道具使用次数统计", engine::Value::record({{mission, item_id_[s - 1]}}));
        talking.send("道具的使用次数统计", engine::Value::record({{"道具使用的item_id", item_id_[s - 1]}}));
    }
    auto loading = LoadingScene::create(LoadingScene::LEVEL);
    // The record is built and handed over while this screen still stands, as clearing the layers
    // may take the screen away.
    loading->load_game_scene_resource(start_record(level_, items));
    // starting_ is still true here, so an on_exit set off by this does not give the boosters back.
    LayerManager::getInstance().clear_layer();
    engine::Director::instance().replace_scene(loading.get());
}

LevelStartRecord LevelInfoLayer::start_record(int level, const LevelStartRecord::PreGameItems& items) {
    Player& p = Player::getInstance();
    LevelStartRecord record;
    record.level = level;
    record.items = items;
    record.through_level_info = true;
    const std::string role = p.get_player_cur_role_id();
    const engine::Value skill = Skill_Data::getInstance().get_skill_info_by_id(
        Role_Data::getInstance().get_role_info_by_id(role).get("skill_id").to_string());
    const int skill_level = p.get_player_skill_level(role);
    // Without a skill row, or with a skill level below 1, record.skill keeps its defaults.
    if (skill.is_table() && skill_level >= 1) {
        record.skill.name = skill.get("class_name").to_string();
        // Both tables are indexed by the skill level itself: level 3 reads entry 3. A missing
        // entry counts as 1 here and as 30 for the threshold.
        record.skill.change_number = skill.get("change_num").get(skill_level).to_number(1);
        record.skill.fill_threshold = skill.get("trigger_condition").get(skill_level).to_number(30);
        record.skill.skill_level = skill_level;
    }
    record.bonus = {p.get_player_total_atk(), p.get_player_score_add()};
    const engine::Value row = Mission_Data::getInstance().get_mission_info_by_level(level);
    // Copied only if the table holds a number; otherwise the record's own default stands.
    if (row.get("random_seed").is_number()) record.random_seed = static_cast<int64_t>(row.get("random_seed").to_number());
    record.tutorial_config = row.get("tutorial_config");
    return record;
}

void LevelInfoLayer::on_exit() {
    // Covers the ways out that do not pass through close_self, so a choice already paid for is not
    // lost with the screen.
    if (!starting_)
        for (int s = 1; s <= kSlots; ++s)
            if (source_[s - 1] != Source::None) give_back(s);
    ModalLayer::on_exit();
}

void LevelInfoLayer::close_self() {
    if (starting_ || is_closing()) return;
    // Returned before the callback runs, so whatever it reads shows the restored bag and balances.
    // The slots are redrawn too, since the screen stays visible while it closes.
    for (int s = 1; s <= kSlots; ++s) {
        if (source_[s - 1] == Source::None) continue;
        give_back(s);
        show_chosen(s);
    }
    // The callback may drop the last other reference, while the base closing and rank_ are still
    // needed after it.
    engine::Ptr<LevelInfoLayer> keep(this);
    if (close_callback_) close_callback_();
    ModalLayer::close_self();
    rank_->fade_out();
}
