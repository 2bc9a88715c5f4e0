/*
 * Builds and drives the hub's bottom bar: its buttons and badges, the folding pack, the systems
 * that unlock by level, the daily resets and the spring sale's countdown. The constructor wires
 * the bar, then the pack, then the unlock rules, and the later steps look up buttons and list
 * items made by the earlier ones. The resets wait until both the server's time and the bar's entry
 * on screen have come. Most badges are redrawn on named events by reading Player again, while the
 * mail badge asks the server. show_setting and show_back arrange the pack without or with its back
 * button.
 */
#include "UI/Layer/SectionBottomLayer.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "GameEx/Foundations/Utils/GlobalHelpers.h"
#include "UI/Layer/BagLayer.h"
#include "UI/Layer/BookLayer.h"
#include "UI/Layer/FriendLayer.h"
#include "UI/Layer/InviteRewardLayer.h"
#include "UI/Layer/LinkCheckView.h"
#include "UI/Layer/MailLayer.h"
#include "UI/Layer/MissionLayer.h"
#include "UI/Layer/ModalLayer.h"
#include "UI/Layer/RoleInfoLayer.h"
#include "UI/Layer/SettingLayer.h"
#include "UI/Layer/ShopLayer.h"
#include "UI/Layer/SignBoardLayer.h"
#include "UI/Layer/SpringsaleLayer.h"
#include "UI/Layer/StarRewardLayer.h"
#include "UI/Layer/SystemMailTab.h"
#include "UI/Layer/WeeklyChallengeLayer.h"
#include "UI/Layer/WheelLayerEx.h"
#include "UI/Scene/ExternalScene.h"
#include "UI/Scene/TestScene.h"
#include "UI/Widget/ButtonWrap.h"
#include "UI/Widget/CommonUtil.h"
#include "core/Achv_Data.h"
#include "core/AppGlobals.h"
#include "core/Daily_Task_Data.h"
#include "core/GameKernel.h"
#include "core/HubDailyReset.h"
#include "core/LayerManager.h"
#include "core/Mission_Data.h"
#include "core/NotificationUtil.h"
#include "core/Player.h"
#include "core/RPC.h"
#include "core/Role_Data.h"
#include "core/Star_Reward_Data.h"
#include "core/TradeManager.h"
#include "core/UIHelpers.h"
#include "core/UiEffects.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

using E = NotificationUtil::EventType;

namespace {
constexpr const char* kHomeSceneIn = "home_scene_in";
constexpr int kAchvStages = 5;
constexpr double kPackItemScale = 0.9;

engine::Text* text_of(engine::Node* node, const char* name) { return dynamic_cast<engine::Text*>(node->child_by_name(name)); }

// The pack's frame height for the items it holds: 170 an item and the frame's own border.
double frame_height(int items) { return SectionBottomLayer::kPackItemStep * items + 230; }
}  // namespace

// One button of the bar: its layout path, its click, whether it waits for the network probe,
// and what it opens (with the server's time when the probe ran).
struct SectionBottomLayer::Feature {
    // The key in buttons_, which can differ from the layout path: "button_role" is found at
    // "node/button_role".
    const char* name;
    const char* path;
    const char* sound;
    bool probe;
    std::function<void(int64_t server_time)> open;
};

SectionBottomLayer::SectionBottomLayer() {
    set_name(kNodeName);
    // Runs before any widget exists. An answer that comes at once finds the bar not yet running,
    // so it only stores the time and touches no button.
    update_date();
    auto loaded = engine::LayoutReader::load(kLayout);
    if (!loaded) throw std::runtime_error(loaded.error);
    widget_ = loaded.root;
    action_ = loaded.timeline;
    // The new size has to be set before the layout pass, which arranges the children by it.
    widget_->set_content_size(engine::Director::instance().visible_size());
    engine::Widget::update_layout(widget_.get());
    add_child(widget_.get());
    action_->goto_frame_and_pause(0);
    // Kept for apply_daily_resets, which shows the spring sale's button by it.
    gift_visible_ = GameKernel::getInstance().get_gift_visible();
    GameKernel::getInstance().set_link_check_report(LinkCheckView::report([] { global_check_remote_archive([] {}); }));
    // Registered before the bar enters the scene, because the daily resets post this event.
    listen(kUpdateSpringsale, [this] { start_springsale_countdown(); });

    wire_buttons();
    if (AppGlobals::instance().test_mode() == 1) add_test_entry();
    // Has to precede update_book_mark and apply_unlocks: the first needs the "pack_book" button
    // and the second the sign-in item, and both are made here.
    init_pack();
    update_star_mark();
    update_book_mark();

    // A touch anywhere that no button takes folds the pack and still reaches what lies below.
    engine::TouchListener fold;
    fold.on_began = [this](const engine::Touch&) {
        if (is_pack_open_) set_pack_open(false);
        return false;
    };
    engine::Director::instance().event_dispatcher().add_touch_listener(this, fold);
    apply_unlocks();
    run_after(this, 0, [] { TRIGGER_EVENT(kShowEvent); });
}

