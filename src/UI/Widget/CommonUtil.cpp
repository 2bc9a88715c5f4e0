/*
 * Gathers helpers for avatar files, the share picture and the remote save. The avatar functions
 * meet in one cache file per account: global_set_user_social_head() obtains the address,
 * global_create_social_head() checks for the file, global_download_social_head() writes it, and
 * global_get_player_head_picture() later picks it up. Much of the work finishes in callbacks after
 * the call has returned, so these capture their data by value. Several failures just end the
 * chain, without calling the caller's callback.
 */
#include "UI/Widget/CommonUtil.h"

#include <cstdio>

#include "GameEx/Foundations/Utils/FileManipulator.h"
#include "SDK/Orka/OrkaJava.h"
#include "UI/Layer/ModalLayer.h"
#include "UI/Layer/WarningLayer.h"
#include "UI/Scene/ExternalScene.h"
#include "UI/Scene/SceneNavigator.h"
#include "core/AppGlobals.h"
#include "core/Head_Data.h"
#include "core/Player.h"
#include "core/RPC.h"
#include "core/RemoteArchiveManager.h"
#include "core/UIHelpers.h"
#include "engine/base/Log.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SoftwareTarget.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"

namespace {
constexpr const char* kHeadCache = "head_cache/";
// Serves two purposes: the ending of the cached file's name, and the head id that sends
// global_get_player_head_picture() to the cache.
constexpr const char* kSocialHead = "head_00";
constexpr double kSocialHeadDelay = 1.0;
constexpr const char* kSharePicture = "share_picture.csb";
constexpr const char* kShareBackground = "images/common/share_picture/%s.jpg";
constexpr const char* kShareCode = "images/common/share_picture/test.png";
constexpr double kSharePictureDelay = 0.016;
// Far above any avatar picture: a larger answer is no avatar and fills nothing.
constexpr std::uint64_t kMaxSocialHeadBytes = 1 << 20;
// The scheduler is given this variable's address as the task's target, as no node owns the task;
// the value plays no part.
const char kSocialHeadKey = 0;

void log_request_error(int status, const engine::Value&, const std::string&) {
    if (status != RPC::RPC_CALL_SUCCESS) engine::log("request error");
}
}  // namespace

std::string global_get_screenshot_path() { return FileManipulator::getInstance().getPath(); }

void global_create_head_cache() {
    engine::FileUtils::create_directories(FileManipulator::getInstance().getPath() + kHeadCache);
}

std::optional<std::string> global_social_head_path(const std::string& account_id) {
    // The id becomes part of a path, so one that fails the check gets no path at all. An accepted
    // id 42 gives "head_cache/42head_00" under the manipulator's path.
    if (!AppGlobals::is_file_safe_id(account_id)) return std::nullopt;
    return FileManipulator::getInstance().getPath() + kHeadCache + account_id + kSocialHead;
}

// The callback tells two outcomes apart: no value when the file already exists, 1 when it has just
// been written. It is not called for an empty url, a refused id or a failed download. An existing
// file is kept even if the url has changed.
void global_create_social_head(const std::string& account_id, const std::string& url,
                               std::function<void(std::optional<int>)> callback) {
    if (url.empty()) return;
    const auto path = global_social_head_path(account_id);
    if (!path) {
        engine::log("the account id cannot name an avatar file");
        return;
    }
    if (engine::FileUtils::is_file(*path)) {
        if (callback) callback(std::nullopt);
        return;
    }
    global_download_social_head(account_id, url, [callback] {
        if (callback) callback(1);
    });
}

void global_download_social_head(const std::string& account_id, const std::string& url, std::function<void()> done) {
    const auto path = global_social_head_path(account_id);
    if (!path) {
        engine::log("the account id cannot name an avatar file");
        return;
    }
    engine::HttpRequest request;
    request.method = engine::HttpRequest::Method::Get;
    request.url = url;
    request.max_bytes = kMaxSocialHeadBytes;
    // The answer may arrive after this function has returned, so path and done are captured by
    // value.
    engine::HttpClient::instance().send(std::move(request), [path = *path, done](const engine::HttpResponse& r) {
        // A partial or empty answer is no picture: nothing is kept, the next call tries again.
        if (r.status != 200 || r.body.empty() || !r.error.empty()) return;
        global_create_head_cache();
        // The atomic write keeps a half-written picture from appearing under the final name, where
        // the is_file checks would take it for a finished one. done runs after a successful write
        // only.
        if (!engine::FileUtils::write_file_atomic(path, r.body)) return;
        if (done) done();
    });
}

std::string global_get_player_head_picture() {
    const std::string head = Player::getInstance().get_player_head_id();
    if (head == kSocialHead) {
        const auto cached = global_social_head_path(AppGlobals::instance().player_id());
        if (cached && engine::FileUtils::is_file(*cached)) return *cached;
    }
    // Also reached with the social head id when its cached file is missing. An id without a table
    // row falls back to "head_01", so the player still gets a picture key.
    engine::Value row = Head_Data::getInstance().get_head_info_by_id(head);
    if (!row.is_table()) row = Head_Data::getInstance().get_head_info_by_id("head_01");
    return row.get("res_key").to_string();
}

