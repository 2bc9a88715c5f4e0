#pragma once
#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Sprite.h"

// The picture of a level goal, by the piece kind a level's goals name ("red", "chocolate",
// "transform_blue", "fenced", ...), as the level screen and the continue offer show it.
//
//   auto picture = GoalPicture::create("chocolate", placeholder->content_size());   // never null
//
// Where the picture does not ship, its stand-in panel takes the piece's colour, so two goals
// still read apart, and the size of the layout's placeholder; a shipped picture keeps its own.
class GoalPicture {
public:
    // The picture's resource key: "IMAGES_CANDY_CHOCOLATE", "IMAGES_CANDY_BALL_BLUE", ...
    static std::string key(const std::string& kind);
    static engine::Color3 stand_in_colour(const std::string& kind);
    static engine::Ptr<engine::Sprite> create(const std::string& kind, const engine::Size& stand_in_size);
};
