#pragma once
#include <array>
#include <string>
#include <vector>

#include "UI/Layer/SaleLayer.h"
#include "engine/base/Value.h"

class BagRewardWidget;
class ButtonWrap;
class MaskLayer;

// The lucky gift ("luckygift.csb"): nine face-down packs; the player opens one, a draw by the
// prize table's odds decides its prize, the other eight show the other prizes, and the prize can
// be bought for 6 yuan. Five re-draws an opening, three purchases a day.
//
//   auto gift = LuckyGiftLayer::create();
//   gift->set_close_callback(continuation);   // runs once the gift has left the layer stack
//   LayerManager::getInstance().add_layer_to_scene(gift.get());
//
// Draws come from the process's general generator. The prize is granted only once it is paid.
class LuckyGiftLayer : public SaleLayer {
public:
    static constexpr int kDailyPurchases = 3;
    static constexpr int kRedraws = 5;
    static constexpr int kPacks = 9;
    static constexpr int kTopPrizeFrom = 7;
    static constexpr double kPrice = 6.0;
    static constexpr double kOpenTime = 1.2, kRevealTime = 0.5, kTopPrizeDelay = 0.6, kCloseDelay = 0.6;

    LuckyGiftLayer();
    static engine::Ptr<LuckyGiftLayer> create() { return engine::make<LuckyGiftLayer>(); }

    // The prize row (1..9) for a uniform number u in [0, 1); the running sums decide.
    static int prize_row(double u);
    // Rows 1..9 by pack position: the drawn row at position `pack`, the others shuffled around it.
    static std::vector<int> layout_rows(int drawn_row, int pack);
    // The amount label of a prize: "x8k" from 1000 on, else "x30".
    static std::string amount_label(double item_num);

    void close_self() override;

    const std::string& prize_id() const { return item_id_; }
    double prize_num() const { return item_num_; }
    int redraws_left() const { return again_left_; }
    const std::vector<int>& shown_rows() const { return shown_rows_; }

private:
    struct Pack {
        engine::Widget* button = nullptr;
        engine::Node *cover = nullptr, *picture = nullptr, *label = nullptr, *select = nullptr, *price = nullptr;
    };
    void update_date();
    void init_gift_listview();
    void open_pack(int pack);
    void reveal(int pack);
    void get_sort_num_table(int pack);
    void show_item(int row, const Pack& pack);
    void super_value();
    void buy();
    void again();
    void set_mask(bool on);
    void on_frame_event(const std::string& name) override;

    std::string item_id_;
    double item_num_ = 0;
    int buy_left_ = 0, again_left_ = 0;
    engine::Value rows_;
    std::array<Pack, kPacks> packs_{};
    std::vector<engine::Ptr<ButtonWrap>> pack_buttons_;
    std::vector<int> shown_rows_;
    engine::Ptr<MaskLayer> mask_;
    engine::Ptr<BagRewardWidget> reward_;
    engine::Ptr<ButtonWrap> get_, again_, close_;
    int opened_ = 0;
};
