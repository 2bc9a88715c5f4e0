/*
 * One popup layout serves as a modal message, a log view and a small tip. Each show method first
 * sets the texts and callbacks and then puts the layer on the stack, so a popup is prepared before
 * it appears. The get button only runs its callback and leaves closing to it, while the close
 * button runs its callback and then closes. A tip also closes on a touch outside its panel, and
 * the card-level tip on a timer as well. These ways out meet in close_self, which takes effect
 * once.
 */
#include "UI/Layer/CommonPopupLayer.h"

#include <algorithm>

#include "core/LayerManager.h"
#include "core/UiEffects.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"

using engine::Widget;

namespace {
// The timer's key, shared by the calls that schedule and cancel it.
constexpr const char* kCardTimer = "card_level_close";
constexpr double kMessageScale = 0.8;
constexpr double kLogScale = 0.5;
constexpr double kTipRootScale = 0.5;

// A copy of a button picture with its text child, for the second button.
engine::Ptr<engine::ImageView> copy_button(engine::ImageView* source, engine::Text* text) {
    auto copy = engine::make<engine::ImageView>();
    copy->set_content_size(source->content_size());
    copy->load_texture(source->file(), true);
    copy->set_anchor_point(source->anchor_point());
    copy->set_position(source->position());
    copy->set_scale_x(source->scale_x());
    copy->set_scale_y(source->scale_y());
    copy->set_color(source->color());
    copy->set_name(source->name() + "_copy");
    auto label = engine::Text::create(text->string(), text->font_size());
    // The label keeps its source's name, which is how the two-button message finds it to set the
    // second text.
    label->set_name(text->name());
    label->set_color(text->color());
    label->set_anchor_point(text->anchor_point());
    label->set_position(text->position());
    copy->add_child(label.get(), 1);
    return copy;
}
}  // namespace

CommonPopupLayer::CommonPopupLayer()
    : ModalLayer("CommonPopupLayer", "common_popup.csb", "common_popup", Touches::Ignore) {
    image_black_ = widget_as<engine::Panel>("node/image_black");
    image_dia_ = widget_as<engine::ImageView>("node/image_dia");
    text_title_ = widget_as<engine::Text>("node/image_dia/text_title");
    text_word_ = widget_as<engine::Text>("node/image_dia/image_text_dia/text_word");
    get_image_ = widget_as<engine::ImageView>("node/image_dia/button_get");
    text_get_ = widget_as<engine::Text>("node/image_dia/button_get/text_get");
    close_image_ = widget_as<engine::ImageView>("node/image_dia/button_close");
    text_get_->set_local_z_order(1);

    get_btn_ = ButtonWrap::create();
    get_btn_->wrap(get_image_, ButtonWrap::EASEIN);
    get_btn_->addTouchEndCallback([this] {
        UiEffects::play("Click1_Audio");
        // The popup stays open unless the callback closes it, so a caller that wants "confirm" to
        // dismiss it calls close_self there.
        if (get_callback_) get_callback_();
    });
    close_btn_ = ButtonWrap::create();
    close_btn_->wrap(close_image_, ButtonWrap::EASEIN);
    close_btn_->addTouchEndCallback([this] {
        UiEffects::play("Ui_Cancelitem_Audio");
        // The callback runs before closing starts, and an empty one is skipped, so passing null
        // still gives a working close button.
        if (close_callback_) close_callback_();
        close_self();
    });

    engine::TouchListener l;
    l.swallow = true;
    l.on_began = [this](const engine::Touch& t) { return on_layer_touch(t.location); };
    engine::Director::instance().event_dispatcher().add_touch_listener(this, std::move(l));
}

bool CommonPopupLayer::on_layer_touch(const engine::Vec2&) {
    // A modal popup claims the touch and does nothing more; with swallow set, the screen beneath
    // does not receive it.
    if (mode_ == Mode::Modal) return true;
    // A tip: its panel and buttons took the touches on them; this one began outside.
    engine::Ptr<CommonPopupLayer> keep(this);
    UiEffects::play("Ui_Cancelitem_Audio");
    if (close_callback_) close_callback_();
    close_self();
    // An unclaimed touch is not swallowed, so the tap that dismisses a tip still reaches what lies
    // under it.
    return false;
}

