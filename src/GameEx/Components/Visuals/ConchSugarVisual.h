#pragma once
#include "GameEx/Components/Visuals/SoilSugarVisual.h"

// The look of the conch: the shell's sprite under a soil cover whose skin shows the layers left
// ("3", "2_1", "1_1"); its lost layers throw up earth like soil.
class ConchSugarVisual : public SoilSugarVisual {
public:
    ConchSugarVisual();

protected:
    std::string skin_for(int layers) const override;

private:
    void on_destroy(Message& message);
    engine::Ptr<engine::Node> c_conch_sprite_;
};
