#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/render/SoftwareTarget.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "support/TestEnv.h"

using namespace engine;

namespace {
const Rgba kRed{220, 30, 30, 255}, kBlue{30, 30, 220, 255};

bool same(Rgba a, Rgba b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

Ptr<Node> quad(Vec2 from, Vec2 to, Rgba color) {
    auto d = DrawNode::create();
    d->draw_polygon({from, {to.x, from.y}, to, {from.x, to.y}}, color);
    return d;
}
}  // namespace

// Frames drawn at the edges of what a picture, a shape or a text can be.
class RenderEdgesTest : public testenv::EngineTest {
protected:
    // A 20 x 20 picture, red on its left half and blue on its right.
    std::string two_halves() {
        FileUtils::create_directories(data_dir_ + "res/images");
        SoftwareTarget picture(Size(20, 20));
        auto root = quad({0, 0}, {10, 20}, kRed);
        root->add_child(quad({10, 0}, {20, 20}, kBlue).get());
        picture.render(root.get());
        EXPECT_TRUE(picture.save(data_dir_ + "res/images/halves.png"));
        return "images/halves.png";
    }
};

// A picture scaled far past the frame (a broken size, an effect's overshoot) shows the part of it
// the frame holds, turned as it is turned: SDL's software triangles alone crash or draw nothing.
TEST_F(RenderEdgesTest, APictureFarBiggerThanTheFrameShowsItsMiddle) {
    const std::string file = two_halves();
    struct Case {
        double scale, rotation;
    };
    for (const Case& c : {Case{2, 0}, Case{2, 30}, Case{150, 30}, Case{1e4, 30}, Case{1e6, 0}, Case{1e6, 100},
                          Case{1e9, 210}, Case{1e12, 0}}) {
        SCOPED_TRACE("scale " + std::to_string(c.scale) + ", turned " + std::to_string(c.rotation));
        auto sprite = Sprite::create(file);
        sprite->set_position(50, 50);
        sprite->set_scale(c.scale);
        sprite->set_rotation(c.rotation);
        SoftwareTarget target(Size(100, 100));
        target.render(sprite.get());
        // The picture's x axis on the frame, turned clockwise; its halves meet at the centre.
        const double rad = c.rotation * M_PI / 180;
        const Vec2 axis(std::cos(rad), -std::sin(rad));
        for (int y = 40; y <= 60; y += 5) {
            for (int x = 40; x <= 60; x += 5) {
                const Rgba got = target.pixel(x, y);
                const Vec2 design = target.viewport().to_design(Vec2(x + 0.5, y + 0.5));
                const double side = (design.x - 50) * axis.x + (design.y - 50) * axis.y;
                EXPECT_TRUE(same(got, kRed) || same(got, kBlue)) << "pixel " << x << ", " << y;
                // One of the picture's pixels is scale pixels of the frame.
                if (std::fabs(side) > c.scale) {
                    EXPECT_TRUE(same(got, side < 0 ? kRed : kBlue)) << "pixel " << x << ", " << y;
                }
            }
        }
    }
}

// A frame's size from a broken layout: one of no pixels still draws (the board picture of an
// empty layer), one past any texture or not a number is refused by name, not cast or allocated.
TEST_F(RenderEdgesTest, AFrameTooBigOrNotANumberIsRefused) {
    const double nan = std::nan(""), inf = HUGE_VAL;
    for (const Size& size : {Size(0, 0), Size(-5, 30), Size(1e-300, 1e-300)}) {
        SoftwareTarget target(size);
        target.render(quad({0, 0}, {10, 10}, kRed).get());
        EXPECT_EQ(target.width(), 1);
    }
    for (const Size& size : {Size(nan, 10), Size(10, inf), Size(1e10, 10), Size(10, 1e5), Size(16385, 1)}) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        try {
            SoftwareTarget target(size);
            ADD_FAILURE() << "made a frame of " << target.width() << " x " << target.height();
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("cannot be made: 16384 at most"), std::string::npos) << e.what();
        }
    }
    SoftwareTarget widest(Size(16384, 1));
    EXPECT_EQ(widest.width(), 16384);
}