// Writes the flag for anyone holding a strong copy. The callback in update_date tests whether its
// weak copy has expired instead.
SectionBottomLayer::~SectionBottomLayer() { *alive_ = false; }

// Knows only names entered by wire and init_pack. An unknown name throws, so callers use the
// result without a null test, but must not ask before those methods have run.
engine::Widget* SectionBottomLayer::button(const std::string& name) const {
    auto it = buttons_.find(name);
    if (it == buttons_.end()) throw std::runtime_error(std::string("the bottom bar has no button \"") + name + "\"");
    return it->second;
}

engine::Widget* SectionBottomLayer::mark(const std::string& name) const {
    return ModalLayer::layout_widget(button(name), kLayout, "image_mark");
}

// A count of zero or less hides the badge. The number is written even then, so the text is right
// when the badge is next shown.
void SectionBottomLayer::set_count(engine::Widget* badge, int count) {
    badge->set_visible(count > 0);
    if (auto* text = text_of(badge, "text_1")) text->set_string(std::to_string(count));
}

void SectionBottomLayer::listen(const char* event, std::function<void()> handler) {
    engine::Director::instance().event_dispatcher().add_custom_listener(
        event, [handler = std::move(handler)](engine::EventCustom&) { handler(); }, this);
}

void SectionBottomLayer::wire_buttons() {
    Player& p = Player::getInstance();
    const Feature features[] = {
        {"button_star_box", "button_star_box", "Click2_Audio", false, [](int64_t) { LayerManager::getInstance().add_layer_to_scene(StarRewardLayer::create().get()); }},
        // The wheel's free-spin callback hides this badge.
        {"button_luckyroller", "button_luckyroller", "Click2_Audio", true,
         [this](int64_t t) {
             auto wheel = WheelLayerEx::create(t);
             wheel->set_luck_free_callback([this] { mark("button_luckyroller")->set_visible(false); });
             LayerManager::getInstance().add_layer_to_scene(wheel.get());
         }},
        {"button_mission", "button_mission", "Click2_Audio", true, [](int64_t t) { LayerManager::getInstance().add_layer_to_scene(MissionLayer::create(t).get()); }},
        {"button_weekgame", "button_weekgame", "Click2_Audio", true, [](int64_t t) { LayerManager::getInstance().add_layer_to_scene(WeeklyChallengeLayer::create(t).get()); }},
        {"button_springsale", "button_springsale", "Click2_Audio", true, [](int64_t) { SpringsaleLayer::open_if_open(); }},
        {"button_invite", "button_invite", "Click2_Audio", true,
         [](int64_t) { LayerManager::getInstance().add_layer_to_scene(InviteRewardLayer::create().get()); }},
        {"button_role", "node/button_role", "Click2_Audio", false,
         [](int64_t) {
             if (Player::getInstance().get_player_cur_role_id() == "role_101") UiEffects::play("VOICE_tamo");
             LayerManager::getInstance().add_layer_to_scene(RoleInfoLayer::create().get());
         }},
        {"button_friend", "node/button_friend", "Click2_Audio", true,
         [](int64_t) { LayerManager::getInstance().add_layer_to_scene(FriendLayer::create().get()); }},
        {"button_mail", "node/button_mail", "Click2_Audio", true,
         [](int64_t) { LayerManager::getInstance().add_layer_to_scene(MailLayer::create().get()); }},
        // Opens on its gift tab (show_goods_by_type with SHOP_TYPE GIFT).
        {"button_shop", "node/button_shop", "Click2_Audio", false, [](int64_t) { ShopLayer::open(ShopLayer::GIFT); }},
    };
    for (const Feature& f : features) wire(f);

    // Shown while today's wheel record is unset. This badge is a bare dot, so its number is hidden
    // and set_count is not used on it.
    mark("button_luckyroller")->set_visible(!p.get_today_is_wheel());
    text_of(mark("button_luckyroller"), "text_1")->set_visible(false);
    update_mission_mark();
    update_weekgame_mark();
    springsale_ = button("button_springsale");
    springsale_action(springsale_);
    mark("button_springsale")->set_visible(false);
    // Stays hidden until apply_daily_resets knows the server's day and whether the offer is
    // bought.
    springsale_->set_visible(false);
    mark("button_invite")->set_visible(false);
    // Runs once at the start and again on kCheckInviteReward, so the button goes as soon as the
    // last tier is reported taken.
    hide_invite_when_all_taken();
    update_role_image();
    mark("button_mail")->set_visible(false);
    request_MsgList();

    listen(E::mission_image_mark_event, [this] { update_mission_mark(); });
    listen(E::weekgame_image_mark_event, [this] { update_weekgame_mark(); });
    // Carries no count of its own: the event only makes the bar ask the server for both lists
    // again.
    listen(E::mail_image_mark_event, [this] { request_MsgList(); });
    listen(kCheckInviteReward, [this] { hide_invite_when_all_taken(); });
}

