#pragma once
#include "GameEx/Components/Scene/UIComponent.h"

// The weekly challenge's HUD bridge: the water background, no bonus after a won board (the
// board reward follows instead), and the shell and board-banner messages.
class UIComponentTournament : public UIComponent {
public:
    static constexpr double kRewardDelay = 0.3;

    UIComponentTournament();

protected:
    void win() override;
    void assemble_background() override;

private:
    void on_add_target(Message& m);
    void on_refresh_board(Message& m);
    void on_update_conch(Message&) {}
    void on_settle_run(Message& m);
};
