#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "engine/ui/Widget.h"

class SweepLightLayer;

namespace engine {
class GreySprite;
}

// Turns a layout widget into a button of the house style: it shrinks and springs back when
// pressed, runs callback lists for the four touch events (newest first), can look dark (a grey
// copy of its picture over it) and can show a white veil while pressed. Plays no sound: each
// screen's callback plays its own click first.
//
//   auto close = ButtonWrap::create();
//   close->wrap(widget("node/image_dia/button_close"), ButtonWrap::EASEIN);
//   close->addTouchEndCallback([this] { UiEffects::play("Ui_Cancelitem_Audio"); close_self(); });
//
// The widget keeps its wrapper; the dark look and the touch switch are independent.
class ButtonWrap : public engine::Ref {
public:
    enum Action_Type { NORMAL = 0, EASEIN = 1 };
    using Callback = std::shared_ptr<const std::function<void()>>;

    static constexpr double kPressTime = 0.17;
    static constexpr double kReleaseTime = 0.25;
    static constexpr double kReleaseJump = 0.9;
    static constexpr double kFadeTime = 1.0 / 12;
    static constexpr int kPressActionTag = 0xB77;

    static engine::Ptr<ButtonWrap> create() { return engine::make<ButtonWrap>(); }

    void wrap(engine::Widget* widget, int press_type);

    // Each returns the entry, which the matching remove takes back.
    Callback addTouchBeginCallback(std::function<void()> f) { return add(begin_, std::move(f)); }
    Callback addTouchMoveCallback(std::function<void()> f) { return add(move_, std::move(f)); }
    Callback addTouchEndCallback(std::function<void()> f) { return add(end_, std::move(f)); }
    Callback addTouchCancelCallback(std::function<void()> f) { return add(cancel_, std::move(f)); }
    void addTouchEndCallback(const Callback& c) { end_.push_back(c); }
    void removeTouchBeginCallback(const Callback& c) { remove(begin_, c); }
    void removeTouchMoveCallback(const Callback& c) { remove(move_, c); }
    void removeTouchEndCallback(const Callback& c) { remove(end_, c); }
    void removeTouchCancelCallback(const Callback& c) { remove(cancel_, c); }

    // The release callbacks, newest first, without animation.
    void triggerTouchEndCallback();
    // Only a boolean true gives the normal look; anything else (no value too) the dark look.
    void setDarkButton(const engine::Value& flag = engine::Value());
    void setDarkButtonWithText(const engine::Value& flag, const std::string& text_name);
    bool isDarkButton() const;
    bool isImageVisible() const;
    engine::Widget* getImage() const { return widget_; }
    void disable();
    void enable();
    void set_cur_scale(double sx, double sy);
    void add_whiting();
    void set_fade_out();

    engine::GreySprite* overlay() const { return sprite_; }
    SweepLightLayer* whiting() const { return whitting_; }
    double cur_scale_x() const { return cur_scale_x_; }
    double cur_scale_y() const { return cur_scale_y_; }

private:
    static Callback add(std::vector<Callback>& list, std::function<void()> f);
    static void remove(std::vector<Callback>& list, const Callback& c);
    static void run(const std::vector<Callback>& list);
    void on_touch(engine::Widget::TouchEvent e);
    void animate(double time, double target_factor);

    std::vector<Callback> begin_, move_, end_, cancel_;
    engine::Widget* widget_ = nullptr;  // keeps this wrapper
    engine::GreySprite* sprite_ = nullptr;
    SweepLightLayer* whitting_ = nullptr;
    double cur_scale_x_ = 1, cur_scale_y_ = 1;
    int press_type_ = EASEIN;
};