void SectionBottomLayer::wire(const Feature& f) {
    engine::Widget* w = ModalLayer::layout_widget(widget_.get(), kLayout, f.path);
    buttons_[f.name] = w;
    auto wrap = ButtonWrap::create();
    wrap->wrap(w, ButtonWrap::EASEIN);
    // Copies the whole Feature, since the array in wire_buttons is gone when a press comes. Its
    // char pointers stay good because they point to string literals.
    wrap->addTouchEndCallback([f] {
        UiEffects::play(f.sound);
        // Buttons without the probe get the device clock's time in place of the server's. The
        // three of them (star box, role, shop) ignore the argument; a new one that needs the
        // server's day must set probe.
        if (f.probe) GameKernel::getInstance().get_is_link_net(f.open);
        else f.open(engine::Clock::instance().now_seconds());
    });
}

void SectionBottomLayer::add_test_entry() {
    const engine::Size visible = engine::Director::instance().visible_size();
    auto entry = engine::Widget::create();
    auto label = engine::Text::create("测试模式", 60);
    label->set_color({0, 0, 0});
    // The entry takes the label's size, so the touch area matches the text and half the size
    // centres the label.
    entry->set_content_size(label->content_size());
    label->set_position(entry->content_size().width / 2, entry->content_size().height / 2);
    entry->add_child(label.get());
    // Under the top bar's energy group and above the star box, clear of both.
    entry->set_position(180, visible.height - kTestEntryBelowTop);
    entry->set_touch_enabled(true);
    entry->set_name("test_mode");
    entry->set_touch_callback([](engine::Widget*, engine::Widget::TouchEvent e) {
        if (e != engine::Widget::TouchEvent::Ended) return;
        UiEffects::play("Click1_Audio");
        TestScene::open();
    });
    add_child(entry.get(), kTestEntryZOrder);
}

// ---- the pack ----

engine::Widget* SectionBottomLayer::make_pack_item(engine::Node* model, int position, const char* picture, const char* label,
                                                   const engine::Color3& stand_in_colour) {
    // Each item is a fresh copy of the layout's template.
    auto copy = engine::LayoutReader::load(kLayout);
    // Searches the fresh copy and not the bar's own layout, whose template init_pack has already
    // taken out of the list.
    auto* copy_list = dynamic_cast<engine::ListView*>(ModalLayer::layout_widget(copy.root.get(), kLayout, "panel_pack/image_dia/listview_1"));
    auto* item = copy_list ? dynamic_cast<engine::Widget*>(copy_list->item(1)) : nullptr;
    if (!item) throw std::runtime_error(std::string("layout ") + kLayout + ": the pack's list has no item template");
    // The item is about to leave the copy's list, and the copy itself ends with this method, so
    // this reference keeps the item until list_ takes it in.
    engine::Ptr<engine::Widget> keep(item);
    copy_list->remove_item(1);
    item->set_content_size(model->content_size());
    engine::Widget* inner = ModalLayer::layout_widget(item, kLayout, "button");
    // The template's own icon gives way to the picture created next, which is sized to the button
    // and then scaled by 0.9.
    ModalLayer::layout_widget(inner, kLayout, "image_icon")->set_visible(false);
    auto image = engine::ImageView::create(picture);
    image->set_text_owner(inner);  // the item's label names it; a stand-in writes no name under it
    if (image->renderer()->path().empty()) image->set_color(stand_in_colour);
    image->set_content_size(inner->content_size());
    image->set_scale(kPackItemScale);
    image->set_position(inner->content_size().width / 2, inner->content_size().height / 2);
    inner->add_child(image.get());
    // The picture was added last and would cover the mask, the label and the badge at equal
    // z-order, so those are lifted to 1.
    for (const char* front : {"image_mask", "text", "image_mark"}) ModalLayer::layout_widget(inner, kLayout, front)->set_local_z_order(1);
    text_of(inner, "text")->set_string(label);
    list_->insert_item(item, position);
    // Returns the button inside the item, not the item. Clicks and badges go to the button, while
    // position and visibility in the column belong to list_->item().
    return inner;
}

