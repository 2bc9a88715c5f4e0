#pragma once
#include <memory>

#include "UI/Layer/ModalLayer.h"
#include "UI/Layer/ResultExit.h"

class ButtonWrap;
class LevelRankPanel;

// The screen of a lost level ("balance_lose.csb"): the level, a consoling line, the role losing
// and, while the level's album card is still to be won, the chest hint; below, the level's
// rankings, the friends' asked for at once. The failure was counted by the level; this screen
// ends the run of levels won in a row.
//
//   auto lose = LoseLayer::create();
//   lose->setStarGoal(stars);
//   LayerManager::getInstance().add_layer_to_scene(lose.get());
class LoseLayer : public ModalLayer {
public:
    static constexpr double kRankReveal = 0.4;

    LoseLayer();
    ~LoseLayer() override;
    static engine::Ptr<LoseLayer> create() { return engine::make<LoseLayer>(); }

    // The lose screen shows no stars; the level's end hands them over all the same.
    void setStarGoal(int) {}
    void close_self() override;

    LevelRankPanel& rank_panel() const { return *rank_; }

private:
    void on_open_end() override;
    void leave(ResultExit::Where where);

    int level_ = 0;
    engine::Ptr<ButtonWrap> close_, retry_, upgrade_;
    std::unique_ptr<LevelRankPanel> rank_;
};
