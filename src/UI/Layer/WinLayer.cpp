#include "UI/Layer/WinLayer.h"

#include <algorithm>
#include <cmath>

#include "UI/Layer/CardLayer.h"
#include "UI/Layer/GetRoleLayer.h"
#include "UI/Layer/GetSkinLayer.h"
#include "UI/Layer/LevelInfoLayer.h"
#include "UI/Layer/MaskLayer.h"
#include "UI/Layer/ShareLayer.h"
#include "UI/Layer/SharePictureLayer.h"
#include "UI/Widget/ButtonWrap.h"
#include "UI/Widget/CommonUtil.h"
#include "UI/Widget/LevelRankPanel.h"
#include "core/AppGlobals.h"
#include "core/ConfigTable.h"
#include "core/Book_Data.h"
#include "core/LayerManager.h"
#include "core/Mission_Data.h"
#include "core/MusicManager.h"
#include "core/NotificationUtil.h"
#include "core/Player.h"
#include "core/ProcessRandom.h"
#include "core/RPC.h"
#include "core/RemoteArchiveManager.h"
#include "core/ResourceManager.h"
#include "core/Skin_Data.h"
#include "core/TalkingDataManager.h"
#include "core/TaskManager.h"
#include "core/UIHelpers.h"
#include "core/UiEffects.h"
#include "core/WeeklyAttempts.h"
#include "engine/actions/Actions.h"
#include "engine/anim/ParticleSystemNode.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace {
constexpr double kRankReveal = 0.5;
constexpr const char* kShare = "node/image_dia/button_share";
constexpr const char* kBadge = "node/image_dia/button_share/image_share_reward";
constexpr const char* kChestHint = "拿到三星才能\n打开我哦！";
}  // namespace

int WinLayer::reward_gold(double base, double bonus, double factor) {
    return static_cast<int>(std::trunc(base * (1 + bonus) * factor));
}

int WinLayer::reward_energy(int old_star, int star) {
    if (old_star >= star) return 0;
    if (star == 2) return 1;
    if (star == 3) return old_star < 2 ? 3 : 2;
    return 0;
}

WinLayer::WinLayer() : ModalLayer("WinLayer", "balance_win.csb", "balance_win") {
    Player& p = Player::getInstance();
    level_ = p.get_player_current_level();
    row_ = Mission_Data::getInstance().get_mission_info_by_level(level_);
    if (row_.is_table()) {
        card_ = Mission_Data::getInstance().get_generate_card_by_mission(row_.get("mission_id").as_string());
        if (card_.is_table()) {
            engine::Value mine = p.get_player_book_info_by_id(card_.get("book_id"));
            show_chest_ = mine.is_table() && !mine.get("is_get").truthy();
        }
    }
    // No control is live before the stars have landed.
    entry_mask_ = MaskLayer::create();
    add_child(entry_mask_.get(), kClosingMaskZOrder);
    // A first win of a boss level may ask the hub for the lucky gift, by the stars given.
    if (row_.is_table()) {
        const engine::Value mine = p.get_player_mission_info_by_id(row_.get("mission_id"));
        if (mine.is_table() && mine.get("pass_count").to_int() == 0 && LevelInfoLayer::level_config(level_).get("boss").is_table())
            run_action(engine::Sequence::create(engine::DelayTime::create(kLuckyDelay), engine::CallFunc::create([this] {
                           if (lucky_roll(level_, star_, ProcessRandom::generator().next_double()))
                               Player::getInstance().set_is_create_lucky_gift(true);
                       })).get());
    }
    auto& analytics = TalkingDataManager::getInstance();
    const std::string level_key = TalkingDataManager::level_key(level_);
    analytics.send("每关通关次数统计", engine::Value::record({{"通关关卡id", level_key}}));
    analytics.sendMissionInfo("completed", level_key);

    widget_as<engine::Text>("node/image_dia/text_score")->set_string("0");
    auto& rm = ResourceManager::getInstance();
    MusicManager::play_bg_music(rm.getAudioPathByKey("Win_Music").value_or("Win_Music"), false);
    widget_as<engine::ImageView>("node/image_dia/role")->load_texture(ResultExit::role_picture("win", p.get_player_cur_role_id()));
    auto stage = rm.getTextStringByKey("WinLayer_1").value_or("第%d关");
    widget_as<engine::Text>("node/image_dia/image_stage_dia/text_stage")->set_string(fill_text(stage, {std::to_string(level_)}));
    widget("node/image_dia/particle_ribbon")->set_local_z_order(2);
    widget("node/image_dia/panel_star")->set_local_z_order(1);

    auto wrap = [this](const char* name) { return wrap_button(std::string("node/image_dia/") + name); };
    close_ = wrap("button_close");
    next_ = wrap("button_next");
    again_ = wrap("button_again");
    if (level_ == 1) widget_as<engine::Text>("node/image_dia/button_next/text_next")->set_string("开始冒险");
    close_->addTouchEndCallback([this] {
        UiEffects::play("Ui_Cancelitem_Audio");
        close_self();
    });
    next_->addTouchEndCallback([this] {
        UiEffects::play("Click1_Audio");
        const bool last = Mission_Data::getInstance().is_last_level(level_).value_or(true);
        leave(last ? ResultExit::Where::Hub : ResultExit::Where::NextLevel);
    });
    again_->addTouchEndCallback([this] {
        UiEffects::play("Click1_Audio");
        leave(ResultExit::Where::Again);
    });
    prepare_share();
    rank_ = std::make_unique<LevelRankPanel>(this, "balance_win.csb", root(), kRankReveal);
}

