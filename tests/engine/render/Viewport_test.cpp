#include <gtest/gtest.h>

#include "engine/render/Viewport.h"

using engine::Size;
using engine::Vec2;
using engine::Viewport;

TEST(Viewport, WindowPointsMapToDesignWithYUp) {
    struct Case {
        Size pixels;
        Vec2 pixel;
        Vec2 design;
    };
    const Case cases[] = {
        {{1080, 1920}, {0, 1920}, {0, 0}},        // bottom-left corner is the design origin
        {{1080, 1920}, {0, 0}, {0, 1920}},        // top-left
        {{540, 960}, {270, 480}, {540, 960}},     // centre of a half-size window
        {{540, 960}, {540, 0}, {1080, 1920}},     // top-right
        {{405, 720}, {81, 648}, {216, 192}},      // a desktop fit: 720 / 1920 pixels per unit
        {{1200, 1920}, {1140, 960}, {1140, 960}}, // a wider surface keeps the height's scale
    };
    for (const Case& c : cases) {
        Viewport v(Size(1080, 1920), c.pixels);
        Vec2 d = v.to_design(c.pixel);
        EXPECT_NEAR(d.x, c.design.x, 1e-9) << c.pixels.width << "x" << c.pixels.height;
        EXPECT_NEAR(d.y, c.design.y, 1e-9) << c.pixels.width << "x" << c.pixels.height;
        Vec2 back = v.to_pixels(d);
        EXPECT_NEAR(back.x, c.pixel.x, 1e-9);
        EXPECT_NEAR(back.y, c.pixel.y, 1e-9);
    }
}

TEST(Viewport, WindowFitsTheUsableAreaAtTheExactDesignAspect) {
    struct Case {
        Size usable;
        Size window;
    };
    const Case cases[] = {
        {{1920, 1032}, {576, 1024}},   // full-HD desktop less a panel
        {{1366, 720}, {405, 720}},
        {{3840, 2112}, {1080, 1920}},  // never larger than the design
        {{2000, 1921}, {1080, 1920}},
        {{500, 2000}, {495, 880}},     // a narrow area limits by width
        {{5, 5}, {9, 16}},             // at least one aspect unit
    };
    for (const Case& c : cases) {
        Size w = Viewport::fit_window(Size(1080, 1920), c.usable);
        EXPECT_EQ(w, c.window) << "usable " << c.usable.width << "x" << c.usable.height << " gave " << w.width
                               << "x" << w.height;
        // The visible width the director derives stays exactly the design width.
        EXPECT_DOUBLE_EQ(w.width / (w.height / 1920), 1080);
    }
}

TEST(Viewport, FitOfAnOddVisibleSizeKeepsInsideTheArea) {
    Size w = Viewport::fit_window(Size(1080.5, 1920), Size(800, 700));
    EXPECT_LE(w.width, 800);
    EXPECT_LE(w.height, 700);
    EXPECT_NEAR(w.width / w.height, 1080.5 / 1920, 0.01);
}
