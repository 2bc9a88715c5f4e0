/*
 * Renders the title scene off-screen with and without a demo popup over it, and judges the frames
 * by sampling single pixels. The order matters: the bare frame is drawn before the popup opens,
 * and the second one only after the settle frames have been stepped. Sample points are given in
 * design units and mapped through the target's viewport, so they hold at the 0.5 scale used here.
 */
#include <gtest/gtest.h>

#include "UI/Layer/CommonPopupLayer.h"
#include "core/LayerManager.h"
#include "engine/render/FontCache.h"
#include "engine/render/SoftwareTarget.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "UI/Scene/TitleScene.h"
#include "main/UiDemo.h"
#include "support/TestEnv.h"

using namespace engine;

namespace {

class UiDemoFrameTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(FontCache::instance().available()) << "a CJK font is needed: install fonts-wqy-microhei";
        LayerManager::getInstance().clear_layer();
        scene = TitleScene::create();
        Director::instance().run_with_scene(scene.get());
    }
    void TearDown() override {
        LayerManager::getInstance().clear_layer();
        // The fixture's own reference to the scene goes before the base class tears the engine
        // down.
        scene = nullptr;
        EngineTest::TearDown();
    }
    static Rgba at(const SoftwareTarget& t, Vec2 design) {
        Vec2 p = t.viewport().to_pixels(design);
        return t.pixel(int(p.x), int(p.y));
    }
    // Alpha is left out; with 8-bit channels the sum runs from 0 to 765.
    static int brightness(Rgba c) { return c.r + c.g + c.b; }
    Ptr<TitleScene> scene;
};

TEST_F(UiDemoFrameTest, APopupDimsTheTitleCardAndDrawsItsTextAndButtons) {
    Size size = scene->content_size();
    Vec2 corner(20, size.height - 20);
    {
        SoftwareTarget bare(size, 0.5);
        bare.render(scene.get());
        ASSERT_TRUE(UiDemo::open("popup2", scene.get()));
        step_frames(UiDemo::kSettleFrames);
        SoftwareTarget dimmed(size, 0.5);
        dimmed.render(scene.get());
        // A bare sum of 600 needs a dimmed one below 400.
        EXPECT_LT(brightness(at(dimmed, corner)), brightness(at(bare, corner)) * 2 / 3);
    }
    auto* popup = dynamic_cast<CommonPopupLayer*>(LayerManager::getInstance().get_top_layer());
    ASSERT_NE(popup, nullptr);
    SoftwareTarget target(size, 0.5);
    target.render(scene.get());
    // The buttons are drawn in their own colours over the panel, with their texts on them.
    for (ButtonWrap* b : {popup->get_button(), popup->second_button()}) {
        Widget* w = b->getImage();
        // Twelve units in from the side at half height, clear of the centred text, so the button's
        // own colour is read.
        Vec2 edge = w->convert_to_world_space(Vec2(12, w->content_size().height / 2));
        Rgba c = at(target, edge);
        EXPECT_GT(c.g, c.r) << "a green button";
        Vec2 centre = w->convert_to_world_space(Vec2(w->content_size().width / 2, w->content_size().height / 2));
        int white = 0;
        // Takes 41 samples across the centre; one near-white hit, such as 240 in each channel
        // (720), is enough.
        for (int dx = -40; dx <= 40; dx += 2) white += brightness(at(target, centre + Vec2(dx, 0))) > 700;
        EXPECT_GT(white, 0) << "text on the button";
    }
    EXPECT_EQ(popup->text_word()->string(), "是否退出游戏呢？");
}

}  // namespace
