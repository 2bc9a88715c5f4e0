/*
 * Hooks a widget's touch callback and answers each event with the matching callback list, adding
 * scale actions on press and release. wrap() comes first: it builds the grey overlay, records the
 * resting scale and makes the widget hold the wrapper. The wrapper points back with plain
 * pointers, so the two form no reference cycle. Scaling starts from the recorded scale, not from
 * the widget's current one, so quick repeated presses do not add up. The methods for look and
 * touch switch test their pointers and have no effect before wrap().
 */
#include "UI/Widget/ButtonWrap.h"

#include <algorithm>

#include "UI/Widget/SweepLightLayer.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/EaseCurves.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/ui/GreySprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

using engine::Widget;

// The shared pointer gives the entry an identity, since two std::function objects cannot be
// compared; remove() finds the entry by that pointer.
ButtonWrap::Callback ButtonWrap::add(std::vector<Callback>& list, std::function<void()> f) {
    auto c = std::make_shared<const std::function<void()>>(std::move(f));
    list.push_back(c);
    return c;
}

// Takes out one occurrence per call, so an entry added twice needs two removals; an unknown entry
// is ignored.
void ButtonWrap::remove(std::vector<Callback>& list, const Callback& c) {
    auto it = std::find(list.begin(), list.end(), c);
    if (it != list.end()) list.erase(it);
}

void ButtonWrap::run(const std::vector<Callback>& list) {
    // The copy also keeps each function alive while it runs, even if it removes itself. An entry
    // removed during the pass still runs in it, and one added waits for the next event.
    auto copy = list;  // a callback may add or remove entries
    for (auto it = copy.rbegin(); it != copy.rend(); ++it)
        if (*it && **it) (**it)();
}

void ButtonWrap::wrap(Widget* widget, int press_type) {
    if (!widget) throw std::invalid_argument("ButtonWrap::wrap: no widget to wrap");
    widget_ = widget;
    // Any value other than NORMAL counts as EASEIN.
    press_type_ = press_type == NORMAL ? NORMAL : EASEIN;

    auto* image = dynamic_cast<engine::ImageView*>(widget);
    auto overlay = engine::make<engine::GreySprite>();
    overlay->set_content_size(widget->content_size());
    overlay->set_source_color(widget->color());
    // The dark copy names its picture only when the button has no text of its own.
    overlay->set_text_owner(widget);
    if (image && !image->file().empty()) overlay->set_file(image->file());
    // Gives the overlay grey copies of the sprites lying on the button, since the overlay would
    // otherwise miss them. Their positions carry over unchanged because the overlay has the
    // widget's size and is centred on it. Grey sprites are skipped, so an overlay already there is
    // not copied.
    for (const auto& child : widget->children()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child.get());
        if (!sprite || sprite->file().empty() || dynamic_cast<engine::GreySprite*>(sprite)) continue;
        auto copy = engine::GreySprite::create(sprite->file(), sprite->color());
        copy->set_content_size(sprite->content_size());
        copy->set_position(sprite->position());
        overlay->add_child(copy.get());
    }
    overlay->set_content_size(widget->content_size());
    overlay->set_anchor_point(engine::Vec2(0.5, 0.5));
    overlay->set_position(widget->content_size().width / 2, widget->content_size().height / 2);
    overlay->set_visible(false);
    widget->add_child(overlay.get(), 0);
    sprite_ = overlay.get();

    // The resting scale is read once. If the widget is rescaled later, the next press or release
    // animates back to this value unless set_cur_scale() is told of the change.
    cur_scale_x_ = widget->scale_x();
    cur_scale_y_ = widget->scale_y();
    widget->set_touch_enabled(true);
    widget->set_touch_callback([this](Widget*, Widget::TouchEvent e) { on_touch(e); });
    // Keeps the wrapper alive as long as the widget holds it, which the touch callback's bare this
    // relies on.
    widget->set_extension(engine::Ptr<engine::Ref>(this));
}

void ButtonWrap::animate(double time, double target_factor) {
    // A press action still running would compete with the new one for the same scale, so it is
    // stopped by its tag.
    widget_->stop_action_by_tag(kPressActionTag);
    engine::Ptr<engine::FiniteTimeAction> scale =
        engine::ScaleTo::create(time, cur_scale_x_ * target_factor, cur_scale_y_ * target_factor);
    if (press_type_ == EASEIN) scale = engine::ActionEase::create(scale, [](double t) { return engine::ease_curve::elastic_out(t, 0.3); });
    scale->set_tag(kPressActionTag);
    widget_->run_action(scale.get());
}

