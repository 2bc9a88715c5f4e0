/*
 * Checks the shapes a sweep layer lays over a stencil sprite by visiting the layer with a
 * recording renderer and reading back the polygons. One test steps frames while a light bar runs
 * over the picture and then rests, the other looks at a still white veil. Both expect the
 * stencil's box to be centred on the layer's origin.
 */
#include "UI/Widget/SweepLightLayer.h"

#include <gtest/gtest.h>

#include "support/RecordingRenderer.h"
#include "support/UiTest.h"

namespace {

class SweepLightTest : public testenv::UiTest {
protected:
    // The polygons the layer draws now, in its own space (the layer sits at the origin).
    std::vector<std::vector<engine::Vec2>> drawn(SweepLightLayer* layer) {
        testenv::RecordingRenderer r;
        layer->visit(r, engine::Affine(), 255);
        std::vector<std::vector<engine::Vec2>> out;
        for (const auto& c : r.calls)
            if (c.kind == "polygon") out.push_back(c.points);
        return out;
    }
};

TEST_F(SweepLightTest, TheBarCrossesTheIconInsideItsBoxThenRests) {
    auto stencil = engine::Sprite::create("images/shop/gold.png");
    stencil->set_content_size(engine::Size(100, 100));
    auto layer = SweepLightLayer::create();
    layer->set_position(0, 0);
    scene->add_child(layer.get());
    const double white[4] = {1, 1, 1, 0.5};
    layer->generate_sweep(stencil.get(), 5, 135, white, 0.5, 2);
    EXPECT_TRUE(drawn(layer.get()).empty());  // it starts outside the picture
    // Without this flag the bounds checks below would also pass for a bar that is never drawn.
    bool crossed = false;
    for (int frame = 0; frame < 30; ++frame) {
        step_frames(1);
        for (const auto& poly : drawn(layer.get())) {
            crossed = true;
            for (const auto& p : poly) {
                // The 100 by 100 box reaches from -50 to 50 on both axes; the 1e-9 allows for
                // rounding at the cut edges.
                EXPECT_LE(std::abs(p.x), 50 + 1e-9);
                EXPECT_LE(std::abs(p.y), 50 + 1e-9);
            }
        }
    }
    EXPECT_TRUE(crossed);
    step_frames(30);  // resting at its start
    EXPECT_TRUE(drawn(layer.get()).empty());
}

TEST_F(SweepLightTest, TheWhiteVeilCoversTheStencilAtThirtyPercent) {
    auto stencil = engine::Sprite::create();
    stencil->set_content_size(engine::Size(200, 80));
    auto layer = SweepLightLayer::create();
    layer->add_whiting(stencil.get());
    auto polys = drawn(layer.get());
    // Stops the test here if the count is wrong, since polys[0] is read next.
    ASSERT_EQ(polys.size(), 1u);
    // Half of 200 by 80 to each side of the origin puts the first corner at (-100, -40).
    EXPECT_EQ(polys[0].front(), engine::Vec2(-100, -40));
    testenv::RecordingRenderer r;
    layer->visit(r, engine::Affine(), 255);
    // Thirty percent of 255 is 76.5, which comes out as 77.
    EXPECT_EQ(r.calls.front().color.a, 77);
}

}  // namespace