WinLayer::~WinLayer() = default;

// A tourist has no share. The badge shows today's reward; after the day's last rewarded share
// there is none, and the button stands still.
void WinLayer::prepare_share() {
    share_ = wrap_button(kShare, "Click1_Audio", [this] { share(); });
    if (AppGlobals::instance().login_platform().value_or(0) == 0) widget(kShare)->set_visible(false);
    engine::Widget* badge = widget(kBadge);
    badge->set_scale(1);
    engine::Widget* picture = widget(std::string(kBadge) + "/image_reward");
    picture->set_scale(0.5);
    picture->set_position(picture->position().x - 10, picture->position().y - 10);
    reward_ = ShareReward::today();
    if (!reward_) {
        badge->set_visible(false);
        return;
    }
    move_cycle_action(widget(kShare));
    widget_as<engine::ImageView>(std::string(kBadge) + "/image_reward")->load_texture(reward_->picture);
    auto amount = engine::Text::create("x" + std::to_string(reward_->item_num), 40);
    amount->set_color({230, 81, 0});
    amount->set_position(badge->content_size().width * 0.68, badge->content_size().height / 2);
    badge->add_child(amount.get(), 1, "text_reward");
}

// The won level's picture is drawn when a target is tapped and saved by this screen's clock.
void WinLayer::share() {
    auto dialog = ShareLayer::create("WIN");
    engine::Ptr<WinLayer> self(this);
    dialog->set_create_share_pic_callback([self] { SharePictureLayer::write(self.get()); });
    dialog->add_share_callback_listener([self] { self->share_success_callback(); });
    LayerManager::getInstance().add_layer_to_scene(dialog.get());
}

void WinLayer::share_success_callback() {
    engine::Widget* badge = widget(kBadge);
    if (!badge->visible() || !reward_) return;
    badge->set_visible(false);
    reward_->pay();
}

void WinLayer::set_game_score(int score) {
    TalkingDataManager::getInstance().send_for_score(level_, score);
    score_ = score;
    // The score counts up from 0, 1.0 s after the screen opens, over 0.8 s.
    run_action(engine::Sequence::create(engine::DelayTime::create(kCountDelay), engine::CallFunc::create([this] {
                   if (is_closing()) return;
                   UiEffects::play("Ui_Scoreinc_Audio");
                   text_count_action(widget_as<engine::Text>("node/image_dia/text_score"), 0, score_, kCountTime);
               })).get());
}

bool WinLayer::lucky_roll(int level, int star, double draw) {
    const engine::Value odds = ConfigTable::load("script/lucky_gift_odds_info");
    engine::Value row = odds.get(level);
    if (!row.is_table()) row = odds.get(std::to_string(level));
    return row.is_table() && draw <= row.get(std::clamp(star, 1, 3)).to_number(-1);
}

void WinLayer::setStarGoal(int count) {
    if (settled_) return;
    settled_ = true;
    star_ = std::max(std::min(count, 3), 1);
    if (star_ < 3) {
        for (auto [name, x] : {std::pair{"button_again", 700.0}, std::pair{"button_next", 300.0}}) {
            engine::Widget* b = widget(std::string("node/image_dia/") + name);
            b->set_position(x, b->position().y);
        }
        origin_cycle_action(widget("node/image_dia/button_again"));
    } else {
        widget("node/image_dia/button_again")->set_visible(false);
    }
    update_chapter();
    TaskManager::report_level_end(true);
    record_result();
}

