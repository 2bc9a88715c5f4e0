#pragma once
#include <string>
#include <vector>

#include "UI/Layer/ModalLayer.h"

namespace engine {
class ImageView;
}

// The speech bubble that previews a reward (one to four items with amounts) beside the tapped
// box ("common_dialog.csb"). It is on the layer stack from its creation; the first touch anywhere
// closes it and goes on to what lies beneath.
//
//   auto bubble = CommonDialogLayer::create();
//   bubble->show_on_left({{"item_02", 500}, {"item_03", 20}});
//   bubble->setPosition(box->world_position());
class CommonDialogLayer : public ModalLayer {
public:
    struct Reward {
        std::string item_id;
        long item_num = 0;
    };
    static constexpr int kPanels = 4;

    CommonDialogLayer();
    static engine::Ptr<CommonDialogLayer> create() { return engine::make<CommonDialogLayer>(); }

    // Bubble mirrored, root at (100, 30), scale 0.68.
    void show_on_right(const std::vector<Reward>& list);
    // Not mirrored, root at (-150, 120), scale 1.0.
    void show_on_left(const std::vector<Reward>& list);

    // "x%dk" with the whole thousands above 1000, else "x%d".
    static std::string amount_text(long amount);
    // The picture of an item: gold and jewels have their own, the others the catalogue's.
    static std::string item_picture(const std::string& item_id);

    engine::ImageView* box_des() const { return box_des_; }
    // Panel n (1 to 4) holds n item pictures.
    engine::Widget* panel(int n) const { return panels_[n - 1]; }

private:
    void show_list(const std::vector<Reward>& list);

    engine::ImageView* box_des_ = nullptr;
    engine::Widget* panels_[kPanels] = {};
};
