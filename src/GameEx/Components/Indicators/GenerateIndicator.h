#pragma once
#include "GameEx/Foundations/GameObject.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Sprite.h"

// Shows, above and to the right of the finger, the icon of the special piece the link would
// leave, pulsing, from a touch down to the end of that gesture.
class GenerateIndicator : public GameObject {
public:
    static constexpr int kZOrder = 999;
    static constexpr double kOffsetX = 50, kOffsetY = 120;

    GenerateIndicator();
    ~GenerateIndicator() override;

    engine::Sprite* sprite() const { return c_sprite_.get(); }
    // The picture shown for a kind word; empty for no special.
    static const char* texture_of(const std::string& kind);

private:
    void on_indicate_generate(Message& message);
    void on_touch_down(Message& message);
    void on_touch_move(Message& message);
    void on_touch_end(Message& message);
    void on_destroy(Message& message);
    void show(const std::string& kind);

    engine::Ptr<engine::Node> c_icon_;      // what is placed, pulsed and taken away
    engine::Ptr<engine::Sprite> c_sprite_;
    engine::Ptr<engine::DrawNode> c_mark_;  // drawn in place of a picture that is not shipped
};