void global_create_share_pic(engine::Node* node, const std::string& background, const std::string& file_name,
                             std::function<void(bool)> done) {
    auto layout = engine::LayoutReader::load(kSharePicture);
    // Used below with dynamic_cast to a reference, which throws std::bad_cast if a layout node has
    // another type, rather than giving a null pointer.
    auto widget = [&](const std::string& path) { return ModalLayer::layout_widget(layout.root.get(), kSharePicture, path); };
    widget("node/image_game_pic")->set_visible(false);
    widget("node/image_dia/text_stage_num")->set_visible(false);
    char picture[160];
    // The background name fills the %s: "a" gives "images/common/share_picture/a.jpg". A result
    // longer than the buffer would be cut, not overrun.
    std::snprintf(picture, sizeof picture, kShareBackground, background.c_str());
    dynamic_cast<engine::ImageView&>(*widget("node/image_dia")).load_texture(picture);
    dynamic_cast<engine::ImageView&>(*widget("node/image_dia/image_id")).load_texture(global_get_player_head_picture());
    auto& name = dynamic_cast<engine::Text&>(*widget("node/image_dia/text_name"));
    keep_on_one_line(&name);
    name.set_string(Player::getInstance().get_player_nick_name());
    dynamic_cast<engine::ImageView&>(*widget("node/image_dia/image_qrcode")).load_texture(kShareCode);

    // Drawn now, saved when the timing node's delay has run.
    auto target = std::make_shared<engine::SoftwareTarget>(layout.root->content_size());
    // Drawing has to happen before the return because layout is local; from here on the picture
    // lives in target, which the timer's lambda shares.
    target->render(layout.root.get());
    const std::string path = global_get_screenshot_path() + file_name;
    // The file name is part of the timer's key, so pictures with different names can be pending on
    // the same node together.
    node->schedule_once([target, path, done](double) { target->save_async(path, done); }, "share_pic_" + file_name,
                        kSharePictureDelay);
}

void global_set_user_social_head() {
    global_create_head_cache();
    // The server query and the avatar download inside are started one after the other, and neither
    // waits for the other's result.
    engine::Director::instance().scheduler().schedule(&kSocialHeadKey, "social_head", [](double) {
        // Without the login SDK there is no social profile: the player keeps their own.
        OrkaJava* bridge = OrkaJava::bridge();
        if (!bridge) return engine::log("no login SDK: the social avatar is not read");
        const auto [nick_name, url] = bridge->getUserInfoRocord();
        engine::logf("%s,%s", nick_name.c_str(), url.c_str());
        const std::string player = AppGlobals::instance().player_id();
        RPC::get_instance().call("TAMO/user/getUserData", engine::Value::list({player}),
                                 [player, url](int status, const engine::Value& answer, const std::string&) {
                                     if (status != RPC::RPC_CALL_SUCCESS) return engine::log("request error");
                                     const engine::Value head = answer.get("headUrl");
                                     // The social address is sent when the server has none stored;
                                     // an address already there is left alone.
                                     if (!head.is_string() || head.to_string().empty())
                                         RPC::get_instance().call("TAMO/user/updateHeadUrl",
                                                                  engine::Value::list({player, url}), log_request_error);
                                 });
        global_create_social_head(player, url, [player, nick_name](std::optional<int> fresh) {
            // An empty optional also differs from 1, so an avatar that was already cached stops
            // here. Head id and nick name are therefore replaced when the file is first written,
            // and a later choice by the player is not overwritten on each run.
            if (fresh != 1) return;
            engine::log("create head success");
            Player::getInstance().set_player_head_id(kSocialHead);
            Player::getInstance().set_player_nick_name(nick_name);
            RPC::get_instance().call("TAMO/account/modifyName", engine::Value::list({player, nick_name, 0}),
                                     log_request_error);
        });
    }, 0, 0, kSocialHeadDelay);
}

// The two callbacks exclude each other: callback runs for each result other than COVER_LOCAL,
// cover_local for that one alone, after the hub has been handed to the navigator.
void global_check_remote_archive(std::function<void()> callback, std::function<void()> cover_local) {
    RemoteArchiveManager::getInstance().load([callback, cover_local](int result) {
        if (result != RemoteArchiveManager::COVER_LOCAL) {
            if (callback) callback();
            return;
        }
        // Whatever runs gives way, a level included: its session ends as the hub takes over.
        auto hub = ExternalScene::create();
        // The hub is moved to its map and given the message before it replaces the running scene,
        // so it is already set up when it takes over.
        hub->move_section_map();
        WarningLayer::show_on(hub.get(), "下载存档成功");
        SceneNavigator::instance().replace_scene(hub.get());
        if (cover_local) cover_local();
    });
}
