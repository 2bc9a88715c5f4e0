/*
 * Adapts the shared scene UI to the tournament: it swaps the background picture, follows a won
 * board with a delayed reward message to the owner, and turns target and board messages into HUD
 * calls. The win path runs from the HUD's animation callback through the base class's delayed
 * call, so the reward message leaves only after both have passed.
 */
#include "GameEx/Components/Scene/UIComponentTournament.h"

#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Foundations/MessagePool.h"
#include "core/ResourceManager.h"
#include "engine/ui/ImageView.h"

UIComponentTournament::UIComponentTournament() {
    register_listeners_with_config({
        {msg::kAddTarget, {handler_of<&UIComponentTournament::on_add_target>(), nullptr}},
        {msg::kRefreshBoard, {handler_of<&UIComponentTournament::on_refresh_board>(), nullptr}},
        {msg::kUpdateConch, {handler_of<&UIComponentTournament::on_update_conch>(), nullptr}},
        {msg::kSettleRun, {handler_of<&UIComponentTournament::on_settle_run>(), nullptr}},
    });
}

void UIComponentTournament::assemble_background() {
    UIComponent::assemble_background();
    if (auto* image = dynamic_cast<engine::ImageView*>(background()->child_by_name("game_bkg")))
        image->load_texture(ResourceManager::getInstance().getPicturePathByKey("GAME_BKG_WATER").value_or(""));
}

void UIComponentTournament::win() {
    if (!hud()) return;
    hud()->disable_touch();
    // The animation can outlast this component, so the callback holds a handle and sends nothing
    // once get() yields null.
    ObjectHandle<UIComponentTournament> self(this);
    hud()->play_battle_win_animation([self] {
        if (UIComponentTournament* ui = self.get())
            ui->delayed(kRewardDelay, [](UIComponent& later) {
                // The component may have lost its owner during the delay, so the owner is looked
                // up only now.
                if (later.owner()) later.owner()->send_message(MessagePool::get_free_ex(msg::kTournamentReward));
            });
    });
}

void UIComponentTournament::on_add_target(Message& m) {
    if (!hud()) return;
    // A parameter without a usable number counts as 0 and plays nothing; 3 starts three animations
    // at once.
    for (int i = 0; i < m.x_param.to_int(0); ++i) hud()->play_candy_collect_animation("conch");
}

void UIComponentTournament::on_refresh_board(Message& m) {
    if (hud()) hud()->resetGameTournament(m.x_param.to_int(2));
}

// The run ends through the bonus state. A paid board's reward starts the bonus itself when its
// shells are in, so the state is only taken; otherwise entering it starts the bonus.
void UIComponentTournament::on_settle_run(Message& m) {
    if (m.x_param.truthy()) state_machine().do_set("bonus");
    else force_state("bonus");
}
