/*
 * Connects the level's messages to the HUD layer and leads the level through its end. Assembly
 * builds the background, the clipped board and the HUD; afterwards most handlers pass a message's
 * value to the HUD and do nothing while there is none. The end depends on two shared fields: the
 * count of goal flights still in the air and the finish flag set by a verdict. Only when the count
 * is 0 does the flag drive the state machine, whose states open the win, bonus, revive and lost
 * screens after their delays.
 */
#include "GameEx/Components/Scene/UIComponent.h"

#include "GameEx/Components/Colliders/PhysicsValues.h"
#include "GameEx/Components/Scene/GameScene.h"
#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/Scene/SceneProperties.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Visuals/VisualMessages.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/LevelEvents.h"
#include "GameEx/Foundations/MessagePool.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "GameEx/Foundations/ObjectProperties.h"
#include "GameEx/Foundations/RunActionWithDelay.h"
#include "GameEx/Foundations/Utils/GlobalHelpers.h"
#include "UI/Scene/SceneNavigator.h"
#include "UI/Widget/CommonUtil.h"
#include "core/LevelPlayer.h"
#include "core/Mission_Data.h"
#include "core/NotificationUtil.h"
#include "core/Section_Data.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/SoftwareTarget.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"

using engine::Value;

namespace {
// The clipped board lies above the background and below the HUD, so the panels are drawn over the
// pieces.
constexpr int kBackgroundZ = 0, kBoardFrameZ = 3, kHudZ = 5;
// The board's visible area: the ten playing lines of 124 from the floor at y 220 up to 1460,
// where the level builder puts a map's rows; the HUD's panels stand outside it.
constexpr double kFrameOffsetY = 120;
// The frame picture's opaque area, as drawn at scale 2 about the frame's centre.
constexpr double kFrameWidth = 1000, kFrameHeight = 1240;
}  // namespace

UIComponent::UIComponent() {
    register_listeners_with_config({
        {msg::kAssemble, {handler_of<&UIComponent::on_assemble>(), nullptr}},
        {msg::kDestroy, {handler_of<&UIComponent::on_destroy>(), nullptr}},
        {msg::kRun, {handler_of<&UIComponent::on_run>(), nullptr}},
        {msg::kUpdateScore, {handler_of<&UIComponent::on_update_score>(), nullptr}},
        {msg::kMoveChange, {handler_of<&UIComponent::on_move_change>(), nullptr}},
        {msg::kScoreAnimation, {handler_of<&UIComponent::on_score_animation>(), nullptr}},
        {msg::kBossHpOffset, {handler_of<&UIComponent::on_boss_hp_offset>(), nullptr}},
        {msg::kBossCooldownChange, {handler_of<&UIComponent::on_boss_cooldown_change>(), nullptr}},
        {msg::kBossAttackChange, {handler_of<&UIComponent::on_boss_attack_change>(), nullptr}},
        {msg::kUpdateSkillFill, {handler_of<&UIComponent::on_update_skill_fill>(), nullptr}},
        {msg::kSkillAddMove, {handler_of<&UIComponent::on_skill_add_move>(), nullptr}},
        {msg::kItemAddMove, {handler_of<&UIComponent::on_item_add_move>(), nullptr}},
        {msg::kGoalIncrease, {handler_of<&UIComponent::on_goal_increase>(), nullptr}},
        {msg::kItemUsed, {handler_of<&UIComponent::on_item_used>(), nullptr}},
        {msg::kCancelItemPassive, {handler_of<&UIComponent::on_cancel_item_passive>(), nullptr}},
        {msg::kDisableItem, {handler_of<&UIComponent::on_disable_item>(), nullptr}},
        {msg::kEnableItem, {handler_of<&UIComponent::on_enable_item>(), nullptr}},
        {msg::kStartItemTutorial, {handler_of<&UIComponent::on_start_item_tutorial>(), nullptr}},
        {msg::kFinishItemTutorial, {handler_of<&UIComponent::on_finish_item_tutorial>(), nullptr}},
        {msg::kRearrangeStart, {handler_of<&UIComponent::on_rearrange_start>(), nullptr}},
        {msg::kBonusPerform, {handler_of<&UIComponent::on_bonus_perform>(), nullptr}},
        {msg::kRemoveSugar, {handler_of<&UIComponent::on_remove_sugar>(), nullptr}},
        {msg::kLinkRemoveFinish, {handler_of<&UIComponent::on_role_reaction>(), nullptr}},
        {msg::kSpecialRemoveFinish, {handler_of<&UIComponent::on_role_reaction>(), nullptr}},
        {msg::kTarget, {handler_of<&UIComponent::on_target>(), nullptr}},
        {msg::kSugarTargetAnimationFinish, {handler_of<&UIComponent::on_sugar_target_animation_finish>(), nullptr}},
        {msg::kGameWin, {handler_of<&UIComponent::on_game_win>(), nullptr}},
        {msg::kGameLose, {handler_of<&UIComponent::on_game_lose>(), nullptr}},
        {msg::kGameLoseBomb, {handler_of<&UIComponent::on_game_lose_bomb>(), nullptr}},
        {msg::kGameEnd, {handler_of<&UIComponent::on_game_end>(), nullptr}},
        {msg::kBonusClear, {handler_of<&UIComponent::on_bonus_clear>(), nullptr}},
        {msg::kRelive, {handler_of<&UIComponent::on_relive>(), nullptr}},
        {msg::kReliveBomb, {handler_of<&UIComponent::on_relive>(), nullptr}},
        {msg::kSetBossFullHp, {handler_of<&UIComponent::on_set_boss_full_hp>(), nullptr}},
    });
    // The states must exist before the first transition. "play" has no action of its own; it is
    // the state from which the verdicts' rows start.
    build_state_machine();
    c_state_machine_.do_transition("play");
}

