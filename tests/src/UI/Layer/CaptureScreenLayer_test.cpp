/*
 * Runs the capture tools layer inside a live TestScene and checks what it leaves behind: image
 * files, log lines, texts and dialogs. The fixture starts the scene, attaches the layer and steps
 * one frame, so tests begin with the tools on screen. Saving and capturing take effect over later
 * frames and a worker thread, so those tests alternate step_frames with finish_writes before
 * looking for a file. The dialog tests send touches or call the layer directly, then read the
 * result from LayerManager, whose stack outlives a single step and has to be brought back by
 * closing what was opened.
 */
#include "UI/Layer/CaptureScreenLayer.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "GameEx/Foundations/Utils/FileManipulator.h"
#include "UI/Layer/ShareStageLayer.h"
#include "UI/Scene/TestScene.h"
#include "core/AccountDriver.h"
#include "core/AppGlobals.h"
#include "core/NativeSettings.h"
#include "core/Player.h"
#include "core/LayerManager.h"
#include "core/UpdateManager.h"
#include "UI/Layer/ModalLayer.h"
#include "engine/ui/Text.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Worker.h"
#include "engine/render/ImageFile.h"
#include "engine/events/EventRouter.h"
#include "engine/scene/Director.h"
#include "support/ProfileTest.h"

namespace {

using engine::Director;
using engine::FileUtils;

class CaptureScreenLayerTest : public testenv::ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        scene_ = TestScene::create();
        Director::instance().run_with_scene(scene_.get());
        tools_ = CaptureScreenLayer::create();
        // The tools join the scene directly and take no entry in LayerManager. The last test
        // relies on this when it expects a stack size of 0 with the tools still open.
        scene_->add_child(tools_.get(), TestScene::kCaptureZOrder);
        step_frames(1);
    }
    // The worker's files are written and their reports have reached the main thread.
    void finish_writes() {
        // The wait comes before the frame: in the other order, a report made after the frame would
        // not be delivered yet. The call therefore costs one frame, which tests that count frames
        // must include.
        engine::Worker::instance().finish();
        step_frames(1);
    }
    struct Pixel {
        int r, g, b;
    };
    // The pitch is the byte length of a row and may include padding, so rows are stepped by it and
    // not by width. The Uint32 read needs a surface with four bytes per pixel. Row 0 is the top of
    // the picture.
    static Pixel pixel(SDL_Surface* s, int x, int y) {
        Uint8 r, g, b;
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        SDL_GetRGB(*reinterpret_cast<const Uint32*>(row + x * s->format->BytesPerPixel), s->format, &r, &g, &b);
        return {r, g, b};
    }
    engine::Ptr<TestScene> scene_;
    engine::Ptr<CaptureScreenLayer> tools_;
};

TEST_F(CaptureScreenLayerTest, SaveToFileDrawsTheBoardPictureAloneAfterItsDelay) {
    const std::string file = FileManipulator::getInstance().getPath() + CaptureScreenLayer::kRenderFile;
    tools_->save_to_file();
    // At 60 frames a second this stops two frames short of the delay and finish_writes adds one,
    // so the first check falls one frame early. The four frames below then carry the count past
    // the delay.
    step_frames(static_cast<int>(CaptureScreenLayer::kRenderDelay * 60) - 2);
    finish_writes();
    EXPECT_FALSE(FileUtils::is_file(file)) << "saved before its delay";
    step_frames(4);
    finish_writes();
    ASSERT_TRUE(FileUtils::is_file(file));

    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr);
    // The loaded file may use another layout, so it is converted to four bytes per pixel for
    // pixel(). The conversion makes a new surface, which is why both are freed separately.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(loaded);
    EXPECT_EQ(s->w, 1080);
    EXPECT_EQ(s->h, 1920);
    // Outside the board nothing is drawn: neither the background nor the menu.
    for (const auto& [x, y] : {std::pair{10, 10}, std::pair{540, 300}, std::pair{1070, 1900}}) {
        const Pixel p = pixel(s, x, y);
        // The three channels are summed and kept under 30 of a possible 765, which allows slight
        // deviations from pure black.
        EXPECT_LT(p.r + p.g + p.b, 30) << x << "," << y;
    }
    // The middle of a 1080 by 1920 picture. High red and green with low blue means a golden
    // colour.
    const Pixel coin = pixel(s, 540, 960);
    EXPECT_GT(coin.r, 200);
    EXPECT_GT(coin.g, 150);
    EXPECT_LT(coin.b, 100) << "the coin at the board's centre";
    SDL_FreeSurface(s);
}

TEST_F(CaptureScreenLayerTest, TheScreenCaptureWritesTheNextFrameAndPrintsItsPath) {
    const std::string file = FileManipulator::getInstance().getPath() + CaptureScreenLayer::kCaptureFile;
    tools_->onCaptured();
    // The wait inside finish_writes precedes its frame, so work queued during that frame is waited
    // for only by the second call below.
    finish_writes();
    EXPECT_FALSE(FileUtils::is_file(file)) << "the frame after the tap is the one captured";
    step_frames(1);
    finish_writes();
    EXPECT_EQ(engine::ImageFile::size_of(file), engine::Size(1080, 1920));
    EXPECT_TRUE(logged(file));
}

