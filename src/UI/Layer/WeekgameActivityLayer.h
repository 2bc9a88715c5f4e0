#pragma once
#include "UI/Layer/ModalLayer.h"

class ButtonWrap;

// The weekly challenge's rules ("weekgame_activity.csb"): the story, three pictured rules and
// the rules in full, from the text table, in a scroll view.
class WeekgameActivityLayer : public ModalLayer {
public:
    WeekgameActivityLayer();
    static engine::Ptr<WeekgameActivityLayer> create() { return engine::make<WeekgameActivityLayer>(); }

private:
    engine::Ptr<ButtonWrap> close_;
};