UIComponent::~UIComponent() {
    // The listener's callback holds this object by plain pointer, so a listener still waiting has
    // to go with it. An id of 0 means that none is registered.
    if (capture_listener_) engine::Director::instance().event_dispatcher().remove_listener(capture_listener_);
}

// The owner comes first; the game scene is asked only while this component has no owner.
GameObject* UIComponent::scene() const { return owner() ? owner() : game_scene(); }

// Runs f after the given seconds as an action on the scene. The action can outlast this component,
// so it keeps a handle and passes the live object to f; callers should use that parameter rather
// than capture this. Without a scene f is never run.
void UIComponent::delayed(double seconds, std::function<void(UIComponent&)> f) {
    GameObject* s = scene();
    if (!s) return;
    ObjectHandle<UIComponent> self(this);
    auto call = engine::CallFunc::create([self, f = std::move(f)] {
        if (UIComponent* ui = self.get()) f(*ui);
    });
    s->run_action(engine::Sequence::create(engine::DelayTime::create(seconds), call).get());
}

engine::Vec2 UIComponent::moves_counter_position(const GameObject& asker) {
    GameObject* game = asker.game_scene();
    // Falls back step by step: with no scene, no component, no HUD or no counter position, the
    // answer is the middle of the screen's top edge.
    auto* ui = game ? dynamic_cast<UIComponent*>(game->get_component("ui_component")) : nullptr;
    if (ui && ui->hud())
        if (auto at = ui->hud()->moves_counter_position()) return *at;
    const auto visible = engine::Director::instance().visible_size();
    return {visible.width / 2, visible.height};
}

void UIComponent::build_state_machine() {
    using Row = StateMachine::StateRow;
    // Each screen is opened by entering a state, never directly by a message handler. The end
    // screens are delayed and test the HUD again when the delay is over, since on_destroy may have
    // dropped it by then.
    c_state_machine_.add_state({
        Row{"play", nullptr, nullptr, nullptr},
        Row{"win", [this] { win(); }, nullptr, nullptr},
        Row{"lose", [this] { lose(); }, nullptr, nullptr},
        Row{"lose_bomb", [this] { delayed(kOfferDelay, [](UIComponent& ui) { if (ui.c_ui_) ui.c_ui_->battle_relive_bomb(); }); }, nullptr, nullptr},
        Row{"end", [this] { delayed(kOfferDelay, [](UIComponent& ui) { if (ui.c_ui_) ui.c_ui_->battle_lost(); }); }, nullptr, nullptr},
        Row{"bonus",
            [this] {
                // The bonus runs outside this class. Its end comes back as the bonus clear
                // message, whose verdict "bonus_end" raises "game_over" and so leads to the win
                // screen.
                if (GameObject* s = scene()) s->send_message(MessagePool::get_free_ex(msg::kTriggerBonus));
            },
            nullptr, nullptr},
        Row{"game_over_win",
            [this] {
                // The wait applies only if on_bonus_perform was called during the level; otherwise
                // the win screen is due at once.
                delayed(n_with_bonus_ ? kWinScreenAfterBonus : 0, [](UIComponent& ui) { if (ui.c_ui_) ui.c_ui_->win_jiesuan(); });
            },
            nullptr, nullptr},
    });
    // Each row reads event, state it starts from, state it leads to. A win is also accepted after
    // a loss, but a loss is not accepted after a win. "end" appears in no row and is reached
    // through force_state.
    c_state_machine_.add_transition({
        {"win", "play", "win"},
        {"win", "lose", "win"},
        {"lose", "play", "lose"},
        {"lose_bomb", "play", "lose_bomb"},
        {"bonus", "win", "bonus"},
        {"game_over", "bonus", "game_over_win"},
    });
}

