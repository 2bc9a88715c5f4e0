#include <gtest/gtest.h>

#include <cmath>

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
        {{1200, 1920}, {1140, 960}, {1080, 960}}, // a wider surface keeps the height's scale, centred
        {{1080, 3840}, {540, 1920}, {540, 960}},  // a taller one takes the width's, centred
        // A window resized wide or narrow: the design's centre stays near the window's, the bars
        // being whole pixels (281 at the sides of the first, 221 above and below the second).
        {{900, 600}, {281 + 540 * 0.3125, 300}, {540, 960}},
        {{300, 976}, {150, 976 - 221 - 960 * 300 / 1080.0}, {540, 960}},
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

// The whole design shows on a surface of any aspect, and whole pixels hold it: a surface rounded
// up to whole pixels gets no bar.
TEST(Viewport, ASurfaceOfAnyAspectShowsTheWholeDesign) {
    const Size surfaces[] = {{1080, 1920}, {1200, 1920}, {900, 600}, {300, 976}, {549, 976}, {1081, 1500}, {577, 1025}};
    for (const Size& s : surfaces) {
        Viewport v(Size(1080, 1920), s);
        const Vec2 bottom_left = v.to_pixels({0, 0}), top_right = v.to_pixels({1080, 1920});
        EXPECT_GE(bottom_left.x, 0) << s.width << "x" << s.height;
        EXPECT_LE(bottom_left.y, s.height + 1e-9) << s.width << "x" << s.height;
        EXPECT_LE(top_right.x, s.width + 1e-9) << s.width << "x" << s.height;
        EXPECT_GE(top_right.y, -1e-9) << s.width << "x" << s.height;
        EXPECT_TRUE(bottom_left.x < 1 || top_right.y < 1) << "the design touches two sides: " << s.width << "x" << s.height;
    }
    Viewport rounded(Size(1080, 1500), Size(std::ceil(1080 * 0.37), std::ceil(1500 * 0.37)));
    EXPECT_EQ(rounded.to_pixels({0, 1500}), Vec2(0, 0)) << "a board picture has no bar";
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
