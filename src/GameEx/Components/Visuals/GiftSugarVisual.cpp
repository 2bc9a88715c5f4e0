/*
 * Draws the box with a frame and a loading bar as its children and keeps them in step with the
 * gift's messages. A new total starts a short scheduled run that moves the bar from the percentage
 * shown to the new one. That run works on three shared numbers and unschedules itself at the end.
 * The start of the removal hides bar and frame, and a reset shows them again.
 */
#include "GameEx/Components/Visuals/GiftSugarVisual.h"

#include <algorithm>

#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Components/Visuals/VisualMessages.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "GameEx/Foundations/ObjectProperties.h"
#include "GameEx/Foundations/PropertyParam.h"
#include "GameEx/Foundations/ResourceManagerEx.h"
#include "core/MusicManager.h"
#include "engine/scene/Director.h"

namespace {
constexpr double kUnit = 132;
// The idle, hit and disappear animations share this track, so each one started replaces the one
// before.
constexpr int kTrack = 1;
constexpr double kBarY = -80;
constexpr double kBarRun = 0.1;
const char* const kBarKey = "gift_bar";
constexpr double kBarWidth = 180;
constexpr double kBarHeight = 24;
}  // namespace

const HookTable& GiftSugarVisual::hook_table() {
    static const HookTable table(GameObject::hook_table(),
                                 {{"after_set_radius", handler_of<&GiftSugarVisual::after_set_radius>()}});
    return table;
}

GiftSugarVisual::GiftSugarVisual() : SugarVisual("gift_sugar_spine", 1) {
    use_hooks(hook_table());
    body()->set_animation(kTrack, "barrier_112", true);
    ResourceManagerEx& resources = level().resources();
    c_frame_ = resources.get_resource_by_key("conch_progress_frame", true);
    c_frame_->set_content_size({kBarWidth, kBarHeight});
    c_frame_->set_position({0, kBarY});
    // Slightly larger than the bar's 0.8 and one step below it in z order, so a thin rim shows:
    // 147.6 against 144 units wide.
    c_frame_->set_scale(0.82);
    c_frame_->set_opacity(180);
    c_frame_->set_color({60, 40, 30});
    add_child(c_frame_.get(), 1);
    c_bar_ = engine::LoadingBar::create(resources.get_resource_info_by_key("conch_progress_bar").files[0], 0);
    c_bar_->set_content_size({kBarWidth, kBarHeight});
    c_bar_->set_position({0, kBarY});
    c_bar_->set_scale(0.8);
    c_bar_->set_color({255, 200, 60});
    add_child(c_bar_.get(), 2);
    ListenerConfig rows = attachment_listeners();
    rows.insert(rows.end(), {{msg::kRemoveStarted, {handler_of<&GiftSugarVisual::on_start_remove>(), nullptr}},
                             {msg::kRemoveFinished, {handler_of<&GiftSugarVisual::on_nothing>(), nullptr}},
                             {msg::kReset, {handler_of<&GiftSugarVisual::on_reset>(), nullptr}},
                             {msg::kHighlightOn, {handler_of<&GiftSugarVisual::on_nothing>(), nullptr}},
                             {msg::kHighlightOff, {handler_of<&GiftSugarVisual::on_nothing>(), nullptr}},
                             {msg::kAccumulate, {handler_of<&GiftSugarVisual::on_accumulate>(), nullptr}}});
    register_listeners_with_config(rows);
    // The default radius of 124 gives a scale of 124 / 132, about 0.94, for the box and its bar
    // alike.
    register_properties_with_config({{prop::kWidth, 120}, {prop::kHeight, 120}, {prop::kRadius, 124}});
}

// The scheduled callback holds a bare this, so a run still going must not outlive the view.
GiftSugarVisual::~GiftSugarVisual() { engine::Director::instance().scheduler().unschedule_all_for(this); }

void GiftSugarVisual::after_set_radius(Message& message) {
    set_scale(message.property()->x_new_value.to_number(kUnit) / kUnit);
}

void GiftSugarVisual::on_accumulate(Message& message) {
    // Starting from the percentage on screen, and not from the last target, keeps the bar from
    // jumping when a hit arrives in the middle of a run.
    n_from_ = c_bar_->percent();
    // A total above 100 fills the bar and no more: 130 becomes 100.
    n_to_ = std::clamp(message.x_param.to_number(0), 0.0, 100.0);
    n_elapsed_ = 0;
    engine::Director::instance().scheduler().schedule(this, kBarKey, [this](double dt) { run_bar(dt); });
    body()->set_animation(kTrack, "barrier_hit", false);
    // Queued behind the single hit animation, so the box falls back to its idle loop by itself.
    body()->add_animation(kTrack, "barrier_112", true);
}

void GiftSugarVisual::run_bar(double dt) {
    // Capping the time makes the run end on its target whatever the frame length. From 20 to 60
    // with steps of 0.04 s the bar shows 36, then 52; the third step is cut from 0.12 to 0.1,
    // shows 60 and ends the run.
    n_elapsed_ = std::min(kBarRun, n_elapsed_ + dt);
    c_bar_->set_percent(n_from_ + (n_to_ - n_from_) * n_elapsed_ / kBarRun);
    if (n_elapsed_ >= kBarRun) engine::Director::instance().scheduler().unschedule(this, kBarKey);
}

void GiftSugarVisual::on_start_remove(Message&) {
    MusicManager::play_effect(MusicManager::audio_path_of("Pelloskill_Audio"));
    body()->set_animation(kTrack, "barrier_112_disappear", false);
    c_bar_->set_visible(false);
    c_frame_->set_visible(false);
}

// Undoes the hiding done by on_start_remove; without it a view used again would have no bar.
void GiftSugarVisual::on_reset(Message&) {
    c_bar_->set_visible(true);
    c_frame_->set_visible(true);
}
