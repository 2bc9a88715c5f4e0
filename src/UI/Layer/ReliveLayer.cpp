/*
 * Offers a paid continue and makes sure the offer ends in one of two ways, continuing or
 * declining. Both go_on and give_up set ending_, leave the layer stack, cover the dialog with a
 * mask and play an animation, and the frame event at that animation's end runs the handler and
 * removes the layer. For the Normal type the countdown is driven by the same timeline: each
 * "time_end" event calls step_down, which replays "time" or gives up. Pausing the timeline
 * therefore stops the clock while the shop or a payment is open. The price and both handlers have
 * to be set before the player can answer.
 */
#include "UI/Layer/ReliveLayer.h"

#include <algorithm>

#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/GameObject.h"
#include "UI/Layer/MaskLayer.h"
#include "UI/Layer/ShopLayer.h"
#include "UI/Layer/SpecialGiftLayer.h"
#include "UI/Widget/ButtonWrap.h"
#include "UI/Widget/GoalPicture.h"
#include "core/LayerManager.h"
#include "core/Player.h"
#include "core/RelivePrice.h"
#include "core/ResourceManager.h"
#include "core/TalkingDataManager.h"
#include "core/TradeManager.h"
#include "core/UiEffects.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace {
constexpr const char* kDia = "node/image_dia/";
constexpr double kGoalSpacing = 160, kGoalScale = 1.5, kMarkOffset = 35;
constexpr engine::Color3 kDoneMarkStandIn{102, 187, 106};
}  // namespace

ReliveLayer::ReliveLayer(Relive_Type type) : ModalLayer("ReliveLayer", "relive.csb", "continue"), type_(type) {
    continue_ = wrap_button(std::string(kDia) + "button_continue");
    close_ = wrap_button(std::string(kDia) + "button_close");
    continue_->addTouchEndCallback([this] { press_continue(); });
    close_->addTouchEndCallback([this] { press_close(); });
    // index_ already holds kCountFrom here, because member initialisers run before the
    // constructor's body, so the clock opens at 9.
    widget_as<engine::Text>(std::string(kDia) + "panel_relive/image_clock/text_countdown")->set_string(std::to_string(index_));
    if (auto bomb = engine::SkeletonNode::create("spine/game/barrier_108.json", "spine/game/barrier_108.atlas", 1.0)) {
        engine::Widget* host = widget(std::string(kDia) + "panel_boom_relive/image_barrier_108");
        bomb->set_position(host->content_size().width / 2, host->content_size().height / 2);
        bomb->set_skin("red");
        bomb->set_animation(0, "zhadan", true);
        host->add_child(bomb.get(), 1);
    }
    widget(std::string(kDia) + "panel_relive")->set_visible(type != Relive_Type::Boom);
    widget(std::string(kDia) + "panel_boom_relive")->set_visible(type == Relive_Type::Boom);
    // A weekly run has no goal row of its own: the goal panel's template widgets are reused to
    // show the shells collected so far.
    if (type == Relive_Type::Tournament) {
        const std::string goal = std::string(kDia) + "panel_goal/";
        widget_as<engine::ImageView>(goal + "image_candy")->load_texture(
            ResourceManager::getInstance().getPicturePathByKey("IMAGES_CANDY_CONCH").value_or("images/barrier/shell.png"));
        widget(goal + "image_fill")->set_visible(false);
        GameObject* scene = GameGlobals::get().Scene.get();
        const engine::Value shells = scene ? scene->get("conch_collected") : engine::Value();
        widget_as<engine::Text>(goal + "text_candy_num")->set_string(std::to_string(shells.to_int()));
        widget_as<engine::Text>(std::string(kDia) + "panel_relive/text_word")->set_string("再加5步继续收集贝壳吧！");
    }
}

