/*
 * Wraps an image in a ButtonWrap and checks its dark look, its scale while pressed and released,
 * and the order in which its callbacks run. The fixture puts a 200 by 100 image on the scene and
 * creates a button that is not yet bound to it; each test calls wrap() itself, so that it can
 * change the image beforehand. Touches then go to the image, and the outcome is read from its
 * scale, from the overlay or from the log that the callbacks write to.
 */
#include "UI/Widget/ButtonWrap.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include "UI/Widget/SweepLightLayer.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ImageFile.h"
#include "engine/ui/GreySprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "support/Contrast.h"
#include "support/RecordingRenderer.h"
#include "support/UiTest.h"

namespace {

class ButtonWrapTest : public testenv::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        image = engine::ImageView::create("images/common/green_long.png");
        image->set_content_size(engine::Size(200, 100));
        image->set_position(540, 960);
        scene->add_child(image.get());
        button = ButtonWrap::create();
    }
    void TearDown() override {
        // The button is let go before the image it wraps, and both before the base class tears
        // down.
        button = nullptr;
        image = nullptr;
        UiTest::TearDown();
    }
    engine::Ptr<engine::ImageView> image;
    engine::Ptr<ButtonWrap> button;
    // Callbacks append their names here, so one comparison shows both which of them ran and in
    // what order.
    std::vector<std::string> log;
};

TEST_F(ButtonWrapTest, OnlyTrueGivesTheNormalLook) {
    button->wrap(image.get(), ButtonWrap::EASEIN);
    EXPECT_FALSE(button->isDarkButton());
    // Nil, false, the number 1 and the string "true" all give the dark look: only a boolean true
    // counts as normal.
    const engine::Value dark_values[] = {engine::Value(), engine::Value(false), engine::Value(1), engine::Value("true")};
    for (const auto& v : dark_values) {
        // Back to the normal look first, so that each value has to cause the change by itself.
        button->setDarkButton(true);
        button->setDarkButton(v);
        EXPECT_TRUE(button->isDarkButton()) << v.describe();
    }
    button->setDarkButton(true);
    EXPECT_FALSE(button->isDarkButton());
}

TEST_F(ButtonWrapTest, TheOverlayCoversTheWidget) {
    button->wrap(image.get(), ButtonWrap::EASEIN);
    engine::GreySprite* overlay = button->overlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->parent(), image.get());
    EXPECT_EQ(overlay->content_size(), image->content_size());
    // Half of the 200 by 100 image: the overlay stands at its centre, in the image's own
    // coordinates.
    EXPECT_EQ(overlay->position(), engine::Vec2(100, 50));
    EXPECT_EQ(overlay->file(), image->file());
    // The grey is 0.4 x (100 + 50 + 50) = 80. White would come to 0.4 x 765 = 306 and is held at
    // 255.
    EXPECT_EQ(engine::GreySprite::grey_of(engine::Color3{100, 50, 50}), (engine::Color3{80, 80, 80}));
    EXPECT_EQ(engine::GreySprite::grey_of(engine::Color3{255, 255, 255}), (engine::Color3{255, 255, 255}));
}

// Without art the dark look is drawn as a panel of its own: it must look darker than the button,
// also on a white or pale button (a locked level, a switch turned off), where the plain grey of
// the colour was as light as the button itself.
TEST_F(ButtonWrapTest, TheDarkLookOfAStandInIsDarkerThanTheButton) {
    const engine::Color3 colours[] = {{255, 255, 255}, {179, 229, 252}, {255, 202, 40}, {102, 187, 106}};
    for (const engine::Color3& c : colours) {
        SCOPED_TRACE(testing::Message() << int(c.r) << "," << int(c.g) << "," << int(c.b));
        auto picture = engine::ImageView::create("images/stage_map/101_button_stage.png");
        // The case is about a picture without art, so the test stops here if this path ever gets a
        // file.
        ASSERT_TRUE(picture->renderer()->path().empty()) << "the picture has art";
        picture->set_content_size(engine::Size(190, 190));
        picture->set_color(c);
        auto wrap = ButtonWrap::create();
        wrap->wrap(picture.get(), ButtonWrap::EASEIN);
        wrap->setDarkButton(false);
        testenv::RecordingRenderer r;
        // The overlay is drawn alone and at full opacity, so the recorded colour is its own, with
        // nothing of the button mixed in.
        wrap->overlay()->visit(r, engine::Affine(), 255);
        const auto panels = r.of_kind("polygon");
        ASSERT_FALSE(panels.empty());
        const engine::Rgba dark = panels[0].color;
        EXPECT_GE(testenv::contrast({dark.r, dark.g, dark.b}, c), 1.4);
        // A contrast ratio alone does not tell which colour is the darker one, so the weighted
        // brightness is compared too; for the white button the right side is 255.
        EXPECT_LT(0.299 * dark.r + 0.587 * dark.g + 0.114 * dark.b, 0.299 * c.r + 0.587 * c.g + 0.114 * c.b);
    }
}