void SectionBottomLayer::init_pack() {
    engine::Widget* pack = ModalLayer::layout_widget(widget_.get(), kLayout, "panel_pack");
    engine::Widget* toggle = ModalLayer::layout_widget(pack, kLayout, "button_open");
    buttons_["button_open"] = toggle;
    auto open = ButtonWrap::create();
    open->wrap(toggle, ButtonWrap::EASEIN);
    // The new state is the opposite of is_pack_open_, so everything that folds the pack has to
    // keep that flag in step, as settle_entry does.
    open->addTouchEndCallback([this] {
        UiEffects::play("Click_Audio");
        set_pack_open(!is_pack_open_);
    });

    pack_frame_ = ModalLayer::layout_widget(pack, kLayout, "image_dia");
    list_ = dynamic_cast<engine::ListView*>(ModalLayer::layout_widget(pack_frame_, kLayout, "listview_1"));
    if (!list_) throw std::runtime_error(std::string("layout ") + kLayout + ": \"listview_1\" is not a list");
    list_->set_touch_enabled(false);
    // The indexes are those of the untouched layout list: back at 0, the template at 1, settings
    // at 2. Both uses have to come before the template is removed below, which moves settings to
    // 1.
    auto item_button = [this](std::size_t item, const char* name, std::function<void()> act) {
        if (!list_->item(item)) throw std::runtime_error(std::string("layout ") + kLayout + ": the pack's list lacks its items");
        engine::Widget* w = ModalLayer::layout_widget(list_->item(item), kLayout, name);
        buttons_[name] = w;
        auto wrap = ButtonWrap::create();
        wrap->wrap(w, ButtonWrap::EASEIN);
        wrap->addTouchEndCallback(std::move(act));
        return w;
    };
    item_button(0, "button_back_0", [this] {
        UiEffects::play("Click_Audio");
        // With a parent of another type nothing goes back, but the pack still takes its world-map
        // form.
        if (auto* hub = dynamic_cast<ExternalScene*>(parent())) hub->back_scene();
        show_setting();
    })->set_visible(false);
    item_button(2, "button_setting_0", [] {
        UiEffects::play("Click2_Audio");
        LayerManager::getInstance().add_layer_to_scene(SettingLayer::create().get());
    });

    // Held past the removal, because make_pack_item copies the template's size from it.
    engine::Ptr<engine::Node> model(list_->item(1));
    list_->remove_item(1);
    list_->set_position(list_->position().x, list_->position().y + kPackListRise);
    struct Item {
        const char* name;
        int position;
        const char* picture;
        const char* label;
        engine::Color3 colour;  // of its stand-in, so the white label reads on it
        std::function<void()> act;
    } items[] = {
        {"pack_bag", kBagItem, "images/section/button_bag.png", "背包", {141, 110, 99}, [] {
             UiEffects::play("Click2_Audio");
             LayerManager::getInstance().add_layer_to_scene(BagLayer::create().get());
         }},
        {"pack_book", kBookItem, "images/section/button_book.png", "纪念册", {126, 87, 194}, [] {
             TRIGGER_EVENT(kBookPressed);
             UiEffects::play("Click2_Audio");
             Player::getInstance().set_player_card_unsee(0);
             LayerManager::getInstance().add_layer_to_scene(BookLayer::create().get());
         }},
        {"pack_sign", kSignItem, "images/section/sign_in.png", "每日签到", {239, 83, 80}, [] {
             UiEffects::play("Click2_Audio");
             GameKernel::getInstance().get_is_link_net(
                 [](int64_t t) { LayerManager::getInstance().add_layer_to_scene(SignBoardLayer::create(t).get()); });
         }},
    };
    // The array's order is the order of insertion, so each position has to be valid in the list as
    // it has grown by then. Settings is pushed along and stays last, which lay_out_pack relies on.
    for (Item& i : items) {
        engine::Widget* w = make_pack_item(model.get(), i.position, i.picture, i.label, i.colour);
        buttons_[i.name] = w;
        auto wrap = ButtonWrap::create();
        wrap->wrap(w, ButtonWrap::EASEIN);
        wrap->addTouchEndCallback(std::move(i.act));
    }
    mark("pack_bag")->set_visible(false);
    mark("pack_sign")->set_visible(false);
    text_of(mark("pack_sign"), "text_1")->set_visible(false);
    // Only hides the dot; it is lit in apply_daily_resets when today's sign-in is still open.
    listen(E::sign_in_image_mark_event, [this] { mark("pack_sign")->set_visible(false); });
}

