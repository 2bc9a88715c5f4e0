#pragma once
#include <functional>
#include <string>

#include "UI/Layer/ModalLayer.h"

// What the role and skin unlock dialogs share: three album cards of a skin, each with the level
// that yields it; a press names that level in a bubble whose "出发" jumps there (only to a level
// the player can open, and not for a card already owned). The dialogs unlock nothing.
class UnlockLayer : public ModalLayer {
public:
    UnlockLayer(const std::string& node_name, const std::string& layout, const std::string& text_prefix);

    // False disables the card buttons, those filled already and those filled later.
    void set_go_on_enable(bool flag);
    // Run after a jump to a card's level (the role screen closes itself).
    void set_swtich_callback(std::function<void()> callback) { switch_callback_ = std::move(callback); }

    // The way from a card to the level that yields it: the hub shows that level's map and its
    // information screen, or, over a level map, the information screen replaces the open one.
    static void jump_to_level(const std::string& level_id);

protected:
    void fill_cards(const std::string& skin_id);

private:
    void press_card(int index);
    void go(const std::string& level_id);

    std::string text_prefix_;
    std::string cards_[3];
    bool card_enable_ = true;
    std::function<void()> switch_callback_;
};
