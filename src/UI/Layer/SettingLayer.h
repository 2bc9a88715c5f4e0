#pragma once
#include <string>
#include <vector>

#include "UI/Layer/ModalLayer.h"

class ButtonWrap;
namespace engine {
class ImageView;
class Text;
class TextField;
}  // namespace engine

// The hub's profile and options dialog ("setting.csb"): the account id, the nickname (edited in
// a box over its frame, checked by the word filter, saved in the profile and sent to the
// server), the avatar picker, the sound and music switches, the gift-code and about buttons.
// It offers no logout.
//
//   LayerManager::getInstance().add_layer_to_scene(SettingLayer::create().get());
//
// The nickname box exists from 0.33 s after the panel was built; a close before then cancels it.
// Server answers that come after the panel has left the scene are dropped.
class SettingLayer : public ModalLayer {
public:
    static constexpr const char* kShowEvent = "SETTING_LAYER_SHOW";
    static constexpr const char* kNameSaved = "修改昵称成功";
    static constexpr const char* kGroupLine = "欢迎加入Yoki群：";
    static constexpr const char* kEditBoxName = "edit_name";
    static constexpr const char* kSocialHead = "head_00";
    static constexpr double kShowEventDelay = 0.3;
    static constexpr double kEditBoxDelay = 0.33;
    static constexpr int kMaxNameLength = 10;
    static constexpr int kHeadsPerRow = 4;

    SettingLayer();
    ~SettingLayer() override;
    static engine::Ptr<SettingLayer> create() { return engine::make<SettingLayer>(); }

    // Sends the nickname with the avatar number; on success runs the callback, if any.
    void request_modifyName(const std::string& nick_name, std::function<void()> async_callback);
    void show_all_head();
    void update_head(const std::string& head_id);

    int head_index() const { return head_index_; }
    bool is_show_head() const { return is_show_head_; }
    // Null until 0.33 s after the panel was built.
    engine::TextField* edit_box() const { return edit_box_; }
    // The avatar ids of the picker's shown buttons, in order.
    const std::vector<std::string>& picker_heads() const { return picker_heads_; }
    // The social avatar's file of the signed-in player; empty for an id that cannot name a file.
    static std::string social_head_path();

protected:
    void before_close() override;

private:
    void create_edit_box();
    void commit_name();
    void set_switch_look(ButtonWrap* button, engine::Text* label, bool on);
    void show_picker(bool shown);

    int head_index_ = 0;
    bool is_show_head_ = false;
    engine::ImageView* image_head_ = nullptr;
    engine::Widget* image_name_dia_ = nullptr;
    engine::Widget* image_id_dia_ = nullptr;
    engine::Widget* list_ = nullptr;
    engine::TextField* edit_box_ = nullptr;
    engine::Ptr<ButtonWrap> audio_, music_;
    engine::Text* text_audio_ = nullptr;
    engine::Text* text_music_ = nullptr;
    std::vector<std::string> picker_heads_;
};