// Goes to a state by name without needing a row in the transition table, as "end" and the return
// to "play" require.
void UIComponent::force_state(const std::string& state) { c_state_machine_.do_transition(state); }

void UIComponent::win() {
    // Without a HUD nothing here is started, so the "bonus" event does not follow either.
    if (!c_ui_) return;
    c_ui_->disable_touch();
    // Two waits follow each other: the HUD calls back from the win animation, then kWinToBonus
    // seconds pass before the "bonus" event. The callback is held by the HUD, so it checks through
    // a handle that this component still lives.
    ObjectHandle<UIComponent> self(this);
    c_ui_->play_battle_win_animation([self] {
        if (UIComponent* ui = self.get())
            ui->delayed(kWinToBonus, [](UIComponent& later) { later.c_state_machine_.do_event("bonus"); });
    });
}

void UIComponent::lose() {
    delayed(kOfferDelay, [](UIComponent& ui) { if (ui.c_ui_) ui.c_ui_->battle_relive(); });
}

void UIComponent::set_boss_full_hp(int hp) {
    if (c_ui_) c_ui_->set_boss_full_hp(hp);
}

void UIComponent::on_set_boss_full_hp(Message& m) { set_boss_full_hp(m.x_param.to_int(0)); }

// ---- assembly ----

void UIComponent::assemble_background() {
    // The result of the cast is used unchecked below; on_assemble has made the same cast and
    // returned if it failed.
    auto* game = dynamic_cast<GameScene*>(scene());
    const auto visible = engine::Director::instance().visible_size();
    auto bkg = engine::LayoutReader::load("game_bkg.csb");
    c_bg_ = bkg.root;
    bkg.root->set_content_size(visible);
    // The layout is worked out again after the root has taken the screen's size, so that its
    // children are placed for that size.
    engine::Widget::update_layout(bkg.root.get());
    const Value mission = Mission_Data::getInstance().get_mission_info_by_level(LevelPlayer::get().current_level());
    // A mission that names no section gets the background of section 1.
    const Value section = Section_Data::getInstance().get_section_info_by_id(mission.get("mission_section").to_int(1));
    if (auto* image = dynamic_cast<engine::ImageView*>(bkg.root->child_by_name("game_bkg")))
        image->load_texture(section.get("game_bg_res").to_string());
    game->engine_scene()->add_child(bkg.root.get(), kBackgroundZ);
}

