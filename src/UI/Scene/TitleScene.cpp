/*
 * Builds a still picture once, in the constructor, from content_size() as it is at that moment;
 * nothing here lays it out again later. The background goes in at z-order -1 and the two texts at
 * 1, which keeps them under and over the circles. The scene holds the nodes as children, while
 * title_ and hint_ are plain pointers to them.
 */
#include "UI/Scene/TitleScene.h"

#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"

using namespace engine;

namespace {
// x and y scale with the scene but radius does not: at a width of 1000 the first circle is centred
// at x = 180 and has a radius of 70.
struct Sugar {
    double x, y, radius;
    Rgba color;
};
// Positions as fractions of the visible size.
const Sugar kSugars[] = {
    {0.18, 0.30, 70, {235, 64, 52, 255}},  {0.38, 0.24, 70, {250, 190, 40, 255}},
    {0.60, 0.30, 70, {70, 180, 90, 255}},  {0.82, 0.24, 70, {60, 130, 230, 255}},
    {0.28, 0.38, 55, {170, 90, 210, 255}}, {0.72, 0.38, 55, {255, 130, 180, 255}},
};
}  // namespace

TitleScene::TitleScene() {
    Size s = content_size();
    auto background = DrawNode::create();
    background->draw_polygon({{0, 0}, {s.width, 0}, {s.width, s.height}, {0, s.height}}, Rgba{255, 214, 226, 255});
    background->draw_polygon({{0, 0}, {s.width, 0}, {s.width, s.height * 0.45}, {0, s.height * 0.45}},
                             Rgba{250, 180, 200, 255});
    add_child(background.get(), -1);

    auto sugars = DrawNode::create();
    for (const Sugar& c : kSugars) {
        Vec2 at(c.x * s.width, c.y * s.height);
        sugars->draw_dot(at, c.radius, c.color);
        sugars->draw_circle(at, c.radius, 6, Rgba{255, 255, 255, 200});
        // The highlight is sized from the circle: a radius of 70 gives a dot of radius 12.6,
        // shifted by 24.5 towards smaller x and larger y.
        sugars->draw_dot(at + Vec2(-c.radius * 0.35, c.radius * 0.35), c.radius * 0.18, Rgba{255, 255, 255, 170});
    }
    add_child(sugars.get());

    auto title = Label::create("糖果连连看", 140);
    title->set_position(s.width / 2, s.height * 0.66);
    title->set_color(Color3{200, 40, 90});
    add_child(title.get(), 1, "title");
    title_ = title.get();

    auto hint = Label::create("--map FILE 打开关卡", 48);
    hint->set_position(s.width / 2, s.height * 0.55);
    hint->set_color(Color3{110, 50, 70});
    add_child(hint.get(), 1, "hint");
    hint_ = hint.get();
}