TEST_F(ButtonWrapTest, ReleaseCallbacksRunNewestFirst) {
    button->wrap(image.get(), ButtonWrap::EASEIN);
    button->addTouchEndCallback([&] { log.push_back("A"); });
    button->addTouchEndCallback([&] { log.push_back("B"); });
    button->addTouchBeginCallback([&] { log.push_back("begin"); });
    tap(image.get());
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "B", "A"}));
    log.clear();
    // Triggering by code runs the release callbacks only, in the same order; no "begin" appears in
    // the log.
    button->triggerTouchEndCallback();
    EXPECT_EQ(log, (std::vector<std::string>{"B", "A"}));
}

TEST_F(ButtonWrapTest, ADisabledButtonDoesNothingADarkOneStillWorks) {
    button->wrap(image.get(), ButtonWrap::EASEIN);
    button->addTouchEndCallback([&] { log.push_back("end"); });
    button->disable();
    tap(image.get());
    EXPECT_TRUE(log.empty());
    button->enable();
    // Dark is only a look: the tap below still reaches the callback, and the button stays dark
    // after it.
    button->setDarkButton(false);
    tap(image.get());
    EXPECT_EQ(log, (std::vector<std::string>{"end"}));
    EXPECT_TRUE(button->isDarkButton());
}

TEST_F(ButtonWrapTest, ItSpringsBackToItsRestScale) {
    // Set before wrap(), which takes the scale it finds as the rest scale; the 0.45 below is 0.9 x
    // 0.5.
    image->set_scale(0.5);
    button->wrap(image.get(), ButtonWrap::EASEIN);
    engine::Vec2 at = centre_of(image.get());
    touch_down(at);
    step_frames(30);
    EXPECT_NEAR(image->scale_x(), 0.45, 0.01);  // held: shrunk to 0.9 of the rest scale
    touch_up(at);
    EXPECT_DOUBLE_EQ(image->scale_x(), 0.45);  // the jump on release
    step_frames(30);
    EXPECT_NEAR(image->scale_x(), 0.5, 1e-6);
    // Replaces the rest scale, so the spring after the next tap ends at 1.0 and no longer at 0.5.
    button->set_cur_scale(1.0, 1.0);
    tap(image.get());
    step_frames(30);
    EXPECT_NEAR(image->scale_x(), 1.0, 1e-6);
}

TEST_F(ButtonWrapTest, ATypeZeroButtonKeepsItsSizeWhileHeld) {
    button->wrap(image.get(), ButtonWrap::NORMAL);
    engine::Vec2 at = centre_of(image.get());
    touch_down(at);
    step_frames(30);
    // An EASEIN button would have shrunk to 0.9 by now.
    EXPECT_DOUBLE_EQ(image->scale_x(), 1.0);
    touch_up(at);
    // The release is the same for both types: a jump to 0.9 of the rest scale, then the spring
    // back.
    EXPECT_DOUBLE_EQ(image->scale_x(), 0.9);
    step_frames(30);
    EXPECT_DOUBLE_EQ(image->scale_x(), 1.0);
}

TEST_F(ButtonWrapTest, ReleasedOffItsAreaItRunsTheCancelCallbacks) {
    button->wrap(image.get(), ButtonWrap::EASEIN);
    button->addTouchEndCallback([&] { log.push_back("end"); });
    button->addTouchCancelCallback([&] { log.push_back("cancel"); });
    touch_down(centre_of(image.get()));
    // Far away from the image at (540, 960), so the release counts as a cancel: the end callback
    // must not run, but the jump to 0.9 still happens.
    touch_up(engine::Vec2(10, 10));
    EXPECT_EQ(log, (std::vector<std::string>{"cancel"}));
    EXPECT_DOUBLE_EQ(image->scale_x(), 0.9);
}

