#pragma once
#include "engine/scene/Scene.h"

namespace engine {
class Label;
}

// What the program shows until the game's start scene exists: a background, the title, a hint
// and a few sugar-coloured circles, all engine nodes.
class TitleScene : public engine::Scene {
public:
    TitleScene();
    static engine::Ptr<TitleScene> create() { return engine::make<TitleScene>(); }

    engine::Label* title() const { return title_; }
    engine::Label* hint() const { return hint_; }

private:
    engine::Label* title_ = nullptr;
    engine::Label* hint_ = nullptr;
};