void CommonPopupLayer::set_texts(const std::string& title, const std::string& text, const std::string& button_text,
                                 double text_scale, Callback get_callback, Callback close_callback) {
    text_title_->set_string(title);
    text_word_->set_string(text);
    // A scale of 0 means the text keeps the scale set in the layout, as both tip variants ask for.
    if (text_scale > 0) text_word_->set_scale(text_scale);
    text_get_->set_string(button_text);
    get_callback_ = std::move(get_callback);
    close_callback_ = std::move(close_callback);
}

void CommonPopupLayer::showMessage(const std::string& title, const std::string& text, const std::string& button_text,
                                   Callback get_callback, Callback close_callback) {
    set_texts(title, text, button_text, kMessageScale, std::move(get_callback), std::move(close_callback));
    LayerManager::getInstance().add_layer_to_scene(this);
}

void CommonPopupLayer::showMessageWithTwoButton(const std::string& title, const std::string& text,
                                                const std::string& first_text, const std::string& second_text,
                                                Callback get_callback, Callback close_callback) {
    set_texts(title, text, first_text, kMessageScale, std::move(get_callback), std::move(close_callback));
    // The copy is taken before the original moves, and the old position is saved as the middle
    // between the two. The first button ends kTwoButtonOffset to its left, the second as far to
    // its right.
    auto copy = copy_button(get_image_, text_get_);
    if (auto* label = dynamic_cast<engine::Text*>(copy->child_by_name(text_get_->name()))) label->set_string(second_text);
    engine::Vec2 at = get_image_->position();
    get_image_->parent()->add_child(copy.get(), get_image_->local_z_order());
    get_image_->set_position(at.x - kTwoButtonOffset, at.y);
    copy->set_position(at.x + kTwoButtonOffset, at.y);
    second_btn_ = ButtonWrap::create();
    second_btn_->wrap(copy.get(), ButtonWrap::EASEIN);
    second_btn_->addTouchEndCallback([this] {
        UiEffects::play("Ui_Cancelitem_Audio");
        // The second button shares close_callback_ with the close button but does not close the
        // popup itself, so the callback must do that if the choice should dismiss it.
        if (close_callback_) close_callback_();
    });
    LayerManager::getInstance().add_layer_to_scene(this);
}

void CommonPopupLayer::showLog(const std::string& title, const std::string& text, const std::string& button_text,
                               Callback get_callback, Callback close_callback) {
    // One copy of the text, left-aligned in the message box: a second label on the title would
    // stand above the panel, over the screen beneath.
    set_texts(title, text, button_text, kLogScale, std::move(get_callback), std::move(close_callback));
    // The text is smaller than in a message, at 0.5 against 0.8, which leaves more room for long
    // listings.
    text_word_->set_alignment(engine::Label::Align::Left);
    LayerManager::getInstance().add_layer_to_scene(this);
}

