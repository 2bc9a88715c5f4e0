/*
 * Builds a portrait and a text frame and moves them with short eased actions. set_config stores
 * the line's text and voice key; pop must come after it, because it sizes the frame from the text
 * just set and plays that voice. The first pop also runs entry, which hides the pieces and brings
 * them in. with_draw plays the way out and takes the node off its parent. The side gives a sign
 * that mirrors the motions, so one set of numbers serves both sides.
 */
#include "UI/Widget/Dialog.h"

#include "core/MusicManager.h"
#include "core/ResourceManager.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace {
constexpr double kPortraitScale = 0.7;
constexpr double kPortraitY = -150;
const engine::Size kPortraitSize{300, 400};

using Ease = engine::ActionEase;
// Starts fast and slows towards its end; in() below does the reverse.
engine::Ptr<engine::FiniteTimeAction> out(engine::Ptr<engine::FiniteTimeAction> a) {
    return Ease::create(std::move(a), engine::ease_curve::exponential_out);
}
engine::Ptr<engine::FiniteTimeAction> in(engine::Ptr<engine::FiniteTimeAction> a) {
    return Ease::create(std::move(a), engine::ease_curve::exponential_in);
}

// Only a table counts, so a plain string "DIRECT_LEAVE" gives false; one matching entry is enough.
bool asks_direct_leave(const engine::Value& animation) {
    if (!animation.is_table()) return false;
    for (const engine::Value& entry : animation.as_table().sequence())
        if (entry == engine::Value("DIRECT_LEAVE")) return true;
    return false;
}
}  // namespace

Dialog::Dialog() {
    set_name("Dialog");
    portrait_ = engine::Sprite::create();
    portrait_->set_content_size(kPortraitSize);
    portrait_->set_color({255, 205, 210});
    portrait_->set_scale(kPortraitScale);
    portrait_->set_anchor_point({0.5, 0});
    portrait_->set_position(0, kPortraitY);
    portrait_->set_visible(false);
    add_child(portrait_.get(), 0, "dialog_role");
    frame_ = engine::Sprite::create(ResourceManager::getInstance().getPicturePathByKey("DIALOG_FRAME").value_or(""));
    frame_->set_color({255, 248, 225});
    frame_->set_content_size({0, 0});
    add_child(frame_.get(), 1, "dialog_frame");
    text_ = engine::Label::create("", 36);
    text_->set_color({93, 64, 55});
    frame_->add_child(text_.get(), 1, "dialog_text");
}

void Dialog::append_to(engine::Node* node) {
    if (parent() == node) return;
    node->add_child(this);
}

void Dialog::set_config(const engine::Value& line) {
    text_->set_font_size(line["font_size"].to_number(36));
    text_->set_dimensions({line["max_width"].to_number(500), 0});
    text_->set_string(line["text"].to_string());
    voice_ = line["voice"].to_string();
    // Set here and never cleared: once any line has asked for it, later lines cannot bring the
    // leaving animation back.
    if (asks_direct_leave(line["animation"])) leave_at_once_ = true;
    if (placed_) return;
    placed_ = true;
    side_ = line["side"].to_string("LEFT");
    set_position(line["position"]["x"].to_number(), line["position"]["y"].to_number());
    if (line["role"].is_string()) {
        // A key the table lacks still shows a portrait panel, so the speaker has a place.
        portrait_->set_file(ResourceManager::getInstance().getPicturePathByKey(line["role"].as_string()).value_or(""));
        portrait_->set_content_size(kPortraitSize);
        portrait_->set_visible(true);
    }
}