// The flag turns at once and not at the end of the animation, so a second press while it plays
// already reverses it.
void SectionBottomLayer::set_pack_open(bool open) {
    is_pack_open_ = open;
    action_->play(open ? "pack_open" : "pack_packup", false);
    if (auto* toggle = dynamic_cast<engine::ImageView*>(button("button_open"))) toggle->load_texture(open ? kPackUpPicture : kPackOpenPicture);
}

// Sizes the frame now and places the items after kPackDelay. The sign-in item's visibility decides
// both, so a change of it needs another call.
void SectionBottomLayer::lay_out_pack(bool level_map) {
    engine::Node* sign = list_->item(kSignItem);
    const bool sign_shown = sign->visible();
    // A column from the settings button up: the sign-in item, the album, the bag, then the back
    // button on a level map.
    const int items = 3 + (sign_shown ? 1 : 0) + (level_map ? 1 : 0);
    // Settings, album and bag make three. With the sign-in item that is 170 * 4 + 230 = 910, and
    // with the back button as well 1080.
    pack_frame_->set_content_size({pack_frame_->content_size().width, frame_height(items)});
    button("button_back_0")->set_visible(level_map);
    list_->item(0)->set_visible(level_map);
    // Captures the visibility read above, so the column agrees with the frame's height even if the
    // item changes during the delay.
    run_after(this, kPackDelay, [this, level_map, sign_shown] {
        engine::Node* setting = list_->item(list_->item_count() - 1);
        const double s = setting->position().y;
        double y = s;
        // y rises inside the argument, one step for each item placed. From settings at s, the
        // sign-in item goes to s + 170, the album to s + 340, the bag to s + 510 and the back
        // button to s + 680. Without the sign-in item the later ones each sit 170 lower, which
        // leaves no gap.
        if (sign_shown) list_->item(kSignItem)->set_position(list_->item(kSignItem)->position().x, y += kPackItemStep);
        for (int i : {kBookItem, kBagItem}) {
            engine::Node* item = list_->item(i);
            item->set_position(item->position().x, y += kPackItemStep);
            item->set_local_z_order(sign_shown ? 0 : kPackFrontZOrder);
        }
        if (level_map) list_->item(0)->set_position(list_->item(0)->position().x, y + kPackItemStep);
    });
}

// Runs at each change between the maps. The stored flag is cleared as it is read, so the entrance
// plays once for each time it was raised; other calls go straight to the resting frame with the
// pack folded.
void SectionBottomLayer::settle_entry(bool world_map) {
    auto& store = engine::KeyValueStore::instance();
    if (store.get_bool(kHomeSceneIn, false)) {
        store.set_bool(kHomeSceneIn, false);
        run_after(this, kEnterDelay, [this] { action_->play("button_in", false); });
        // Belongs to the entrance on the world map; an entrance on a level map skips it.
        if (world_map) TradeManager::getInstance().showStartAdView();
        return;
    }
    // Jumping to a frame plays no fold animation, so the flag and the toggle's picture are put
    // right by hand.
    action_->goto_frame_and_pause(kRestFrame);
    is_pack_open_ = false;
    if (auto* toggle = dynamic_cast<engine::ImageView*>(button("button_open"))) toggle->load_texture(kPackOpenPicture);
}

void SectionBottomLayer::show_setting() {
    lay_out_pack(false);
    settle_entry(true);
}

void SectionBottomLayer::show_back() {
    lay_out_pack(true);
    settle_entry(false);
}

// ---- unlocks and badges ----