void UIComponent::on_assemble(Message&) {
    auto* game = dynamic_cast<GameScene*>(scene());
    // An existing HUD marks the level as assembled, so a second message does not build the board
    // and panels twice.
    if (!game || c_ui_) return;
    const auto visible = engine::Director::instance().visible_size();
    assemble_background();

    // The frame under the pieces, and the board drawn only inside it.
    const engine::Vec2 centre(visible.width / 2, visible.height / 2 - kFrameOffsetY);
    auto frame = engine::Sprite::create("res/images/game/game_area_dia_2.png");
    // Half the size at scale 2 covers the full 1000 by 1240 area, the same rectangle that clips
    // the board below.
    frame->set_content_size({kFrameWidth / 2, kFrameHeight / 2});
    frame->set_color({255, 245, 250});
    frame->set_opacity(170);
    frame->set_scale(2);
    frame->set_position(centre);
    game->game_layer()->add_child(frame.get(), -1);
    // The pointer holds the board while it moves from one parent to the other, as no parent holds
    // it between the two calls.
    engine::Ptr<engine::Layer> board(game->game_layer());
    c_frame_ = engine::Node::create();
    c_frame_->set_name("game_board_frame");
    // On a screen of 1080 by 1920 the centre is (540, 840), so the board shows from x 40 to 1040
    // and from y 220 to 1460.
    c_frame_->set_clip_rect(engine::Rect(centre.x - kFrameWidth / 2, centre.y - kFrameHeight / 2, kFrameWidth, kFrameHeight));
    board->remove_from_parent(false);
    c_frame_->add_child(board.get(), 0, "game_board");
    game->engine_scene()->add_child(c_frame_.get(), kBoardFrameZ);

    capture_listener_ = engine::Director::instance().event_dispatcher().add_custom_listener(
        NotificationUtil::EventType::capture_board_event, [this](engine::EventCustom&) {
            // Once a level: the board is pictured when the intro has ended.
            engine::Director::instance().event_dispatcher().remove_listener(std::exchange(capture_listener_, 0));
            capture_board();
        });

    c_ui_ = GameBackgroundLayer::create();
    c_ui_->init(game->get(prop::kType).to_string("normal"));
    game->engine_scene()->add_child(c_ui_.get(), kHudZ);
    // The HUD's callbacks hold this component by plain pointer, so they may run only while it
    // lives; on_destroy takes the HUD out of the scene. The scene is looked up at each click, not
    // stored.
    c_ui_->set_item_click_callback([this](const std::string& key) {
        if (GameObject* s = scene()) s->send_message(MessagePool::get_free_ex(msg::kPerformItemSkill, Value(key)));
    });
    c_ui_->set_item_cancel_callback([this](const std::string& key) {
        if (GameObject* s = scene()) s->send_message(MessagePool::get_free_ex(msg::kCancelItemSkill, Value(key)));
    });
    // Shared by the callbacks below, each of which keeps its own copy, since this local is gone
    // when they run. The two revive messages also come back to this component, where on_relive
    // answers them.
    auto tunnel = [this](const Name& name, Value param) {
        if (GameObject* s = scene()) s->send_message(MessagePool::get_free_ex(name, param, Message::N_TUNNEL));
    };
    c_ui_->setGameStartFinishCallback([tunnel] { tunnel(msg::kStartAnimationFinish, Value()); });
    c_ui_->set_relive_callback([tunnel] { tunnel(msg::kRelive, Value("")); });
    c_ui_->set_relive_bomb_callback([tunnel] { tunnel(msg::kReliveBomb, Value("")); });
    c_ui_->set_die_bomb_callback([tunnel] { tunnel(msg::kDieBomb, Value("")); });
    // The level's end is reported; whoever plays the level decides what follows.
    c_ui_->set_result_callback([](const std::string& result, int score, int stars) {
        engine::Director::instance().event_dispatcher().dispatch_custom(
            SceneNavigator::kLevelResultEvent, Value::record({{"result", result}, {"score", score}, {"stars", stars}}));
    });
}

// The board's lower 1500 points across the screen, for the level-won share picture. No frame
// draws it: this one keeps what the board draws, and 0.016 s later the list goes to the worker,
// which draws it into a picture, encodes it and writes the file.
void UIComponent::capture_board() {
    auto& events = engine::Director::instance().event_dispatcher();
    events.remove_listener(capture_listener_);
    capture_listener_ = 0;
    auto* game = dynamic_cast<GameScene*>(scene());
    if (!game || !game->game_layer()) return;
    engine::Layer* board = game->game_layer();
    // Both actions and the drawing call share the list, so it lives until the last of them lets go
    // of it.
    auto list = std::make_shared<engine::DrawList>();
    // The actions run on the board, so they go with the board if the level ends first.
    auto draw = engine::CallFunc::create([list, board] { list->record(board); });
    auto save = engine::CallFunc::create([list] {
        const std::string path = global_get_screenshot_path() + kCaptureFile;
        const engine::Size size(engine::Director::instance().visible_size().width, kCaptureHeight);
        // A picture that could not be saved is only logged; the level goes on without it.
        engine::SoftwareTarget::draw_async(list, size, path, [path](bool saved) {
            if (!saved) engine::log("could not save the board picture " + path);
        });
    });
    // The order matters: the list has to be recorded before it is handed over for drawing.
    board->run_action(engine::Sequence::create(draw, engine::DelayTime::create(kCaptureDelay), save).get());
}