TEST_F(ButtonWrapTest, RemovingACallbackAddedTwiceRemovesTheFirst) {
    button->wrap(image.get(), ButtonWrap::EASEIN);
    auto a = button->addTouchEndCallback([&] { log.push_back("A"); });
    button->addTouchEndCallback([&] { log.push_back("B"); });
    button->addTouchEndCallback(a);
    // The list is A, B, A at this point. Taking out the first A leaves B, A, which run newest
    // first as A, B; taking out the last one would have given B, A.
    button->removeTouchEndCallback(a);
    button->triggerTouchEndCallback();
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B"}));
}

TEST_F(ButtonWrapTest, TheWhiteVeilShowsWhileHeld) {
    button->wrap(image.get(), ButtonWrap::EASEIN);
    // The veil starts hidden and follows the touch: shown on press, hidden on release.
    button->add_whiting();
    ASSERT_NE(button->whiting(), nullptr);
    EXPECT_FALSE(button->whiting()->visible());
    touch_down(centre_of(image.get()));
    EXPECT_TRUE(button->whiting()->visible());
    touch_up(centre_of(image.get()));
    EXPECT_FALSE(button->whiting()->visible());
}

TEST_F(ButtonWrapTest, TextRaisedAboveTheDarkLook) {
    auto text = engine::Text::create("确定");
    text->set_name("text_get");
    image->add_child(text.get());
    button->wrap(image.get(), ButtonWrap::EASEIN);
    button->setDarkButtonWithText(false, "text_get");
    // The overlay would cover the text, so the text is lifted above it and shows being dark in its
    // own way: black and at about half opacity, 127 of 255.
    EXPECT_EQ(text->local_z_order(), 1);
    EXPECT_EQ(text->opacity(), 127);
    EXPECT_EQ(text->color(), (engine::Color3{0, 0, 0}));
    button->setDarkButtonWithText(true, "text_get");
    EXPECT_EQ(text->opacity(), 255);
    EXPECT_FALSE(button->isDarkButton());
}

TEST_F(ButtonWrapTest, FadingOutEndsWithTheOverlayHidden) {
    button->wrap(image.get(), ButtonWrap::EASEIN);
    button->setDarkButton(false);
    button->set_fade_out();
    // Eight frames are enough for the whole fade.
    step_frames(8);
    EXPECT_EQ(image->opacity(), 0);
    // The button was dark before the fade, so this shows that the fade's end has hidden the
    // overlay.
    EXPECT_FALSE(button->isDarkButton());
}

TEST_F(ButtonWrapTest, ARealPictureIsGreyedPixelByPixel) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 50, 50, 180));
    // The picture is written below res/ in the test's data directory, and the image view then
    // finds it by its relative path.
    ASSERT_TRUE(engine::FileUtils::create_directories(data_dir_ + "res/images/test"));
    ASSERT_TRUE(engine::ImageFile::save(s, data_dir_ + "res/images/test/red.png"));
    SDL_FreeSurface(s);

    auto red = engine::ImageView::create("images/test/red.png");
    scene->add_child(red.get());
    button->wrap(red.get(), ButtonWrap::EASEIN);
    const std::string& grey = button->overlay()->grey_path();
    // A picture with art gets a grey file of its own, which is read back below to check its
    // pixels.
    ASSERT_FALSE(grey.empty());
    SDL_Surface* loaded = IMG_Load(grey.c_str());
    ASSERT_NE(loaded, nullptr);
    // IMG_Load may return another pixel layout. After the conversion the four bytes of a pixel are
    // red, green, blue and alpha, in that order.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    auto* p = static_cast<unsigned char*>(rgba->pixels);
    EXPECT_EQ(p[0], 120);  // 0.4 x (200 + 50 + 50)
    EXPECT_EQ(p[1], 120);
    EXPECT_EQ(p[2], 120);
    // Only the colour is greyed; the alpha of 180 is kept.
    EXPECT_EQ(p[3], 180);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
}

}  // namespace
