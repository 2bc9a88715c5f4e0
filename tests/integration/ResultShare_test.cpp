// Shares from the result screens by a player signed in through the chat app's stand-in, against
// the game server of our own on a loopback port: from the win screen the share picture is
// written, the day's share reward is paid once on the app's success and never on its failure,
// and the result goes up and comes back in the friends' ranking; the last-move offer pays its
// potion once.
// With SHARE_PICTURES=DIR set, the screens and the share picture are drawn into DIR as PNG files
// (a board.jpg found there, from a real run, stands in the picture as the won board).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "UI/Layer/LuckyMoveLayer.h"
#include "UI/Layer/ShareLayer.h"
#include "UI/Layer/SharePictureLayer.h"
#include "UI/Layer/WinLayer.h"
#include "UI/Widget/CommonUtil.h"
#include "core/AccountDriverMarlo.h"
#include "core/AccountManager.h"
#include "core/AppGlobals.h"
#include "core/GameKernel.h"
#include "core/LayerManager.h"
#include "core/NativeSettings.h"
#include "core/Player.h"
#include "core/RPC.h"
#include "core/RemoteArchiveManager.h"
#include "engine/events/EventRouter.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ImageFile.h"
#include "engine/render/SoftwareTarget.h"
#include "engine/scene/Director.h"
#include "engine/ui/Text.h"
#include "support/LoopbackServer.h"
#include "support/ProfileTest.h"

namespace {

using testenv::wait_frames;
using testenv::wait_until;

class ResultShareTest : public testenv::ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        loopback_.start();
        RPC::get_instance().init();
        RemoteArchiveManager::getInstance().clear();
        LayerManager::getInstance().clear_layer();
        scene_ = engine::Scene::create();
        engine::Director::instance().run_with_scene(scene_.get());
        ResultExit::set_handler([](ResultExit::Where) {});
    }
    void TearDown() override {
        ResultExit::set_handler(nullptr);
        LayerManager::getInstance().clear_layer();
        scene_ = nullptr;
        AccountManager::getInstance().load_driver(nullptr);
        AppGlobals::instance().set_login_platform(std::nullopt);
        RemoteArchiveManager::getInstance().clear();
        RPC::get_instance().set_endpoint(std::nullopt);
        ProfileTest::TearDown();
    }
    // Signs in through the chat app, whose share answers with outcome, as the start scene would.
    void sign_in(const std::string& outcome) {
        ASSERT_TRUE(engine::FileUtils::write_file_atomic(
            engine::FileUtils::instance().writable_dir() + NativeSettings::kFileName,
            R"({"orka": {"marlo": {"installed": true, "open_id": "marlo-winner", "share": ")" + outcome + R"("}}})"));
        AccountManager::getInstance().load_driver(std::make_shared<AccountDriverMarlo>());
        std::string result;
        AccountManager::getInstance().login([&] { result = "ok"; }, [&] { result = "fail"; });
        ASSERT_TRUE(wait_until([&] { return !result.empty(); }));
        ASSERT_EQ(result, "ok");
        AppGlobals::instance().set_player_id(AccountManager::getInstance().get_server_account());
        GameKernel::getInstance().readPlayerData();
        RemoteArchiveManager::getInstance().clear();
        ASSERT_EQ(AppGlobals::instance().login_platform(), 1);
    }
    engine::Ptr<WinLayer> win(int score) {
        Player::getInstance().set_player_current_level(1);
        auto w = WinLayer::create();
        w->set_game_score(score);
        w->setStarGoal(3);
        LayerManager::getInstance().add_layer_to_scene(w.get());
        return w;
    }
    // Taps share, then the first target, and waits for the app's answer to be handled.
    void share_once(ModalLayer* w, const char* type = "WIN") {
        auto* button = w->widget("node/image_dia/button_share");
        button->send_touch_event(engine::Widget::TouchEvent::Began);
        button->send_touch_event(engine::Widget::TouchEvent::Ended);
        auto* dialog = dynamic_cast<ShareLayer*>(LayerManager::getInstance().get_top_layer());
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(dialog->share_type(), type);
        dialog->tap_target(1);
        ASSERT_TRUE(wait_until([&] { return LayerManager::getInstance().get_top_layer() != dialog; }));
        wait_frames(10);
    }
    // The screen as it stands, and the share picture drawn as a PNG, into SHARE_PICTURES.
    void keep_pictures(const std::string& name) {
        const char* dir = std::getenv("SHARE_PICTURES");
        if (!dir) return;
        engine::SoftwareTarget screen(engine::Director::instance().visible_size());
        screen.render(scene_.get());
        screen.save(std::string(dir) + "/" + name + ".png");
        auto picture = SharePictureLayer::create();
        engine::SoftwareTarget card(engine::Size(SharePictureLayer::kSize, SharePictureLayer::kSize));
        card.render(picture.get());
        card.save(std::string(dir) + "/share_picture.png");
    }

    testenv::LoopbackServer loopback_;
    engine::Ptr<engine::Scene> scene_;
};