// Clearing the pointer turns the handlers that forward to the HUD into no-ops, so messages
// arriving after this are harmless to them.
void UIComponent::on_destroy(Message&) {
    if (c_ui_) c_ui_->remove_from_parent();
    c_ui_ = nullptr;
}

// ---- forwards ----

void UIComponent::on_run(Message&) {
    // The goals can be shown only if assembly came first; otherwise this step is skipped.
    if (c_ui_ && scene()) c_ui_->setGoal(scene()->get(prop::kLevelConfig));
    // A new run starts as untouched; the first "player" or "item" round in on_disable_item sets
    // the mark.
    LevelPlayer::get().set_handled_in_game(false);
}
void UIComponent::on_update_score(Message& m) {
    if (c_ui_) c_ui_->update_score(m.x_param.to_int(0));
}
void UIComponent::on_move_change(Message& m) {
    if (c_ui_) c_ui_->setStep(m.x_param.to_int(0));
}
void UIComponent::on_score_animation(Message& m) {
    if (!c_ui_) return;
    const Value pos = m.x_param["position"];
    // A score without a position, such as one whose list held no piece at its end, is shown at a
    // fixed point.
    c_ui_->play_score_animation(m.x_param["score"].to_int(0), pos.is_nil() ? engine::Vec2(540, 800) : PhysicsValues::to_point(pos));
}
void UIComponent::on_boss_hp_offset(Message& m) {
    if (c_ui_) c_ui_->offset_boss_blood(m.x_param.to_number(0));
}
void UIComponent::on_boss_cooldown_change(Message& m) {
    if (c_ui_) c_ui_->set_boss_step(m.x_param);
}
void UIComponent::on_boss_attack_change(Message& m) {
    if (c_ui_) c_ui_->set_boss_attack(m.x_param["attack_type"].to_string(), m.x_param["attack_number"].to_int(0));
}
void UIComponent::on_update_skill_fill(Message& m) {
    if (c_ui_) c_ui_->set_skill_percent(m.x_param.to_number(0));
}
void UIComponent::on_skill_add_move(Message&) {
    if (c_ui_) c_ui_->play_skill_add_step_indication();
}
void UIComponent::on_item_add_move(Message&) {
    if (c_ui_) c_ui_->play_item_add_step_indication();
}
void UIComponent::on_goal_increase(Message& m) {
    if (c_ui_) c_ui_->increase_goal(m.x_param.to_string());
}
void UIComponent::on_item_used(Message& m) {
    if (c_ui_) c_ui_->use_item(m.x_param.to_string());
}
void UIComponent::on_cancel_item_passive(Message&) {
    if (c_ui_) c_ui_->cancel_item_passive();
}
// A link or an item round is the player's hand on the board.
void UIComponent::on_disable_item(Message& m) {
    // Every round locks the HUD's touch, but only these two mark the level as handled.
    const std::string round = m.x_param.to_string();
    if (round == "player" || round == "item") LevelPlayer::get().set_handled_in_game(true);
    if (c_ui_) c_ui_->disable_touch();
}
void UIComponent::on_enable_item(Message&) {
    if (c_ui_) c_ui_->enable_touch();
}
void UIComponent::on_start_item_tutorial(Message&) {
    if (c_ui_) c_ui_->set_item_tutorial(true);
}
void UIComponent::on_finish_item_tutorial(Message&) {
    if (c_ui_) c_ui_->set_item_tutorial(false);
}
void UIComponent::on_rearrange_start(Message&) {
    if (c_ui_) c_ui_->resetGame();
}
// Leaves two marks for later: n_with_bonus_ makes the win screen wait, and the global bonus flag
// keeps on_role_reaction from playing.
void UIComponent::on_bonus_perform(Message&) {
    if (c_ui_) c_ui_->play_bonus_animation();
    n_with_bonus_ = true;
    globals().bonus = true;
}

// ---- role reactions ----

