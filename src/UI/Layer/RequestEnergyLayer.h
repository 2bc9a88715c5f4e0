#pragma once
#include <vector>

#include "UI/Layer/ServerBoundLayer.h"
#include "engine/base/Value.h"

class ButtonWrap;

// Asking several friends for energy at once ("mail_free_energy.csb"): the friends not asked
// today, four a row, the first twelve selected; send asks every selected friend.
//
//   LayerManager::getInstance().add_layer_to_scene(RequestEnergyLayer::create().get());
class RequestEnergyLayer : public ServerBoundLayer {
public:
    static constexpr int kPerRow = 4;
    static constexpr int kPreselected = 12;

    RequestEnergyLayer();
    static engine::Ptr<RequestEnergyLayer> create() { return engine::make<RequestEnergyLayer>(); }

    void close_self() override;
    const std::vector<engine::Value>& candidates() const { return candidates_; }
    // Candidate k (from 1) is selected.
    bool is_selected(std::size_t k) const;


private:
    void fill(const engine::Value& list);
    void send();

    std::vector<engine::Value> candidates_;
    std::vector<engine::Widget*> marks_;
    std::vector<engine::Ptr<ButtonWrap>> cells_;
    engine::Ptr<ButtonWrap> send_, close_;
};