// The level's failure count starts again, the best stars and score only rise, and gold and energy
// follow the number of wins so far and the stars reached before.
void WinLayer::record_result() {
    if (!row_.is_table()) return;
    Player& p = Player::getInstance();
    const std::string id = row_.get("mission_id").as_string();
    if (p.get_player_mission_info_by_id(id).is_nil()) return;
    p.set_player_mission_fail_times(id, 0);
    const int old_star = p.get_player_mission_star_by_id(id).value_or(0);
    // The achievement counts levels passed with three stars: once, on the win that first brings three.
    if (old_star < 3 && star_ == 3) NotificationUtil::post_achv("achv_07", 1);
    const int passes = p.get_player_mission_pass_count(id);
    p.set_player_mission_is_pass(id);
    p.set_player_mission_star_by_id(id, star_);
    p.set_player_mission_score_by_id(id, score_);
    const char* base_key = passes == 0 ? "reward_gold" : passes == 1 ? "second_gold" : "third_gold";
    const double factor = row_.get("reward_rate").get(star_).as_number();
    gold_ = reward_gold(row_.get(base_key).as_number(), p.get_player_gold_add(), factor);
    energy_ = reward_energy(old_star, star_);
    widget_as<engine::Text>("node/image_dia/reward/text_gold")->set_string(std::to_string(gold_));
    if (energy_ > 0) {
        widget_as<engine::Text>("node/image_dia/reward/text_energy")->set_string(std::to_string(energy_));
    } else {
        widget("node/image_dia/reward/text_energy")->set_visible(false);
        widget("node/image_dia/reward/image_energy")->set_visible(false);
        engine::Widget* icon = widget("node/image_dia/reward/image_gold");
        icon->set_position(icon->position().x + 50, icon->position().y);
        engine::Widget* text = widget("node/image_dia/reward/text_gold");
        text->set_position(icon->position().x + 90, text->position().y);
    }
    p.add_player_gold(gold_);
    if (energy_ > 0) p.add_player_power(energy_);
    p.add_player_mission_pass_count(id);
    WeeklyAttempts::count_won_level();
}

// A refused or failed upload leaves the local record as it is; the stored best goes up again
// when the level's information screen next opens. A success brings the friends' ranking.
void WinLayer::update_chapter() {
    rank_->upload(level_, star_, score_, [this] {
        // The cloud copy follows the recorded win; with a chest it waits for the chest's opening.
        engine::Ptr<WinLayer> self(this);
        global_check_remote_archive([self] {
            auto save = [] { RemoteArchiveManager::getInstance().save([](int) {}); };
            if (!self->show_chest_) {
                save();
                return;
            }
            auto* scene = engine::Director::instance().running_scene();
            if (scene)
                scene->run_action(engine::Sequence::create(engine::DelayTime::create(kChestSaveDelay), engine::CallFunc::create(save)).get());
        });
    });
}

void WinLayer::on_open_end() {
    if (is_closing()) return;
    // Three stars open the chest: the card is owned from the moment the stars start.
    give_card();
    timeline()->play("balance_win_star_" + std::to_string(star_), false);
    // Each star lands on its own beat, with its sound and its sparkle.
    for (int i = 1; i <= star_; ++i)
        run_after(this, kStarFirst + kStarStep * (i - 1), [this, i] {
            if (is_closing()) return;
            UiEffects::play("Star_Audio");
            engine::Widget* star = widget("node/image_dia/panel_star/star_full_" + std::to_string(i));
            const engine::Vec2 centre{star->content_size().width / 2, star->content_size().height / 2};
            for (const char* key : {"PARTICLE_STARS", "PARTICLE_STARS_2"}) {
                auto particle = ResourceManager::getInstance().getParticleByKey(key);
                if (!particle) continue;
                // The first burst ends; the second sparkles for as long as the screen stays.
                particle->set_auto_remove_on_finish(std::string(key) == "PARTICLE_STARS");
                particle->set_position(centre.x, centre.y);
                star->add_child(particle.get(), 1, key);
            }
        });
}

void WinLayer::on_frame_event(const std::string& name) {
    if (is_closing() || name.rfind("balance_win_star_", 0) != 0) return;
    for (int i = star_ + 1; i <= 3; ++i) {
        for (const char* part : {"star_full_", "star_shine_"}) {
            widget("node/image_dia/panel_star/" + std::string(part) + std::to_string(i))->set_visible(false);
        }
        widget("node/image_dia/panel_star/star_shine_" + std::to_string(i) + "_0")->set_visible(false);
    }
    if (name == "balance_win_star_3_end") timeline()->play("button_move_cycle", true);
    after_stars();
}

void WinLayer::after_stars() {
    if (show_chest_) play_chest(star_ == 3);
    else drop_entry_mask();
}

void WinLayer::drop_entry_mask() {
    if (!entry_mask_) return;
    entry_mask_->remove_from_parent();
    entry_mask_ = nullptr;
}