void UIComponent::on_remove_sugar(Message& m) {
    auto* piece = m.x_param.as<GameObject>();
    if (!piece) return;
    const Category& tags = piece->get_category();
    // Only these tags feed the size of the role's reaction; a removed piece without one of them
    // leaves the counter as it is.
    if (tags.has("normal") || tags.has("timing_bomb") || tags.has("random")) ++c_remove_counter_;
}

void UIComponent::on_role_reaction(Message&) {
    // Up to 2 counted pieces give Bag, 3 to 7 give Star, and 8 or more give Shop.
    const auto action = c_remove_counter_ < 3   ? GameBackgroundLayer::Bag
                        : c_remove_counter_ < 8 ? GameBackgroundLayer::Star
                                                : GameBackgroundLayer::Shop;
    if (c_ui_ && !globals().bonus) c_ui_->play_role_action(action);
    // The counter starts over even if no reaction was played. Pieces removed outside a link or
    // special removal stay counted until the next of these finishes.
    c_remove_counter_ = 0;
}

// ---- flights and the end ----

void UIComponent::on_target(Message&) { ++n_animation_count_; }

// Closes one flight that on_target opened. The collect animation is played only in levels without
// a boss.
void UIComponent::on_sugar_target_animation_finish(Message& m) {
    GameObject* s = scene();
    if (c_ui_ && s && !s->get(prop::kHasBoss).truthy()) c_ui_->play_candy_collect_animation(m.x_param.to_string());
    // The count is lowered before the end is tested, or the last landing would still see a flight
    // in the air. It stops at 0, so a surplus finish message cannot push it below and block the
    // end.
    if (n_animation_count_ > 0) --n_animation_count_;
    go_to_end_section();
    if (s) s->send_message(MessagePool::get_free_ex(msg::kTargetCollectAnimation, Value(""), Message::N_TUNNEL));
    RUN_ACTION_WITH_DELAY(*this, kLandingHold, [] {});
}

// Called at each landing and at each verdict, whichever comes last. A "win" given with two flights
// in the air waits: the first landing leaves 1 and returns here, the second leaves 0 and raises
// the event.
void UIComponent::go_to_end_section() {
    if (n_animation_count_ != 0) return;
    TRIGGER_EVENT(evt::kCollectFinish);
    // A delay of 0 still goes through the scene's actions, so the message is sent from there and
    // not from within this call.
    delayed(0, [](UIComponent& ui) {
        if (GameObject* s = ui.scene())
            s->send_message(MessagePool::get_free_ex(msg::kAllTargetAnimationFinish, Value(""), Message::N_TUNNEL));
    });
    // During play the flag matches none of these names, so an emptied count only reports that the
    // collecting is done.
    const std::string& flag = s_game_finish_flag_;
    if (flag == "win") c_state_machine_.do_event("win");
    else if (flag == "lose") c_state_machine_.do_event("lose");
    else if (flag == "lose_bomb") c_state_machine_.do_event("lose_bomb");
    else if (flag == "end") force_state("end");
    else if (flag == "bonus_end") c_state_machine_.do_event("game_over");
}

void UIComponent::verdict(const char* flag) {
    // The flag has to be set first, because go_to_end_section reads it at once when no flight is
    // open.
    s_game_finish_flag_ = flag;
    if (c_ui_) c_ui_->set_verdict_given(true);
    go_to_end_section();
}

void UIComponent::on_game_win(Message&) { verdict("win"); }
void UIComponent::on_game_lose(Message&) { verdict("lose"); }
void UIComponent::on_game_lose_bomb(Message&) { verdict("lose_bomb"); }
void UIComponent::on_game_end(Message&) { verdict("end"); }
// The end of the bonus takes the same path as a verdict, so the win screen also waits for flights
// that the bonus started.
void UIComponent::on_bonus_clear(Message&) { verdict("bonus_end"); }

void UIComponent::on_relive(Message&) {
    // The state goes back to "play" because the rows for "lose" and "lose_bomb" start there; only
    // then can the level be lost again.
    force_state("play");
    // This value matches no branch in go_to_end_section, so later landings do not repeat the old
    // verdict.
    s_game_finish_flag_ = "not_finish";
    if (c_ui_) c_ui_->set_verdict_given(false);
}