void ReliveLayer::price(const engine::Value& row) {
    // Any currency other than "jewel" gets the rmb icon, and press_continue makes the same split,
    // sending it to TradeManager. Until a row is set, the members hold "rmb" and a cost of 0.
    currency_ = row.get("currency").to_string();
    cost_ = row.get("cost").to_int();
    const std::string icon = currency_ == "jewel" ? "images/shop/jewel.png" : "images/shop/rmb.png";
    widget_as<engine::ImageView>(std::string(kDia) + "button_continue/image_price/image_jewel")->load_texture(icon);
    widget_as<engine::Text>(std::string(kDia) + "button_continue/image_price/text_price")->set_string(std::to_string(cost_));
}

void ReliveLayer::set_relive_times(int n) { price(RelivePrice::row(RelivePrice::Kind::OutOfMoves, n)); }
void ReliveLayer::set_relive_bomb_times(int n) { price(RelivePrice::row(RelivePrice::Kind::Bomb, n)); }

// A row centred on the panel, 160 apart; a boss level shows the pictures alone.
void ReliveLayer::setCurrentStage(const std::vector<Goal>& goals) {
    const std::string panel = std::string(kDia) + "panel_goal/";
    engine::Widget* candy = widget(panel + "image_candy");
    engine::Widget* fill = widget(panel + "image_fill");
    engine::Widget* count = widget(panel + "text_candy_num");
    // The three layout widgets serve as templates for size, colour and height and stay hidden. The
    // row is added as new children and nothing removes earlier ones, so a second call would draw
    // another row over the first.
    for (engine::Widget* w : {candy, fill, count}) w->set_visible(false);
    const int k = static_cast<int>(goals.size());
    for (int i = 1; i <= k; ++i) {
        const Goal& g = goals[i - 1];
        // Three goals give -160, 0 and 160; two give -80 and 80.
        const double x = (i - (k - 1) / 2.0 - 1) * kGoalSpacing;
        auto sprite = GoalPicture::create(g.kind, candy->content_size());
        sprite->set_position(x, candy->position().y);
        sprite->set_scale(kGoalScale);
        // The panel path loses its trailing slash here, since the lookup would otherwise ask for a
        // child with an empty name.
        widget(panel.substr(0, panel.size() - 1))->add_child(sprite.get(), 1, "goal_" + g.kind);
        // boss_ is read while the row is built, so set_is_boss has to be called before
        // setCurrentStage.
        if (boss_) continue;
        auto mark = engine::Sprite::create(g.left > 0 ? "images/common/undone.png" : "images/common/done.png");
        // While no art ships the mark is a badge of the template's size, red while the goal is
        // open and green once it is met, on the picture's corner rather than over it.
        if (mark->path().empty()) {
            mark->set_content_size(fill->content_size());
            mark->set_color(g.left > 0 ? fill->color() : kDoneMarkStandIn);
        }
        mark->set_position(x + kMarkOffset, fill->position().y);
        widget(panel.substr(0, panel.size() - 1))->add_child(mark.get(), 2, "goal_mark_" + g.kind);
        char text[32];
        // Shows what is collected, not what is left: a total of 20 with 5 left reads "15/20".
        std::snprintf(text, sizeof text, "%d/%d", g.total - g.left, g.total);
        auto label = engine::Text::create(text, 36);
        label->set_color(count->color());
        label->set_position(x, count->position().y);
        widget(panel.substr(0, panel.size() - 1))->add_child(label.get(), 2, "goal_num_" + g.kind);
    }
}

void ReliveLayer::on_open_end() {
    // The player may have answered during the opening animation. Starting "time" then would
    // disturb the ending animation, whose end event runs the handler.
    if (type_ != Relive_Type::Normal || ending_) return;
    timeline()->play("time", false);
    UiEffects::play("Count_Audio");
}

void ReliveLayer::on_frame_event(const std::string& name) {
    if (name == "time_end") step_down();
    else if (name == "go_on_end") {
        // The handler runs while the layer is still on the scene; remove_self follows it.
        if (relive_) relive_();
        remove_self();
    } else if (name == "give_up_end") {
        // With the treasure offer shown, die_ was handed to that offer as its close callback, so
        // running it here as well would decline twice.
        if (!treasure_ && die_) die_();
        remove_self();
    }
}

