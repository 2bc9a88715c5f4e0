#pragma once
#include "UI/Layer/ModalLayer.h"

// The skill sheet ("skill_info.csb") of the player's current role: the skill's name, picture,
// description and the texts of its improvements at role levels 5, 10, 15 and 20.
class SkillInfoLayer : public ModalLayer {
public:
    SkillInfoLayer();
    static engine::Ptr<SkillInfoLayer> create() { return engine::make<SkillInfoLayer>(); }
    void close_self() override;

protected:
    void on_frame_event(const std::string& name) override;
};
