#pragma once
#include <functional>
#include <optional>
#include <string>

#include "UI/Layer/ModalLayer.h"
#include "core/ShareReward.h"

class ButtonWrap;

// The screen that ends every weekly run ("weekgame_win.csb"): the run's shells, reported to the
// server and added to the week once; a share whose reward shrinks with each share of the day;
// and the way back to a new hub with the weekly hub open. Its opener adds it to the level's
// scene above the level and records its entry on the layer stack, so the back key closes it.
//
//   auto end = WeekgameWinLayer::create();
//   end->setConchNumber(shells);
//   WeekgameWinLayer::show(end.get());
class WeekgameWinLayer : public ModalLayer {
public:
    static constexpr int kZOrder = 9;

    WeekgameWinLayer();
    static engine::Ptr<WeekgameWinLayer> create() { return engine::make<WeekgameWinLayer>(); }
    // Adds the screen to the running scene at z order 9 and records its entry on the stack.
    static void show(WeekgameWinLayer* layer);

    // Reports, shows and adds the run's shells; a second call does nothing.
    void setConchNumber(int count);
    void set_close_callback(std::function<void()> cb) { close_callback_ = std::move(cb); }
    void close_self() override;
    // Pays the share reward once, while its badge shows.
    void share_success_callback();
    void update_Venture_score(int score);

private:
    std::optional<ShareReward> reward_;
    bool counted_ = false;
    std::function<void()> close_callback_;
    engine::Ptr<ButtonWrap> share_, close_;
};
