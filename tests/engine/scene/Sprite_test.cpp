/*
 * Follows a sprite from its file name to what it draws: the image when the file is found and
 * readable, otherwise a coloured panel that may carry a text taken from the name. Pictures are
 * written into the test's own data folder, where the sprite's lookup finds them. A recording
 * renderer shows which of the two was drawn, and where.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "support/RecordingRenderer.h"
#include "support/TestEnv.h"

using namespace engine;

class SpriteTest : public testenv::EngineTest {
protected:
    // A small picture in the writable "res/" folder, the first asset location.
    std::string write_picture(const std::string& name, int w, int h) {
        std::string dir = data_dir_ + "res/";
        // Opening a file for writing does not create its folders, so they must exist first.
        FileUtils::create_directories(dir);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 200, 30, 255));
        SDL_RWops* out = SDL_RWFromFile((dir + name).c_str(), "wb");
        EXPECT_NE(out, nullptr);
        // The last argument makes the save close the stream, so only the surface is left to free
        // here.
        IMG_SavePNG_RW(s, out, 1);
        SDL_FreeSurface(s);
        return dir + name;
    }
};

TEST_F(SpriteTest, StandInNamesButtonsAndPanelsOnly) {
    struct Case {
        std::string file, text;
    };
    // Folders and extension are dropped, the words btn, button and panel are taken out and
    // underscores become spaces. A name made of such a word alone keeps it, and one without any
    // gives no text.
    const Case cases[] = {
        {"images/common/btn_confirm.png", "confirm"},
        {"images/shop/buy_button.png", "buy"},
        {"panel_daily_task.png", "daily task"},
        {"btn.png", "btn"},
        {"images/pieces/sugar_red.png", ""},
        {"images/bg/bottle.png", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Sprite::create(c.file)->stand_in_text(), c.text) << c.file;
}

TEST_F(SpriteTest, MissingPictureDrawsARoundedPanelInItsColour) {
    auto s = Sprite::create("images/common/btn_ok.png");
    EXPECT_TRUE(s->path().empty());
    // With no picture and no size given, the sprite takes a square of the default size.
    EXPECT_EQ(s->content_size(), Size(Sprite::kStandInSize, Sprite::kStandInSize));
    s->set_content_size(Size(300, 120));
    s->set_color(Color3{200, 60, 60});
    s->set_position(500, 500);
    testenv::RecordingRenderer r;
    s->visit(r, Affine(), 255);
    auto panels = r.of_kind("polygon");
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(panels[0].color.r, 200);
    for (const Vec2& p : panels[0].points) {
        // The 300 by 120 panel is centred on (500, 500), so it spans 350 to 650 across and 440 to
        // 560 up. The slack allows for rounding.
        EXPECT_GE(p.x, 350 - 1e-9);
        EXPECT_LE(p.x, 650 + 1e-9);
        EXPECT_GE(p.y, 440 - 1e-9);
        EXPECT_LE(p.y, 560 + 1e-9);
    }
    auto texts = r.of_kind("text");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "ok");
    EXPECT_NEAR(texts[0].points[0].x, 500, 1e-9);
    EXPECT_EQ(texts[0].color.r, 255) << "light text on a dark panel";

    // A size given before the file is kept when the file is missing.
    auto sized = make<Sprite>();
    // The order matters: the size has to be in place when the file turns out to be missing.
    sized->set_content_size(Size(40, 20));
    sized->set_file("nothing.png");
    EXPECT_EQ(sized->content_size(), Size(40, 20));
}

// A level button's number or a board's count is the one text on the panel.
TEST_F(SpriteTest, MissingPictureWithATextOfItsOwnLeavesItsNameOut) {
    // A plain sprite, and a layout picture that draws through a sprite of its own.
    auto image = ImageView::create("images/stage_map/101_button_stage.png");
    image->set_content_size(Size(200, 100));
    Ptr<Node> pictures[] = {Sprite::create("images/stage_map/101_button_stage.png"), image};
    for (const Ptr<Node>& picture : pictures) {
        auto number = Label::create("7", 55);
        picture->add_child(number.get());
        testenv::RecordingRenderer r;
        picture->visit(r, Affine(), 255);
        auto texts = r.of_kind("text");
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, "7");

        // The same picture is visited again, so the choice of text must follow the child's
        // visibility at drawing time and not be fixed when the child is added.
        number->set_visible(false);
        testenv::RecordingRenderer hidden;
        picture->visit(hidden, Affine(), 255);
        ASSERT_EQ(hidden.of_kind("text").size(), 1u);
        EXPECT_EQ(hidden.of_kind("text")[0].text, "101 stage") << "a hidden text gives the name back";
    }
}

TEST_F(SpriteTest, FoundPictureSetsTheSizeAndDrawsIntoItsCorners) {
    std::string full = write_picture("star.png", 64, 32);
    auto s = Sprite::create("star.png");
    EXPECT_EQ(s->path(), full);
    EXPECT_EQ(s->content_size(), Size(64, 32));
    s->set_position(100, 100);
    s->set_scale(2);
    testenv::RecordingRenderer r;
    s->visit(r, Affine(), 255);
    auto images = r.of_kind("image");
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].text, full);
    // 64 by 32 at scale 2 is 128 by 64, centred on (100, 100): 100 - 64 = 36 and 100 - 32 = 68, up
    // to 164 and 132.
    EXPECT_EQ(images[0].points[0], Vec2(36, 68));   // bottom-left
    EXPECT_EQ(images[0].points[2], Vec2(164, 132)); // top-right
    EXPECT_TRUE(r.of_kind("polygon").empty());

    // A picture the renderer cannot draw falls back to the stand-in.
    testenv::RecordingRenderer refusing;
    // This sprite has just drawn its image, so the fallback has to be decided during the visit,
    // not when the file is loaded.
    refusing.images_drawable = false;
    s->visit(refusing, Affine(), 255);
    EXPECT_EQ(refusing.of_kind("polygon").size(), 1u);
}

TEST_F(SpriteTest, UnreadablePictureIsTreatedAsMissing) {
    std::string dir = data_dir_ + "res/";
    FileUtils::create_directories(dir);
    // The file lies where a good picture would be found, so the empty path below comes from its
    // content and not from a failed lookup.
    FILE* f = std::fopen((dir + "broken.png").c_str(), "wb");
    std::fputs("not a picture", f);
    // Closing writes out the buffered text before the sprite reads the file.
    std::fclose(f);
    auto s = Sprite::create("broken.png");
    EXPECT_TRUE(s->path().empty());
    EXPECT_TRUE(logged("picture unreadable"));
}
