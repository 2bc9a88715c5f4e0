#pragma once
#include <functional>
#include <string>

#include "UI/Layer/ModalLayer.h"
#include "UI/Widget/ButtonWrap.h"

namespace engine {
class ImageView;
class Panel;
class Text;
}  // namespace engine

// The generic message box ("common_popup.csb"): title, message, a get button and a close button,
// shown in one of five ways. Create it, set it up, then call exactly one show operation, which
// pushes it on the layer stack.
//
//   auto popup = CommonPopupLayer::create();
//   popup->showMessage("提示", "购买成功", "确定", [p = popup.get()] { p->close_self(); }, nullptr);
//
// The get button never closes the popup itself (its callback does, as a rule); the close button
// runs the close callback and closes.
class CommonPopupLayer : public ModalLayer {
public:
    using Callback = std::function<void()>;
    static constexpr double kTipCloseDelay = 3.0;
    static constexpr double kTwoButtonOffset = 200;

    CommonPopupLayer();
    static engine::Ptr<CommonPopupLayer> create() { return engine::make<CommonPopupLayer>(); }

    void showMessage(const std::string& title, const std::string& text, const std::string& button_text,
                     Callback get_callback, Callback close_callback);
    void showMessageWithTwoButton(const std::string& title, const std::string& text, const std::string& first_text,
                                  const std::string& second_text, Callback get_callback, Callback close_callback);
    void showLog(const std::string& title, const std::string& text, const std::string& button_text,
                 Callback get_callback, Callback close_callback);
    // A small tip at the caller's position; a touch outside it closes it and goes on beneath.
    void showTips(const std::string& title, const std::string& text, const std::string& button_text,
                  Callback get_callback, Callback close_callback);
    // As showTips, closing by itself 3.0 s after it opened or after the last touch on its panel.
    void show_card_level(const std::string& title, const std::string& text, const std::string& button_text,
                         Callback get_callback, Callback close_callback);
    void disable_close();
    void disable_get();
    // Runs once when the popup has begun to close, whichever way it closes (a button, the back
    // key, its timer): what a caller waiting on the popup must not miss.
    void set_leave_callback(Callback callback) { leave_callback_ = std::move(callback); }
    void set_get_dark(bool normal);

    void close_self() override;

    engine::Panel* image_black() const { return image_black_; }
    engine::ImageView* image_dia() const { return image_dia_; }
    engine::Text* text_title() const { return text_title_; }
    engine::Text* text_word() const { return text_word_; }
    engine::Text* text_get() const { return text_get_; }
    ButtonWrap* get_button() const { return get_btn_.get(); }
    ButtonWrap* close_button() const { return close_btn_.get(); }
    // The second button of showMessageWithTwoButton, null before.
    ButtonWrap* second_button() const { return second_btn_.get(); }

private:
    enum class Mode { Modal, Tip, CardLevel };
    void set_texts(const std::string& title, const std::string& text, const std::string& button_text,
                   double text_scale, Callback get_callback, Callback close_callback);
    void show_as_tip(double root_y_fraction);
    bool on_layer_touch(const engine::Vec2& at);
    void restart_close_timer();

    engine::Panel* image_black_ = nullptr;
    engine::ImageView* image_dia_ = nullptr;
    engine::Text* text_title_ = nullptr;
    engine::Text* text_word_ = nullptr;
    engine::ImageView* get_image_ = nullptr;
    engine::Text* text_get_ = nullptr;
    engine::ImageView* close_image_ = nullptr;
    engine::Ptr<ButtonWrap> get_btn_, close_btn_, second_btn_;
    Callback get_callback_, close_callback_, leave_callback_;
    Mode mode_ = Mode::Modal;
};