void Dialog::pop() {
    const engine::Size text = text_->content_size();
    // A margin of 50 on every side: a 400 x 80 text gives a 500 x 180 frame with the text placed
    // at (250, 90).
    frame_->set_content_size({text.width + 100, text.height + 100});
    text_->set_position((text.width + 100) / 2, (text.height + 100) / 2);
    const double d = direction();
    portrait_->set_scale_x(side_ == "RIGHT" ? -kPortraitScale : kPortraitScale);
    // A right bubble is held by its right corner at x -100, so longer text widens it to the left;
    // a left one widens to the right from 100.
    frame_->set_anchor_point({side_ == "RIGHT" ? 1.0 : 0.0, 0});
    frame_->set_position(side_ == "RIGHT" ? -100 : 100, 50);
    if (auto path = ResourceManager::getInstance().getAudioPathByKey(voice_); path && !voice_.empty())
        MusicManager::play_effect(*path, false);

    using namespace engine;
    // A quick second pop may find the last one still running. Its leftover relative turns would
    // add to the new ones and leave the frame tilted.
    frame_->stop_all_actions();
    frame_->set_scale(0.1);
    // On the left the turn runs 10 - 12 + 2 = 0 degrees. RotateBy is relative, so this start and
    // both steps must keep summing to zero.
    frame_->set_rotation(10 * d);
    frame_->run_action(Sequence::create(out(ScaleTo::create(0.25, 1.1)), ScaleTo::create(0.066, 1.0)).get());
    frame_->run_action(Sequence::create(out(RotateBy::create(0.25, -12 * d)), RotateBy::create(0.055, 2 * d)).get());
    if (!shown_) {
        shown_ = true;
        entry();
    }
}

// The frame and text stay transparent for 0.45 s, longer than the 0.316 s bounce started by pop,
// so the bounce is played again as they fade in. The portrait fades in at once.
void Dialog::entry() {
    using namespace engine;
    const double d = direction();
    frame_->set_opacity(0);
    text_->set_opacity(0);
    portrait_->set_opacity(0);
    // A left portrait slides from -120 past its place to 5 and back to -5; a right one goes from
    // 120 to -5 to 5.
    portrait_->set_position(-120 * d, kPortraitY);
    portrait_->run_action(Sequence::create(out(MoveTo::create(0.25, {5 * d, kPortraitY})), MoveTo::create(0.066, {-5 * d, kPortraitY})).get());
    portrait_->run_action(Sequence::create(out(RotateBy::create(0.25, 4 * d)), RotateBy::create(0.066, -4 * d)).get());
    portrait_->run_action(FadeIn::create(0.066).get());
    engine::Ptr<Sprite> frame = frame_;
    engine::Ptr<Label> text = text_;
    run_action(Sequence::create(DelayTime::create(0.45), CallFunc::create([frame, text] {
                                    frame->run_action(FadeIn::create(0.1).get());
                                    text->run_action(FadeIn::create(0.1).get());
                                    frame->run_action(Sequence::create(out(ScaleTo::create(0.25, 1.1)), ScaleTo::create(0.066, 1.0)).get());
                                }))
                   .get());
}

void Dialog::with_draw() {
    // Leaving the parent may drop the last reference, so this one keeps the object alive until the
    // call returns.
    engine::Ptr<Dialog> keep(this);
    if (leave_at_once_) {
        remove_from_parent();
        return;
    }
    using namespace engine;
    // The sign is the reverse of the entry's: on the left d is -1, so the portrait first moves to
    // 15 and then heads for -120, the side it came from.
    const double d = -direction();
    // The fade ends at 0.266 s, before the shrinking ends at 0.316 s, so the frame is gone from
    // sight before it is tiny.
    frame_->run_action(Sequence::create(DelayTime::create(0.2), FadeOut::create(0.066)).get());
    text_->run_action(Sequence::create(DelayTime::create(0.2), FadeOut::create(0.066)).get());
    frame_->run_action(Sequence::create(ScaleTo::create(0.066, 1.2), in(ScaleTo::create(0.25, 0.1))).get());
    portrait_->run_action(Sequence::create(DelayTime::create(0.25), MoveTo::create(0.15, {-15 * d, kPortraitY}),
                                           in(MoveTo::create(0.25, {120 * d, kPortraitY})))
                              .get());
    portrait_->run_action(Sequence::create(DelayTime::create(0.25), RotateBy::create(0.15, -4 * d), in(RotateBy::create(0.25, 8 * d))).get());
    portrait_->run_action(Sequence::create(DelayTime::create(0.59), FadeOut::create(0.066)).get());
    run_action(Sequence::create(DelayTime::create(kLeaveTime), RemoveSelf::create()).get());
}