void CommonPopupLayer::show_as_tip(double root_y_fraction) {
    engine::Size visible = engine::Director::instance().visible_size();
    // The root's scale and position must be set before the corners are measured, since both enter
    // into the world coordinates. On a visible area of 1080 by 1920, a fraction of -0.15 puts the
    // root at (-270, -288).
    root()->set_scale(kTipRootScale);
    image_black_->set_visible(false);
    root()->set_position(-0.25 * visible.width, root_y_fraction * visible.height);
    // A tip beside a screen edge moves in, so that none of it is cut once it has grown to its
    // full size (its opening starts it small).
    const double sx = image_dia_->scale_x(), sy = image_dia_->scale_y();
    // The panel is set to full size only for measuring; its saved scales are put back below, so
    // the opening animation starts from its own values.
    image_dia_->set_scale(1);
    const engine::Size size = image_dia_->content_size();
    // The limits start far outside the screen, so the first corner replaces them. Taking minimum
    // and maximum over the four corners also works when a parent mirrors the panel.
    engine::Vec2 low{1e9, 1e9}, high{-1e9, -1e9};
    for (const engine::Vec2 corner : {engine::Vec2(0, 0), engine::Vec2(size.width, 0), engine::Vec2(0, size.height),
                                      engine::Vec2(size.width, size.height)}) {
        const engine::Vec2 at = image_dia_->convert_to_world_space(corner);
        low = {std::min(low.x, at.x), std::min(low.y, at.y)};
        high = {std::max(high.x, at.x), std::max(high.y, at.y)};
    }
    image_dia_->set_scale_x(sx);
    image_dia_->set_scale_y(sy);
    // A panel starting at -40 moves right by 40; one ending at 1120 on a width of 1080 moves left
    // by 40. If it is too wide for the screen, the left edge takes precedence.
    const double dx = low.x < 0 ? -low.x : high.x > visible.width ? visible.width - high.x : 0;
    const double dy = low.y < 0 ? -low.y : high.y > visible.height ? visible.height - high.y : 0;
    // The shift is added to the layer's present position, so a caller places the popup before
    // showing it as a tip; a position set later would discard the correction.
    set_position(position().x + dx, position().y + dy);
    image_dia_->set_touch_enabled(true);  // a touch on the panel does nothing and goes no further
    LayerManager::getInstance().add_layer_to_scene(this);
}

void CommonPopupLayer::showTips(const std::string& title, const std::string& text, const std::string& button_text,
                                Callback get_callback, Callback close_callback) {
    // The mode decides how on_layer_touch treats outside touches, so it is set before the layer
    // goes on the stack.
    mode_ = Mode::Tip;
    set_texts(title, text, button_text, 0, std::move(get_callback), std::move(close_callback));
    show_as_tip(-0.15);
}

void CommonPopupLayer::show_card_level(const std::string& title, const std::string& text,
                                       const std::string& button_text, Callback get_callback,
                                       Callback close_callback) {
    mode_ = Mode::CardLevel;
    set_texts(title, text, button_text, 0, std::move(get_callback), std::move(close_callback));
    // The event type is ignored: each touch event on the panel starts the wait again, so the tip
    // stays while the player keeps touching it.
    image_dia_->set_touch_callback([this](Widget*, Widget::TouchEvent) { restart_close_timer(); });
    show_as_tip(-0.10);
    restart_close_timer();
}

void CommonPopupLayer::restart_close_timer() {
    // The panel can still receive touches while the popup closes, and these must not start a new
    // timer.
    if (is_closing()) return;
    unschedule(kCardTimer);  // a new wait of the full delay, not the rest of the old one
    schedule_once([this](double) { close_self(); }, kCardTimer, kTipCloseDelay);
}

// Hides the button only. A tip can still be dismissed by an outside touch, but a modal popup then
// depends on its get callback to close.
void CommonPopupLayer::disable_close() { close_image_->set_visible(false); }

void CommonPopupLayer::disable_get() { get_image_->set_visible(false); }

// With true the button is enabled and its text is white at full opacity; with false it is disabled
// and its text turns dark grey at opacity 150.
void CommonPopupLayer::set_get_dark(bool normal) {
    get_btn_->setDarkButton(normal);
    if (normal) get_btn_->enable();
    else get_btn_->disable();
    text_get_->set_color(normal ? engine::Color3{255, 255, 255} : engine::Color3{50, 50, 50});
    text_get_->set_opacity(normal ? 255 : 150);
}

void CommonPopupLayer::close_self() {
    // Button, outside touch, timer and callbacks can each call this; later calls return here, so
    // the leave callback runs at most once.
    if (is_closing()) return;
    engine::Ptr<CommonPopupLayer> keep(this);
    // A pending card-level timer has no more use once closing starts; in the other modes there is
    // none to cancel.
    unschedule(kCardTimer);
    ModalLayer::close_self();
    // The callback is moved out and the member cleared before the call, since a moved-from
    // std::function has no specified content. It runs last, when the base class has already
    // started the closing.
    Callback leave = std::move(leave_callback_);
    leave_callback_ = nullptr;
    if (leave) leave();
}