// The card still to win pops up as a chest: shut, with its hint, below three stars (the controls
// live at once); opening at three, and its card's reveal follows the opening.
void WinLayer::play_chest(bool open) {
    engine::Node* holder = root()->child_by_name("node")->child_by_name("Chest_node");
    auto chest = engine::SkeletonNode::create("spine/chest.json", "spine/chest.atlas", 1.0);
    auto hint = engine::Text::create(kChestHint, 30);
    hint->set_alignment(engine::Label::Align::Center);
    hint->set_position(0, -50);
    hint->set_visible(false);
    holder->add_child(hint.get(), 100, "text_chest_hint");
    if (chest) {
        chest->set_animation(0, "chest", true);
        chest->set_scale(0);
        holder->add_child(chest.get(), 99, "chest");
    }
    if (!open) {
        drop_entry_mask();
        hint->set_visible(true);
    }
    // The chest runs its own pop, so the opening holds it plainly (no cycle through its action).
    auto opened = engine::CallFunc::create([this, shown = chest.get(), open] {
        if (!open || is_closing()) return;
        if (shown) shown->set_animation(0, "chest_open", false);
        run_action(engine::Sequence::create(engine::DelayTime::create(kChestOpenTime), engine::CallFunc::create([this] {
                       if (is_closing()) return;
                       show_card();
                       drop_entry_mask();
                   })).get());
    });
    if (chest)
        chest->run_action(engine::Sequence::create(engine::ScaleTo::create(kChestPopTime, 1.05),
                                                   engine::ScaleTo::create(kChestSettleTime, 1.0), opened).get());
    else
        run_action(engine::Sequence::create(engine::DelayTime::create(kChestPopTime + kChestSettleTime), opened).get());
}

void WinLayer::give_card() {
    if (star_ != 3 || !show_chest_ || card_given_) return;
    card_given_ = true;
    Player::getInstance().set_player_book_is_get(card_.get("book_id").as_string());
    // Counted with the card, not its reveal: a screen left early gives the card all the same.
    NotificationUtil::post_achv("achv_08", 1);
    // Its unlocks go with it: a card owned is never won again, so a stop before the reveal would
    // leave its set's skin locked for good.
    announce_ = unlock_chain();
}

// The skin the card's set completes, and with a role's first skin the role, unlock; the answer
// is the announcement to open when the card's reveal has closed (none: nothing unlocked to
// announce).
std::function<void()> WinLayer::unlock_chain() {
    Player& p = Player::getInstance();
    const std::string book = card_.get("book_id").as_string();
    std::function<void()> announce;
    engine::Value skin = Book_Data::getInstance().get_skin_info_by_book_id(book);
    const std::string skin_id = skin.is_table() ? skin.get("skin_id").as_string() : "";
    engine::Value needed = skin.get("unlock_condition");
    bool complete = skin.is_table() && !p.get_player_skin_info_by_id(skin_id).get("is_unlock").truthy();
    for (int64_t i = 1, n = needed.len(); complete && i <= n; ++i)
        complete = p.get_player_book_info_by_id(needed.get(i)).get("is_get").truthy();
    const std::string role_id = complete ? p.unlock_skin_with_role(skin_id) : "";
    if (!role_id.empty()) {
        announce = [role_id] {
            auto layer = GetRoleLayer::create();
            layer->set_cur_role(role_id);
            LayerManager::getInstance().add_layer_to_scene(layer.get());
        };
    } else if (complete && Skin_Data::getInstance().get_role_by_skin_id(skin_id).is_table()) {
        announce = [skin_id] {
            auto layer = GetSkinLayer::create();
            layer->set_cur_skin(skin_id);
            LayerManager::getInstance().add_layer_to_scene(layer.get());
        };
    }
    return announce;
}

// The card is revealed over the win screen; its unlocks, made with the card, are announced when
// the reveal has closed.
void WinLayer::show_card() {
    const std::string book = card_.get("book_id").as_string();
    auto card = CardLayer::create();
    card->set_cur_card(book);
    card->set_show_type(CardLayer::kReveal);
    if (announce_) card->set_finish_callback(announce_);
    LayerManager::getInstance().add_layer_to_scene(card.get());
}

void WinLayer::close_self() { leave(ResultExit::Where::Hub); }

// One way out: the first of close, next, again and the back key wins; later ones do nothing.
// A three-star card not yet given is given now with its unlocks, without their animations, so a
// screen left early loses nothing.
void WinLayer::leave(ResultExit::Where where) {
    if (!begin_close()) return;
    engine::Ptr<WinLayer> keep(this);
    if (star_ == 3 && show_chest_) give_card();
    RPC::get_instance().unregister_target(this);
    add_child(MaskLayer::create().get(), kClosingMaskZOrder);
    LayerManager::getInstance().remove_layer(this);
    if (where == ResultExit::Where::Again) remove_self();
    ResultExit::go(where);
}
