#pragma once
#include <functional>
#include <string>

#include "UI/Layer/ModalLayer.h"

class BagRewardWidget;
namespace engine {
class ImageView;
class Text;
}  // namespace engine

// The popup a level map shows when its marker reaches a level that opens a feature ("sign",
// "task", "weekgame", "invite_reward") or carries a level gift ("get_new_system.csb"). A gift is
// granted once, when the popup starts to close; the close callback then runs once, and the
// popup takes its own entry off the layer stack, so a dialog the callback opened stays on top.
//
//   auto popup = GetNewSystemLayer::create();
//   popup->set_cur_system("task");
//   popup->set_close_callback([] { ... });
//   LayerManager::getInstance().add_layer_to_scene(popup.get());
class GetNewSystemLayer : public ModalLayer {
public:
    static constexpr double kGiftCloseDelay = 0.7;
    static constexpr int kRewardZOrder = 2;
    static constexpr const char* kGiftReason = "关卡礼物";

    GetNewSystemLayer();
    static engine::Ptr<GetNewSystemLayer> create() { return engine::make<GetNewSystemLayer>(); }

    // A feature name, or else a gift id of the level-gift table (gift mode). An unknown gift
    // id leaves the popup as a plain notice that grants nothing.
    void set_cur_system(const std::string& name);
    void set_close_callback(std::function<void()> callback) { close_callback_ = std::move(callback); }
    // Runs right after the gift's grant, so a record of it the caller keeps is saved with it.
    void set_grant_callback(std::function<void()> callback) { grant_callback_ = std::move(callback); }
    void close_self() override;

    const std::string& system_name() const { return system_name_; }
    bool is_gift() const { return is_gift_; }
    BagRewardWidget* bag_reward() const { return bag_reward_.get(); }

private:
    void grant_gift();
    void finish();

    std::string system_name_;
    bool is_gift_ = false;
    std::string gift_item_;
    int gift_num_ = 0;
    std::function<void()> close_callback_, grant_callback_;
    engine::Ptr<BagRewardWidget> bag_reward_;
};