void SectionBottomLayer::apply_unlocks() {
    Player& p = Player::getInstance();
    const Mission_Data& missions = Mission_Data::getInstance();
    const engine::Value newest_row = missions.get_mission_info_by_id(p.get_player_newest_mission_id());
    // An unknown newest mission counts as level 0, so systems with a higher unlock level are
    // hidden.
    const int newest = newest_row.is_table() ? newest_row["mission_level"].to_int() : 0;
    struct Unlock {
        int level = 0;
        bool pending = false;
    };
    std::map<std::string, Unlock> found;
    const engine::Value& rows = missions.get_mission_info_vector();
    for (int64_t i = 1, n = rows.len(); i <= n; ++i) {
        const engine::Value row = rows[i];
        if (!row.is_table() || !row["new_system"].is_string()) continue;
        const engine::Value record = p.get_player_mission_info_by_id(row["mission_id"].as_string());
        // Keyed by system, so if two missions name the same one the later row wins. The second
        // value tells that the player's record still has its move to play.
        found[row["new_system"].as_string()] = {row["mission_level"].to_int(),
                                                record.is_table() && record["is_move_action"].truthy()};
    }
    struct Rule {
        const char* system;
        const char* button;
        const char* event;
    } rules[] = {
        {"sign", "pack_sign", E::open_sign_system},
        {"task", "button_mission", E::open_task_system},
        {"weekgame", "button_weekgame", E::open_weekgame_system},
        {"invite_reward", "button_invite", E::open_invite_reward_system},
    };
    auto& dispatcher = engine::Director::instance().event_dispatcher();
    for (const Rule& r : rules) {
        auto it = found.find(r.system);
        // A system that no mission names stays shown. With an unlock level of 12, a newest level
        // of 11 hides the button; 12 shows it, unless that mission's move is still pending, and
        // then it waits for the event below.
        if (it == found.end() || (newest >= it->second.level && !it->second.pending)) continue;
        // The pack's sign-in item is its list item, not the button inside.
        engine::Node* shown = std::string(r.button) == "pack_sign" ? list_->item(kSignItem) : button(r.button);
        shown->set_visible(false);
        const std::string key = r.event;
        unlock_listeners_[key] = dispatcher.add_custom_listener(
            r.event,
            [this, shown, key](engine::EventCustom&) {
                shown->set_visible(true);
                // One event is enough to reveal the button, so the listener takes itself off and
                // its entry leaves the map.
                engine::Director::instance().event_dispatcher().remove_listener(unlock_listeners_[key]);
                unlock_listeners_.erase(key);
                // Unlocked or not, a tourist or a player with every tier taken has no invitations.
                if (key == E::open_invite_reward_system) hide_invite_when_all_taken();
                if (key != E::open_sign_system) return;
                // The sign-in item now takes a place in the column, so the frame and the positions
                // are worked out again with the back button, and the pack opens to show the
                // newcomer.
                show_back();
                set_pack_open(true);
            },
            this);
    }
}

// Only ever hides. Whoever shows the button, as the unlock listener does, has to call this
// afterwards. A login platform that is not set reads as 0 and hides it as well.
void SectionBottomLayer::hide_invite_when_all_taken() {
    if (AppGlobals::instance().login_platform().value_or(0) == 0 || Player::getInstance().get_is_all_get_player_invite_reward_info())
        button("button_invite")->set_visible(false);
}

// Counts the rewards waiting to be claimed, over daily tasks and achievements, from Player's
// records alone. It starts from zero at each call, so it may run as often as the event comes.
void SectionBottomLayer::update_mission_mark() {
    const Player& p = Player::getInstance();
    int count = 0;
    const engine::Value& tasks = Daily_Task_Data::getInstance().get_daily_task_info_vector();
    for (int64_t i = 1, n = tasks.len(); i <= n; ++i) {
        const std::string id = tasks[i]["task_id"].to_string();
        const double finished = p.get_player_daily_task_finish_count_by_id(id).value_or(0);
        // A task counts when its target is reached, its reward not yet taken and the task chosen.
        // Missing records read as 0 or false, so a task without a choice record is left out.
        if (finished >= tasks[i]["target_num"].to_number() && !p.get_player_daily_task_reward_info_is_get_by_id(id).value_or(false) &&
            p.get_player_daily_task_reward_info_is_choose_by_id(id).value_or(false))
            ++count;
    }
    const engine::Value& achvs = Achv_Data::getInstance().get_achv_info_vector();
    for (int64_t i = 1, n = achvs.len(); i <= n; ++i) {
        const std::string id = achvs[i]["achv_id"].to_string();
        // Looks for the first stage whose reward is not taken: with 1 and 2 taken it stops at 3.
        // An achievement adds at most one to the badge, even when its progress already covers
        // later stages.
        int stage = 1;
        while (stage < kAchvStages && p.get_player_achv_info_reward_info_is_get_by_id_and_stage(id, stage).value_or(false)) ++stage;
        // The search stops at stage 5 without testing it, so this test is what drops an
        // achievement with all five taken.
        if (p.get_player_achv_info_reward_info_is_get_by_id_and_stage(id, stage).value_or(false)) continue;
        // A stage without a numeric target is not counted.
        const engine::Value target = achvs[i]["stage_info_vector"][stage]["target_num"];
        if (target.is_numeric() && p.get_player_achv_finish_count_by_id(id).value_or(0) >= target.to_number()) ++count;
    }
    set_count(mark("button_mission"), count);
}

