// The share pictures: drawn from the share layout at once, saved in the screenshot folder after
// the short delay that the share dialog's own start waits past.
#include <gtest/gtest.h>

#include "UI/Widget/CommonUtil.h"
#include "core/Player.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Worker.h"
#include "engine/render/ImageFile.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/ProfileTest.h"

namespace {

using engine::FileUtils;

// Each test starts on an empty running scene, so that a dialog node can hang under running_scene()
// and be stepped with it.
class SharePictureTest : public testenv::ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        engine::Director::instance().run_with_scene(engine::Scene::create().get());
        step_frames(1);
    }
    // The order matters: finish() first carries out the writes queued on the worker, then one
    // frame lets their results come back, the report callback among them. A save whose delay has
    // not yet passed is not queued, so frames must be stepped before this call.
    void finish_writes() {
        engine::Worker::instance().finish();
        step_frames(1);
    }
};

TEST_F(SharePictureTest, EachShareTypeIsSavedUnderItsNameInTheScreenshotFolderAfterTheDelay) {
    struct Case {
        const char* background;
        const char* file;
    };
    const Case cases[] = {{"share_picture_5", "WEEKWIN.jpg"},
                          {"share_picture_2", "TENSTAGE.jpg"},
                          {"share_picture_3", "FIRSTPASS.jpg"},
                          {"share_picture_4", "LUCKYMOVE.jpg"}};
    Player::getInstance().set_player_nick_name("热情的Tamo");
    auto dialog = engine::Node::create();
    engine::Director::instance().running_scene()->add_child(dialog.get());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Every case has a file name of its own, so a picture saved by an earlier case cannot
        // upset the check made before the delay.
        const std::string path = global_get_screenshot_path() + c.file;
        std::vector<bool> reports;
        global_create_share_pic(dialog.get(), c.background, c.file, [&](bool written) { reports.push_back(written); });
        // A frame shorter than the delay, then every queued write done: a save made too early is on disk.
        step_frames(1, 0.008);
        engine::Worker::instance().finish();
        EXPECT_FALSE(FileUtils::is_file(path)) << "saved before the delay";
        step_frames(2);
        finish_writes();
        // Exactly one report is wanted: a second call, a missing one or a failed write makes the
        // vector differ from {true}.
        EXPECT_EQ(reports, std::vector<bool>{true});
        EXPECT_EQ(engine::ImageFile::size_of(path), engine::Size(960, 960));
    }
    EXPECT_EQ(global_get_screenshot_path(), data_dir_);
}

TEST_F(SharePictureTest, NothingIsSavedWhenTheDialogThatAskedHasGone) {
    auto dialog = engine::Node::create();
    engine::Director::instance().running_scene()->add_child(dialog.get());
    bool reported = false;
    global_create_share_pic(dialog.get(), "share_picture_5", "WEEKWIN.jpg", [&](bool) { reported = true; });
    // The scene's reference goes first and the local one after it, so the test no longer keeps the
    // node alive while its save is still pending.
    dialog->remove_from_parent();
    dialog = nullptr;
    // The saving test above needs one short frame and two full ones, so three full frames are past
    // the delay.
    step_frames(3);
    finish_writes();
    EXPECT_FALSE(reported);
    EXPECT_FALSE(FileUtils::is_file(global_get_screenshot_path() + "WEEKWIN.jpg"));
}

}  // namespace