void ReliveLayer::step_down() {
    if (ending_ || type_ != Relive_Type::Normal) return;
    // Zero is shown for a full turn before the offer lapses: "time" plays ten times, for 9 down to
    // 0, and the tenth "time_end" gives up.
    if (index_ == 0) {
        UiEffects::play("Timeup_Audio");
        give_up(false);
        return;
    }
    --index_;
    widget_as<engine::Text>(std::string(kDia) + "panel_relive/image_clock/text_countdown")->set_string(std::to_string(index_));
    timeline()->play("time", false);
    UiEffects::play("Count_Audio");
}

void ReliveLayer::press_continue() {
    if (ending_ || paying_) return;
    UiEffects::play("Click1_Audio");
    Player& p = Player::getInstance();
    if (currency_ == "jewel") {
        // Having exactly the price is enough: 10 jewels at a cost of 10 leave 0.
        if (p.get_player_jewel() >= cost_) {
            p.add_player_jewel(-cost_);
            TalkingDataManager::getInstance().sendOnPurchase(kSaleName, 1, cost_);
            go_on();
            return;
        }
        // The countdown waits while the shop's jewel tab is open.
        timeline()->pause();
        // The callback owns a reference, so the layer and its timeline still exist when the shop
        // calls back. Coming back only resumes the clock; the player has to press continue again.
        engine::Ptr<ReliveLayer> self(this);
        ShopLayer::open_for_jewels([self] { self->timeline()->resume(); });
        return;
    }
    // Until the payment answers, neither close nor the back key decline: exactly one handler runs.
    timeline()->pause();
    // Set before the call, so that an answer arriving inside pay_buy_currency clears the flag
    // instead of being overwritten by it.
    paying_ = true;
    engine::Ptr<ReliveLayer> self(this);
    const bool refused = TradeManager::getInstance().pay_buy_currency(
        engine::Value(kSaleName), engine::Value(cost_),
        [self] {
            self->paying_ = false;
            // paying_ is cleared first and go_on selects its animation; the resume then undoes the
            // pause made above, because relive_ runs only when "go_on_end" is reached.
            self->go_on();
            self->timeline()->resume();
        },
        [self] {
            self->paying_ = false;
            self->timeline()->resume();
        });
    // A true result is handled as a payment that did not start: the flag and the pause are undone
    // so the player can try again or decline.
    if (refused) {
        paying_ = false;
        timeline()->resume();
    }
}

void ReliveLayer::go_on() {
    if (ending_) return;
    // Set before anything else, so that a late button press, close or countdown step finds the
    // offer already decided.
    ending_ = true;
    LayerManager::getInstance().remove_layer(this);
    add_child(MaskLayer::create().get(), kClosingMaskZOrder);
    timeline()->play("go_on", false);
    UiEffects::play("VOICE_again");
    // The record's key carries the player's current level and its value the price paid.
    TalkingDataManager::getInstance().send("每关各价格复活次数",
                                           engine::Value::record({{"关卡" + std::to_string(Player::getInstance().get_player_current_level()), cost_}}));
}

void ReliveLayer::give_up(bool treasure) {
    if (ending_) return;
    ending_ = true;
    treasure_ = treasure;
    add_child(MaskLayer::create().get(), kClosingMaskZOrder);
    // Off the stack at once, so the back key no longer finds this offer while "give_up" plays.
    LayerManager::getInstance().remove_layer(this);
    timeline()->play("give_up", false);
    if (!treasure) return;
    // The decline follows once the treasure offer has closed.
    auto offer = SpecialGiftLayer::create(SpecialGiftLayer::Treasure);
    // die_ is passed on at this moment, so a handler set after the close button was pressed would
    // not reach the treasure offer.
    offer->set_close_callback(die_);
    LayerManager::getInstance().add_layer_to_scene(offer.get());
}

void ReliveLayer::press_close() {
    if (ending_ || paying_) return;
    UiEffects::play("Ui_Cancelitem_Audio");
    give_up(true);
}

void ReliveLayer::close_self() {
    // Replaces the base's closing, so ending_ rather than closing_ guards this dialog. During a
    // payment the back key arrives here and changes nothing, though close_top_layer still reports
    // it as used.
    if (ending_ || paying_) return;
    give_up(false);
}