void SectionBottomLayer::update_weekgame_mark() {
    const int attempts = Player::getInstance().get_player_weekly_challenge_today_challenge_num();
    engine::Widget* weekgame = button("button_weekgame");
    // The badge shows the attempts left today, and the button moves only while there are any.
    set_count(mark("button_weekgame"), attempts);
    // The tag test keeps a repeated event from stacking a second animation on the first.
    if (attempts <= 0) weekgame->stop_all_actions();
    else if (!weekgame->action_by_tag(ELASTIC_ACTION_TAG)) elastic_action(weekgame);
}

void SectionBottomLayer::update_star_mark() {
    const Player& p = Player::getInstance();
    engine::Widget* box = button("button_star_box");
    set_count(mark("button_star_box"), p.get_count_star_reward_can_get());
    // Not a table once every reward is taken; row is then empty, and the last threshold is used
    // below.
    const engine::Value next = p.get_unget_player_star_reward_info();
    const engine::Value row = next.is_table() ? Star_Reward_Data::getInstance().get_star_reward_info_by_id(next["reward_id"].to_string())
                                              : engine::Value();
    const int stars = p.get_player_star_count();
    // Every reward taken: the box shows the last threshold reached and rests.
    const engine::Value& all = Star_Reward_Data::getInstance().get_star_reward_info_vector();
    // If that last row has no star_count, the player's own count stands in, and the box reads
    // full.
    const int threshold = row.is_table() ? row["star_count"].to_int() : all[all.len()]["star_count"].to_int(stars);
    // 45 stars of 60 give 75 percent. A threshold of zero counts as full, which also avoids
    // dividing by it. The bar is capped at 100, but the test below uses the uncapped value.
    const double percent = threshold > 0 ? stars * 100.0 / threshold : 100;
    if (auto* num = text_of(box, "progress_num")) num->set_string(std::to_string(stars) + "/" + std::to_string(threshold));
    if (auto* bar = dynamic_cast<engine::LoadingBar*>(box->child_by_name("progress"))) bar->set_percent(std::min(percent, 100.0));
    // The box moves only for a reward that is reached and not taken. An action already running is
    // left alone, so updates don't pile up.
    if (row.is_table() && percent >= 100) {
        if (!box->running_action_count()) move_cycle_action(box);
    } else {
        box->stop_all_actions();
    }
}

void SectionBottomLayer::update_book_mark() { set_count(mark("pack_book"), Player::getInstance().get_player_card_unsee()); }

void SectionBottomLayer::update_role_image() {
    const engine::Value role = Role_Data::getInstance().get_role_info_by_id(Player::getInstance().get_player_cur_role_id());
    auto* image = dynamic_cast<engine::ImageView*>(button("button_role")->child_by_name("image_role"));
    // A role missing from the table leaves the former picture.
    if (image && role.is_table()) image->load_texture(role["res_key"].as_string());
}

void SectionBottomLayer::request_MsgList() {
    // Both lists answer into one count; the badge changes only when both have come.
    struct Count {
        int answers = 0;
        int total = 0;
    };
    // Shared by both replies, which come after this method has returned. Each request has its own
    // counter, so overlapping requests don't mix their sums.
    auto count = std::make_shared<Count>();
    auto done = [this, count](int add) {
        count->total += add;
        // The order of the replies does not matter: 2 messages and 3 mails show 5 either way. If
        // one call fails, done is not reached for it and the badge keeps its last state.
        if (++count->answers == 2) set_count(mark("button_mail"), count->total);
    };
    RPC& rpc = RPC::get_instance();
    const engine::Value params = engine::Value::list({AppGlobals::instance().player_id()});
    rpc.call_bind("TAMO/message/getMsgList", params, this, [done](int status, const engine::Value& list, const std::string&) {
        if (status != RPC::RPC_CALL_SUCCESS) return engine::log("request error");
        // A successful reply that is not a table still counts as an answer, with nothing to add.
        done(list.is_table() ? static_cast<int>(get_table_length(list)) : 0);
    });
    rpc.call_bind("TAMO/message/getMailList", params, this, [done](int status, const engine::Value& list, const std::string&) {
        if (status != RPC::RPC_CALL_SUCCESS) return engine::log("request error");
        // Counted as the inbox lists them: a mail it has no row for cannot be read or claimed.
        done(SystemMailTab::open_count(list));
    });
}

