/*
 * Shows the player's energy, or the infinity sign, together with a countdown, and redraws them on
 * the player's notifications. The constructor looks up the texts, starts the entry animation and
 * fills in the first values; after that listen() routes power changes to update_player_power() and
 * time changes to update_player_time(). is_play_light_ remembers that the looping light was
 * started, so that it can be stopped later.
 */
#include "UI/Layer/TopBarLayer.h"

#include <stdexcept>

#include "UI/Layer/ModalLayer.h"
#include "core/NotificationUtil.h"
#include "core/Player.h"
#include "core/UIHelpers.h"
#include "engine/ui/Text.h"

namespace {
constexpr const char* kLayout = "top_bar.csb";
}

TopBarLayer::TopBarLayer() : CurrencyBarLayer(kNodeName, kLayout) {
    engine::Widget* energy = group("energy");
    text_energy_ = dynamic_cast<engine::Text*>(ModalLayer::layout_widget(energy, kLayout, "text_energy"));
    image_infinity_ = ModalLayer::layout_widget(energy, kLayout, "image_infinity");
    // The layout names the countdown with a blank before the word.
    text_time_ = dynamic_cast<engine::Text*>(ModalLayer::layout_widget(energy, kLayout, " text_time"));
    // Checked before the first use below, so a layout with other widget types fails here with a
    // clear message.
    if (!text_energy_ || !text_time_) throw std::runtime_error("layout top_bar.csb: the energy texts are not texts");
    action()->goto_frame_and_pause(0);
    action()->play("top_bar_in", false);
    wire_group("energy", [] { open_special_gift(GIFT_ENERGY); });
    text_energy_->set_string(std::to_string(Player::getInstance().get_player_power()));
    show_amount_or_infinity();
    // Written even though update_player_time() follows, because with full energy that method hides
    // the countdown and returns without setting a text.
    text_time_->set_string(get_electronic_clock_m_s(Player::getInstance().get_player_left_recover_time()));
    update_player_time();
}

void TopBarLayer::listen() {
    listen_to(NotificationUtil::EventType::player_power_change, [this] { update_player_power(); });
    listen_to(NotificationUtil::EventType::player_time_change, [this] { update_player_time(); });
}

void TopBarLayer::show_amount_or_infinity() {
    const bool unlimited = Player::is_unlimited_power();
    text_energy_->set_visible(!unlimited);
    image_infinity_->set_visible(unlimited);
}

void TopBarLayer::update_player_power() {
    const Player& p = Player::getInstance();
    text_energy_->set_string(std::to_string(p.get_player_power()));
    show_amount_or_infinity();
    // Showing it again is the next countdown redraw's.
    if (p.is_full_power() && !Player::is_unlimited_power()) text_time_->set_visible(false);
}

void TopBarLayer::update_player_time() {
    const Player& p = Player::getInstance();
    const bool unlimited = Player::is_unlimited_power();
    // Full energy has nothing to count down to, unless unlimited energy runs, whose remaining time
    // is shown even at full energy.
    if (p.is_full_power() && !unlimited) {
        text_time_->set_visible(false);
        // Without this test the jump to the rest frame would happen at each update with full
        // energy, including the one in the constructor, and would cut off the entry animation just
        // started there.
        if (is_play_light_) {
            is_play_light_ = false;
            action()->goto_frame_and_pause(kRestFrame);
        }
        return;
    }
    text_time_->set_visible(true);
    if (unlimited) {
        action()->play("energy_light", true);
        is_play_light_ = true;
        text_time_->set_string(get_electronic_clock_h_m_s(p.get_player_left_recover_time()));
    } else {
        text_time_->set_string(get_electronic_clock_m_s(p.get_player_left_recover_time()));
    }
}
