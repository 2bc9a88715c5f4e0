// The social avatar cache against a loopback picture server: only a whole picture is kept.
#include <gtest/gtest.h>

#include <httplib.h>

#include <thread>

#include "UI/Layer/CaptureScreenLayer.h"
#include "UI/Widget/CommonUtil.h"
#include "UI/Widget/FriendHead.h"
#include "core/AppGlobals.h"
#include "core/NativeSettings.h"
#include "engine/ui/ImageView.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "support/ServerStart.h"
#include "support/TestEnv.h"

namespace {

// Runs a picture server on its own thread, with one route for each kind of answer a download can
// get. The tests ask for an avatar, pump the HTTP client and the director by hand until nothing is
// pending, and then judge the result by the files on disk, the callbacks seen or the picture
// shown.
class SocialHeadTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        server_.Get("/whole", [](const httplib::Request&, httplib::Response& res) { res.set_content("PNGDATA", "image/png"); });
        // 204 is a success status without a body, so a check for 2xx alone would take it for a
        // picture.
        server_.Get("/none", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
        // 206 is also in the 2xx range and has a body, but the body is just the first three bytes
        // of what /whole sends.
        server_.Get("/part", [](const httplib::Request&, httplib::Response& res) {
            res.status = 206;
            res.set_content("PNG", "image/png");
        });
        server_.Get("/empty", [](const httplib::Request&, httplib::Response& res) { res.set_content("", "image/png"); });
        // The body is 1,048,577 bytes, one more than 1 MiB, sent with status 200: its size is the
        // sole ground for refusing it.
        server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string((1 << 20) + 1, 'P'), "image/png");
        });
        server_.Get("/gone", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        // Binding comes before the thread starts, so port_ is set by the time a test builds a URL.
        // listen_after_bind blocks, which is why it needs a thread of its own.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        ASSERT_TRUE(testenv::wait_until_listening(server_));
    }
    void TearDown() override {
        // stop() makes the blocking listen call return; joining before it would wait forever.
        server_.stop();
        thread_.join();
        EngineTest::TearDown();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    // Asks for the avatar and waits until the download has ended; the callbacks seen, in order.
    std::vector<std::optional<int>> fetch(const std::string& id, const std::string& path) {
        std::vector<std::optional<int>> calls;
        // The callback writes to a local vector by reference, so the download has to end before
        // this method returns. The loop below sees to that, and its bound of 2000 rounds keeps a
        // stuck download from hanging the test.
        global_create_social_head(id, url(path), [&](std::optional<int> v) { calls.push_back(v); });
        for (int i = 0; i < 2000 && engine::HttpClient::instance().pending() > 0; ++i) {
            engine::HttpClient::instance().wait(5);
            engine::Director::instance().step(1.0 / 60);
        }
        // One more frame after the last download has ended, for a callback that is handed over on
        // a frame.
        engine::Director::instance().step(1.0 / 60);
        return calls;
    }
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

TEST_F(SocialHeadTest, OnlyAWholePictureIsCachedAndAnythingElseLeavesNoFile) {
    struct Case {
        const char* path;
        bool kept;
    };
    // /whole comes last, and the check after the loop relies on the file it leaves under
    // "acctwhole".
    for (const Case c : {Case{"/none", false}, Case{"/part", false}, Case{"/empty", false}, Case{"/gone", false}, Case{"/big", false},
                         Case{"/whole", true}}) {
        SCOPED_TRACE(c.path);
        // Skipping the slash turns "/none" into "acctnone". Each case gets its own id, so a file
        // kept for one cannot pass for the result of another.
        const std::string id = std::string("acct") + (c.path + 1);
        const auto calls = fetch(id, c.path);
        const auto file = global_social_head_path(id);
        ASSERT_TRUE(file);
        EXPECT_EQ(engine::FileUtils::is_file(*file), c.kept);
        // A kept picture calls back exactly once, with 1; a refused one does not call back at all.
        EXPECT_EQ(calls, c.kept ? std::vector<std::optional<int>>{1} : std::vector<std::optional<int>>{});
        if (c.kept) { EXPECT_EQ(engine::FileUtils::read_file(*file).value_or(""), "PNGDATA"); }
    }
    // Cached: the next ask downloads nothing and calls back with no value.
    EXPECT_EQ(fetch("acctwhole", "/gone"), std::vector<std::optional<int>>{std::nullopt});
}

TEST_F(SocialHeadTest, AnIdThatCouldLeaveTheCacheFolderNamesNoFile) {
    // One id climbs out of the folder, one names a subfolder, and the empty one has no name to
    // offer.
    for (const char* id : {"../x", "a/b", ""}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(global_social_head_path(id));
        // /whole would deliver a good picture, so the missing callback is down to the id and not
        // to the download.
        EXPECT_TRUE(fetch(id, "/whole").empty());
    }
    // This is where "../x" would end up from a folder directly below the writable one, with the
    // file name's "head_00" ending.
    EXPECT_FALSE(engine::FileUtils::is_file(engine::FileUtils::instance().writable_dir() + "x" + "head_00"));
}

// The developer tools' "loadHead": the test picture replaces the player's cached avatar, but
// only with a whole picture, and never under an id that could leave the cache folder.
TEST_F(SocialHeadTest, TheDeveloperDownloadReplacesTheCachedAvatarOnlyWithAWholePicture) {
    struct Case {
        const char* player;
        const char* path;
        const char* left;  // the cached file afterwards; nullptr: none may exist
    };
    // The order matters: the two failures must find "OLD" still in place, and the whole picture
    // then overwrites it.
    const Case cases[] = {{"p7", "/part", "OLD"}, {"p7", "/gone", "OLD"}, {"p7", "/whole", "PNGDATA"}, {"../p7", "/whole", nullptr}};
    global_create_head_cache();
    const std::string cached = *global_social_head_path("p7");
    // "OLD" differs from both "PNG" and "PNGDATA", so reading the file back tells an untouched
    // avatar from a partial or a full replacement.
    ASSERT_TRUE(engine::FileUtils::write_file_atomic(cached, "OLD"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.player) + c.path);
        // The address to load comes from the settings file, so it is rewritten for each case
        // before load_head() runs.
        ASSERT_TRUE(engine::FileUtils::write_file_atomic(
            engine::FileUtils::instance().writable_dir() + NativeSettings::kFileName,
            R"({"game_config": {"test_head_url": ")" + url(c.path) + R"("}})"));
        AppGlobals::instance().set_player_id(c.player);
        // The test keeps no handle to the layer; what the download did is read from the files
        // alone.
        CaptureScreenLayer::create()->load_head();
        for (int i = 0; i < 2000 && engine::HttpClient::instance().pending() > 0; ++i) {
            engine::HttpClient::instance().wait(5);
            engine::Director::instance().step(1.0 / 60);
        }
        engine::Director::instance().step(1.0 / 60);
        if (c.left) EXPECT_EQ(engine::FileUtils::read_file(cached).value_or(""), c.left);
        else EXPECT_FALSE(engine::FileUtils::is_file(engine::FileUtils::instance().writable_dir() + "p7head_00"));
    }
}

