// The level-won share picture: drawn off screen into a 960 x 960 "WIN.jpg", board or not.
#include <gtest/gtest.h>

#include "UI/Layer/ModalLayer.h"
#include "UI/Layer/SharePictureLayer.h"
#include "UI/Widget/CommonUtil.h"
#include "core/Player.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ImageFile.h"
#include "engine/render/SoftwareTarget.h"
#include "engine/scene/Director.h"
#include "engine/ui/Text.h"
#include "support/ProfileTest.h"
#include "support/ScreenBox.h"

namespace {

// The running scene serves twice: it is the frame saved as a sample board, and the scene handed to
// SharePictureLayer::write.
class SharePictureLayerTest : public testenv::ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        scene = engine::Scene::create();
        engine::Director::instance().run_with_scene(scene.get());
        // Set before any layer is created; the picture test expects to read it back as "12" in
        // text_stage_num.
        Player::getInstance().set_player_current_level(12);
    }
    void TearDown() override {
        scene = nullptr;
        ProfileTest::TearDown();
    }
    engine::Ptr<engine::Scene> scene;
};

// The player's name of every length the nickname editor takes stays on its line, clear of the
// head picture above it.
TEST_F(SharePictureLayerTest, TheNameOfEveryLengthStaysOnItsLineUnderTheHead) {
    // Narrow letters, wide characters of three UTF-8 bytes and emoji of four. A fit reckoned by
    // bytes or by character count would go wrong on at least one of them, so the drawn box is
    // measured instead.
    for (const char* name : {"me", "龘龘龘龘龘龘龘", "龘龘龘龘龘龘龘龘龘龘", "😀😀😀😀😀😀😀😀😀😀"}) {
        SCOPED_TRACE(name);
        Player::getInstance().set_player_nick_name(name);
        auto layer = SharePictureLayer::create();
        auto* text = dynamic_cast<engine::Text*>(layer->root()->find_descendant("text_name"));
        ASSERT_NE(text, nullptr);
        // The string must come back whole and on a single line, so neither cutting the name nor
        // wrapping it counts as making it fit.
        EXPECT_EQ(text->string(), name);
        EXPECT_EQ(text->label()->lines().size(), 1u);
        const testenv::ScreenBox box = testenv::ScreenBox::of(text);
        EXPECT_TRUE(box.inside(testenv::ScreenBox::of(layer->root()->find_descendant("image_dia")))) << box;
        EXPECT_FALSE(box.overlaps(testenv::ScreenBox::of(layer->root()->find_descendant("image_id")))) << box;
    }
}

TEST_F(SharePictureLayerTest, ThePictureIsWrittenWholeWithOrWithoutTheBoard) {
    const std::string win = global_get_screenshot_path() + SharePictureLayer::kFile;
    const std::string board = global_get_screenshot_path() + "board.jpg";
    // The round without a board has to come first, because the second round leaves board.jpg on
    // the disk.
    for (bool with_board : {false, true}) {
        SCOPED_TRACE(with_board);
        if (with_board) {
            // Any real image will do as the board. It must be on the disk before create(), which
            // decides there and then whether to add the "board" node.
            ASSERT_TRUE(engine::save_frame(scene.get(), board, engine::Size(1080, 1500)));
        }
        auto layer = SharePictureLayer::create();
        engine::Node* picture = layer->root()->find_descendant("board");
        EXPECT_EQ(picture != nullptr, with_board);
        if (picture) {
            EXPECT_DOUBLE_EQ(picture->scale_x(), SharePictureLayer::kBoardScale);
            EXPECT_DOUBLE_EQ(picture->rotation(), SharePictureLayer::kBoardRotation);
            // Drawn as written: the layer at the origin of the picture.
            const testenv::ScreenBox board = testenv::ScreenBox::of(picture);
            EXPECT_TRUE(board.inside({0, 0, SharePictureLayer::kSize, SharePictureLayer::kSize}))
                << "the tilted board " << board << " runs past the picture's edges";
            EXPECT_TRUE(board.overlaps(testenv::ScreenBox::of(layer->root()->find_descendant("image_dia"))))
                << "the board stands behind the card";
        }
        EXPECT_EQ(dynamic_cast<engine::Text*>(layer->root()->find_descendant("text_stage_num"))->string(), "12");
        // Clears the picture of the round before; otherwise the check right after write() would
        // find that old file.
        engine::FileUtils::remove_file(win);
        bool written = false;
        // The callback writes to a local of this round, so the frames that let it run are stepped
        // before the round ends.
        SharePictureLayer::write(scene.get(), [&](bool ok) { written = ok; });
        EXPECT_FALSE(engine::FileUtils::is_file(win));  // saved a frame later
        step_frames(3, 1.0 / 60);
        EXPECT_TRUE(written);
        // The size is read from the file itself, so a callback that reports success over an empty
        // or broken file still fails here.
        const auto size = engine::ImageFile::size_of(win);
        ASSERT_TRUE(size);
        EXPECT_EQ(size->width, 960);
        EXPECT_EQ(size->height, 960);
    }
}

// A board file that is no picture counts as no board: its area stays empty, no stand-in square.
TEST_F(SharePictureLayerTest, ADamagedBoardLeavesItsAreaEmpty) {
    const std::string board = global_get_screenshot_path() + "board.jpg";
    // Nothing at all, plain text, and the opening bytes of a JPEG with no image after them. The
    // last one gets past a check that looks only at the first bytes. The space after \xe0 matters:
    // a "c" directly behind it would be read as one more hex digit.
    for (const char* bytes : {"", "not a picture", "\xff\xd8\xff\xe0 cut short"}) {
        SCOPED_TRACE(bytes);
        // The same path is overwritten each round, so every new layer meets just the one damaged
        // file.
        ASSERT_TRUE(engine::FileUtils::write_file_atomic(board, bytes));
        auto layer = SharePictureLayer::create();
        EXPECT_EQ(layer->root()->find_descendant("board"), nullptr);
    }
}

}  // namespace