void ButtonWrap::on_touch(Widget::TouchEvent e) {
    // A callback may drop the widget and with it the last reference to this wrapper; keep holds
    // the object until the method returns.
    engine::Ptr<ButtonWrap> keep(this);
    switch (e) {
        case Widget::TouchEvent::Began:
            run(begin_);
            // With a resting scale of 0.5, EASEIN heads for 0.45 and NORMAL stays at 0.5.
            animate(kPressTime, press_type_ == EASEIN ? kReleaseJump : 1.0);
            if (whitting_) whitting_->set_visible(true);
            break;
        case Widget::TouchEvent::Moved: run(move_); break;
        case Widget::TouchEvent::Ended:
        case Widget::TouchEvent::Canceled:
            if (whitting_) whitting_->set_visible(false);
            // The release starts from the shrunken scale for both press types, however far the
            // press animation got, then grows back: 0.45 to 0.5 for a resting scale of 0.5.
            widget_->set_scale_x(cur_scale_x_ * kReleaseJump);
            widget_->set_scale_y(cur_scale_y_ * kReleaseJump);
            animate(kReleaseTime, 1.0);
            // The callbacks come last because they may close the screen; widget_ is not used after
            // them.
            run(e == Widget::TouchEvent::Ended ? end_ : cancel_);
            break;
    }
}

void ButtonWrap::triggerTouchEndCallback() {
    engine::Ptr<ButtonWrap> keep(this);
    run(end_);
}

void ButtonWrap::setDarkButton(const engine::Value& flag) {
    // The type is checked as well as the value, so a number 1 gives the dark look, just as a
    // missing value does.
    bool normal = flag.is_bool() && flag.as_bool();
    if (sprite_) sprite_->set_visible(!normal);
}

void ButtonWrap::setDarkButtonWithText(const engine::Value& flag, const std::string& text_name) {
    setDarkButton(flag);
    auto* text = widget_ ? widget_->child_by_name(text_name) : nullptr;
    if (!text) return;
    // The overlay sits at z-order 0, so the text is lifted to 1 to stay readable above it.
    text->set_local_z_order(1);
    bool normal = flag.is_bool() && flag.as_bool();
    text->set_color(normal ? engine::Color3{255, 255, 255} : engine::Color3{0, 0, 0});
    text->set_opacity(normal ? 255 : 127);
}

bool ButtonWrap::isDarkButton() const { return sprite_ && sprite_->visible(); }
bool ButtonWrap::isImageVisible() const { return widget_ && widget_->visible(); }

void ButtonWrap::disable() {
    if (widget_) widget_->set_touch_enabled(false);
}

void ButtonWrap::enable() {
    if (widget_) widget_->set_touch_enabled(true);
}

// Changes the recorded scale alone; the widget takes it on at its next press or release.
void ButtonWrap::set_cur_scale(double sx, double sy) {
    cur_scale_x_ = sx;
    cur_scale_y_ = sy;
}

void ButtonWrap::add_whiting() {
    // One veil per button: a second call changes nothing.
    if (!widget_ || whitting_) return;
    auto* image = dynamic_cast<engine::ImageView*>(widget_);
    auto stencil = engine::Sprite::create();
    stencil->set_content_size(widget_->content_size());
    if (image) stencil->set_file(image->file());
    auto layer = engine::make<SweepLightLayer>();
    layer->add_whiting(stencil.get());
    layer->set_position(widget_->content_size().width / 2, widget_->content_size().height / 2);
    layer->set_visible(false);
    widget_->add_child(layer.get());
    whitting_ = layer.get();
}

void ButtonWrap::set_fade_out() {
    if (!widget_) return;
    engine::Ptr<ButtonWrap> keep(this);
    // The queued action holds keep, so the wrapper outlives the fade. Passing true selects the
    // normal look, so the grey overlay is hidden once the fade ends.
    widget_->run_action(engine::Sequence::create(engine::FadeOut::create(kFadeTime),
                                                 engine::CallFunc::create([keep] { keep->setDarkButton(true); }))
                            .get());
}