TEST_F(CaptureScreenLayerTest, PrintListsEveryFieldOfTheAccountFileOnce) {
    // No account file has been written yet, so the fallback text is returned.
    EXPECT_EQ(CaptureScreenLayer::account_file_text(), "没有可读的账号文件");
    ASSERT_TRUE(FileUtils::write_file_atomic(FileManipulator::getInstance().pathFor(AccountDriver::kFileName),
                                             "local account = {fast_account = \"dev-1\", tourist_server_account = \"42\", "
                                             "login_count = 3} return account"));
    const std::string text = CaptureScreenLayer::account_file_text();
    for (const char* field : {"fast_account:dev-1,", "tourist_server_account:42,", "login_count:3,"}) {
        const auto at = text.find(field);
        ASSERT_NE(at, std::string::npos) << field << " in " << text;
        // Searching again from one character past the first hit finds a second copy anywhere later
        // in the text.
        EXPECT_EQ(text.find(field, at + 1), std::string::npos) << field << " twice";
    }
    // The lengths are 19, 26 and 14, 59 in all. With each field found once, an equal total leaves
    // no room for anything else, while the order of the fields stays open.
    EXPECT_EQ(text.size(), std::string("fast_account:dev-1,tourist_server_account:42,login_count:3,").size());

    // Content that holds no account table must read the same as a missing file.
    ASSERT_TRUE(FileUtils::write_file_atomic(FileManipulator::getInstance().pathFor(AccountDriver::kFileName),
                                             "os.execute('x')"));
    EXPECT_EQ(CaptureScreenLayer::account_file_text(), "没有可读的账号文件") << "the file is data, never run";
}

// "remove" on a device without the login SDK: there is no social profile to read, so the
// player keeps the avatar and name they have.
TEST_F(CaptureScreenLayerTest, TheAvatarRoutineWithoutTheLoginSdkChangesNothing) {
    ASSERT_TRUE(FileUtils::write_file_atomic(FileUtils::instance().writable_dir() + NativeSettings::kFileName,
                                             R"({"orka": {"present": false}})"));
    AppGlobals::instance().set_player_id("7");
    Player& player = Player::getInstance();
    // Both values are copied into strings before the call, so the comparison below is with the
    // earlier state even if the player changes.
    const std::string head = player.get_player_head_id(), name = player.get_player_nick_name();
    tools_->set_social_head();
    // 90 frames are 1.5 seconds, so unchanged values mean that the routine had its turn and left
    // them alone.
    step_frames(90);  // past the routine's one-second delay
    EXPECT_EQ(player.get_player_head_id(), head);
    EXPECT_EQ(player.get_player_nick_name(), name);
}

TEST_F(CaptureScreenLayerTest, EachBragItemOpensItsBragScreenAboveTheTools) {
    struct Case {
        const char* item;
        bool ten_in_a_row;
    };
    for (const Case c : {Case{"text_ten_stage", true}, Case{"text_first_pass", false}}) {
        SCOPED_TRACE(c.item);
        engine::Node* item = tools_->child_by_name(c.item);
        ASSERT_NE(item, nullptr);
        // Touches are given in world coordinates, so the item's local centre is converted first.
        // Going through the dispatcher also checks that the item can be hit where it is drawn.
        const engine::Vec2 at = item->convert_to_world_space({item->content_size().width / 2, item->content_size().height / 2});
        const std::size_t before = LayerManager::getInstance().size();
        engine::Director::instance().event_dispatcher().touch_began(1, at);
        engine::Director::instance().event_dispatcher().touch_ended(1, at);
        ASSERT_EQ(LayerManager::getInstance().size(), before + 1);
        auto* brag = dynamic_cast<ShareStageLayer*>(LayerManager::getInstance().get_top_layer());
        ASSERT_NE(brag, nullptr) << "the item opened no brag screen";
        EXPECT_EQ(brag->ten_in_a_row(), c.ten_in_a_row);
        EXPECT_EQ(brag->parent(), scene_.get());
        EXPECT_GT(brag->local_z_order(), tools_->local_z_order()) << "the brag screen opens above the tools";
        // Each round closes its screen, because one left open above the tools could take the next
        // round's tap and would upset the count.
        brag->close_self();
        step_frames(2);
        EXPECT_EQ(LayerManager::getInstance().size(), before);
    }
}

TEST_F(CaptureScreenLayerTest, AListingOpensAPopupOnTheLayerStack) {
    // Even with no version list to show, the listing below still opens a popup.
    EXPECT_EQ(CaptureScreenLayer::version_list_text(UpdateManager::get_instance()), "没有可读的版本列表");
    const std::size_t before = LayerManager::getInstance().size();
    tools_->show_version_list();
    EXPECT_EQ(LayerManager::getInstance().size(), before + 1);
}

}  // namespace

namespace {

TEST_F(CaptureScreenLayerTest, TheLastMoveEntryPushesTheShareOfferWithNoCloseCallback) {
    auto* entry = dynamic_cast<engine::Widget*>(tools_->child_by_name("text_lucky_move"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(dynamic_cast<engine::Text*>(entry)->string(), "最后一步");
    // The events go straight to the widget, without the hit test that the brag items pass through.
    entry->send_touch_event(engine::Widget::TouchEvent::Began);
    entry->send_touch_event(engine::Widget::TouchEvent::Ended);
    EXPECT_EQ(LayerManager::getInstance().get_top_layer_name(), "LuckyMoveLayer");
    auto* offer = LayerManager::getInstance().get_top_layer();
    EXPECT_EQ(offer->parent(), scene_.get());
    // The offer has to close by itself and give up its stack entry without a callback to help it.
    dynamic_cast<ModalLayer*>(offer)->close_self();
    EXPECT_EQ(LayerManager::getInstance().size(), 0u);
    EXPECT_EQ(tools_->parent(), scene_.get()) << "the capture menu stays open beneath";
}

}  // namespace