void SectionBottomLayer::on_enter() {
    Layer::on_enter();
    RPC::get_instance().register_target(this);
    // Entering again only renews the RPC registration; the listeners below would otherwise be
    // added twice.
    if (entered_) return;
    // Covers a server time that came before the bar was on screen. If it has not come yet this
    // returns at once, and update_date calls it later.
    apply_daily_resets();
    entered_ = true;
    listen(E::player_role_change, [this] { update_role_image(); });
    listen(E::player_card_get, [this] { update_book_mark(); });
    listen(E::player_star_get, [this] { update_star_mark(); });
}

void SectionBottomLayer::on_exit() {
    RPC::get_instance().unregister_target(this);
    unschedule(kCountdownKey);
    Layer::on_exit();
}

// ---- daily resets and the spring sale ----

void SectionBottomLayer::update_date() {
    // Captured beside the plain this, which may be used only after the expiry test: the answer can
    // come after the bar is gone.
    std::weak_ptr<bool> alive = alive_;
    GameKernel::getInstance().getNetworkTime([this, alive](int64_t server_time) {
        if (alive.expired()) return;
        server_time_ = server_time;
        // An answer for a bar that has left the scene opens nothing; the next bar resets. One
        // that comes before the bar is on screen (no server to wait for) waits for its entry.
        if (is_running()) apply_daily_resets();
    });
}

// Called from two sides, the arrival of the time and the first entry. Whichever comes second does
// the work, and resets_applied_ keeps it to once for each bar.
void SectionBottomLayer::apply_daily_resets() {
    if (resets_applied_ || !server_time_) return;
    resets_applied_ = true;
    Player& p = Player::getInstance();
    // Has to come before the sign-in and sale records are read below, so that they are judged for
    // the new day.
    HubDailyReset::apply(*server_time_, engine::Clock::instance().now_seconds());
    const bool sign_shown = list_->item(kSignItem)->visible();
    // The day's reset leaves a full board claimed; a new month restarts it, with today's claim.
    if (sign_shown) SignBoardLayer::apply_day_rule(engine::Clock::instance().local_date(*server_time_));
    engine::Widget* sign_mark = mark("pack_sign");
    // The board opens by itself only when today is unsigned and the sign-in item is shown; while
    // the system is locked neither the dot nor the board appears.
    if (p.get_today_is_sign()) {
        sign_mark->set_visible(false);
    } else if (sign_shown) {
        sign_mark->set_visible(true);
        // The day the reset decided is the day a claim stores: a device clock behind the
        // server's would otherwise store yesterday, and every start would offer the claim again.
        LayerManager::getInstance().add_layer_to_scene(SignBoardLayer::create(*server_time_).get());
    }
    if (p.get_is_buy_springsale()) {
        springsale_->set_visible(false);
    } else {
        springsale_->set_visible(gift_visible_);
        // Posted after the button is shown, since drawing the countdown hides it again if the time
        // has run out.
        NotificationUtil::post(kUpdateSpringsale);
    }
}

void SectionBottomLayer::start_springsale_countdown() {
    // The event may come more than once, but the listener is added once. It has to be in place
    // before the first draw, which can post springsale_image_event itself.
    if (!springsale_listening_) {
        springsale_listening_ = true;
        listen(E::springsale_image_event, [this] {
            springsale_->set_visible(false);
            // Set for an offer that ran out as well, since the last draw posts the same event. The
            // next bar then keeps the button hidden.
            Player::getInstance().set_is_buy_springsale(true);
            unschedule(kCountdownKey);
        });
    }
    draw_springsale_time();
    if (!is_scheduled(kCountdownKey)) schedule([this](double) { draw_springsale_time(); }, kCountdownKey, 1.0);
}

// Measures from the stored start by the device's clock. At the limit it hides the button and posts
// the event that stops the timer, and writes no text.
void SectionBottomLayer::draw_springsale_time() {
    const int64_t d = engine::Clock::instance().now_seconds() - static_cast<int64_t>(Player::getInstance().get_springsale_start_time());
    if (d >= HubDailyReset::kSpringsaleSeconds) {
        springsale_->set_visible(false);
        NotificationUtil::post(E::springsale_image_event);
        return;
    }
    const int64_t r = HubDailyReset::kSpringsaleSeconds - d;
    char text[64];
    // Hours are not folded into days: 90061 seconds left would read 25, 01 and 01.
    std::snprintf(text, sizeof text, "%02lld小时%02lld分钟%02lld秒", static_cast<long long>(r / 3600),
                  static_cast<long long>(r % 3600 / 60), static_cast<long long>(r % 60));
    if (auto* time = text_of(springsale_, "text_time")) time->set_string(text);
}