TEST_F(ResultShareTest, TheChatAppsOutcomeDecidesTheRewardAndThePictureIsWrittenEitherWay) {
    struct Case { const char* outcome; int jewels, num_share; };
    const std::string picture = global_get_screenshot_path() + SharePictureLayer::kFile;
    for (const Case& c : {Case{"success", 30, 2}, Case{"failure", 0, 1}}) {
        SCOPED_TRACE(c.outcome);
        sign_in(c.outcome);
        if (const char* dir = std::getenv("SHARE_PICTURES")) {
            std::error_code ec;
            std::filesystem::copy_file(std::string(dir) + "/board.jpg", global_get_screenshot_path() + "board.jpg",
                                       std::filesystem::copy_options::overwrite_existing, ec);
        }
        Player& p = Player::getInstance();
        p.set_num_share(1);
        const double jewels = p.get_player_jewel();
        engine::FileUtils::remove_file(picture);
        auto w = win(4321);
        // The result goes up, and the friends' ranking that follows holds the player's own row.
        auto* mine = w->widget_as<engine::Text>("node/image_rank_dia/text_my_score");
        ASSERT_TRUE(wait_until([&] { return mine->visible(); })) << "no ranking after the upload";
        EXPECT_EQ(mine->string(), "4321");
        wait_frames(40);  // the stars have landed
        ASSERT_TRUE(w->widget("node/image_dia/button_share")->visible());
        ASSERT_TRUE(w->widget("node/image_dia/button_share/image_share_reward")->visible());
        keep_pictures(std::string("win_") + c.outcome + "_before");
        share_once(w.get());
        // The picture is written on the worker.
        ASSERT_TRUE(wait_until([&] { return engine::ImageFile::size_of(picture).has_value(); }));
        EXPECT_EQ(engine::ImageFile::size_of(picture), engine::Size(SharePictureLayer::kSize, SharePictureLayer::kSize));
        EXPECT_EQ(p.get_player_jewel(), jewels + c.jewels);
        EXPECT_EQ(p.get_num_share(), c.num_share);
        keep_pictures(std::string("win_") + c.outcome);
        share_once(w.get());  // a second share from the same screen pays nothing more
        EXPECT_EQ(p.get_player_jewel(), jewels + c.jewels);
        EXPECT_EQ(p.get_num_share(), c.num_share);
        LayerManager::getInstance().clear_layer();
        w->remove_from_parent();
    }
}

TEST_F(ResultShareTest, TheLastMoveOfferPaysOnePotionForASuccessfulShareOnce) {
    sign_in("success");
    Player& p = Player::getInstance();
    auto potions = [&p] { return p.get_player_bag_info_by_id(LuckyMoveLayer::kRewardItem).get("item_num").to_int(); };
    const int before = potions();
    const int num_share = p.get_num_share();
    auto offer = LuckyMoveLayer::create();
    LayerManager::getInstance().add_layer_to_scene(offer.get());
    wait_frames(10);
    ASSERT_TRUE(offer->widget("node/image_dia/button_share")->visible());
    keep_pictures("lucky_move_before");
    share_once(offer.get(), "LUCKYMOVE");
    EXPECT_TRUE(wait_until([] { return engine::ImageFile::size_of(global_get_screenshot_path() + "LUCKYMOVE.jpg").has_value(); }));
    EXPECT_EQ(potions(), before + 1);
    keep_pictures("lucky_move_paid");
    share_once(offer.get(), "LUCKYMOVE");
    EXPECT_EQ(potions(), before + 1);
    EXPECT_EQ(p.get_num_share(), num_share);
}

}  // namespace