// A friend's record on a screen: the social avatar only once it is whole on disk, the built-in
// one by its index, and the layout's picture for anything else.
TEST_F(SocialHeadTest, AFriendsAvatarShowsOnlyAWholePictureAndOtherwiseKeepsTheLayouts) {
    struct Case {
        const char* guid;
        const char* sex;
        const char* path;
        bool social;
    };
    const std::string layout = "images/id/id_01.png";
    // Each case has its own guid, so no picture cached for an earlier one can be shown. Guid "25"
    // has no address and an index that matches no built-in avatar, which leaves the layout's
    // picture.
    for (const Case c : {Case{"21", "0", "/none", false}, Case{"22", "0", "/part", false}, Case{"23", "0", "/big", false},
                         Case{"../x", "0", "/whole", false}, Case{"24", "0", "/whole", true}, Case{"25", "99", "", false}}) {
        SCOPED_TRACE(std::string(c.guid) + c.path);
        auto image = engine::ImageView::create(layout);
        engine::Value record = engine::Value::table();
        record.set("guid", c.guid);
        record.set("sex", c.sex);
        // An empty path gives an empty address rather than the server's bare root.
        record.set("headUrl", *c.path ? url(c.path) : "");
        FriendHead::show(image.get(), record);
        for (int i = 0; i < 2000 && engine::HttpClient::instance().pending() > 0; ++i) {
            engine::HttpClient::instance().wait(5);
            engine::Director::instance().step(1.0 / 60);
        }
        const auto file = global_social_head_path(c.guid);
        // The path is read only for the social case; for "../x" the optional is empty.
        EXPECT_EQ(image->file(), c.social ? *file : layout);
        if (file && !c.social) { EXPECT_FALSE(engine::FileUtils::is_file(*file)); }
    }
    EXPECT_FALSE(engine::FileUtils::is_file(engine::FileUtils::instance().writable_dir() + "x" + "head_00"));
    // A built-in avatar by its index: "2" is the third.
    auto image = engine::ImageView::create(layout);
    engine::Value record = engine::Value::table();
    // With neither guid nor headUrl in the record, the index alone decides the picture.
    record.set("sex", "2");
    FriendHead::show(image.get(), record);
    EXPECT_EQ(image->file(), "images/id/id_03.png");
}

}  // namespace
