#include "UI/Widget/CommonUtil.h"

#include "GameEx/Foundations/Utils/FileManipulator.h"
#include "SDK/Orka/OrkaJava.h"
#include "UI/Layer/WarningLayer.h"
#include "UI/Scene/ExternalScene.h"
#include "core/AppGlobals.h"
#include "core/LayerManager.h"
#include "core/Player.h"
#include "core/RPC.h"
#include "core/RemoteArchiveManager.h"
#include "engine/base/Log.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"

namespace {
constexpr const char* kHeadCache = "head_cache/";
constexpr const char* kSocialHead = "head_00";
constexpr double kSocialHeadDelay = 1.0;
// Far above any avatar picture: a larger answer is no avatar and fills nothing.
constexpr std::uint64_t kMaxSocialHeadBytes = 1 << 20;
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
    if (!AppGlobals::is_file_safe_id(account_id)) return std::nullopt;
    return FileManipulator::getInstance().getPath() + kHeadCache + account_id + kSocialHead;
}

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
    engine::HttpRequest request;
    request.method = engine::HttpRequest::Method::Get;
    request.url = url;
    request.max_bytes = kMaxSocialHeadBytes;
    engine::HttpClient::instance().send(std::move(request), [path = *path, callback](const engine::HttpResponse& r) {
        // A partial or empty answer is no picture: nothing is kept, the next call tries again.
        if (r.status != 200 || r.body.empty() || !r.error.empty()) return;
        global_create_head_cache();
        if (!engine::FileUtils::write_file_atomic(path, r.body)) return;
        if (callback) callback(1);
    });
}

void global_set_user_social_head() {
    global_create_head_cache();
    engine::Director::instance().scheduler().schedule(&kSocialHeadKey, "social_head", [](double) {
        const auto [nick_name, url] = OrkaJava::bridge()->getUserInfoRocord();
        engine::logf("%s,%s", nick_name.c_str(), url.c_str());
        const std::string player = AppGlobals::instance().player_id();
        RPC::get_instance().call("TAMO/user/getUserData", engine::Value::list({player}),
                                 [player, url](int status, const engine::Value& answer, const std::string&) {
                                     if (status != RPC::RPC_CALL_SUCCESS) return engine::log("request error");
                                     const engine::Value head = answer.get("headUrl");
                                     if (!head.is_string() || head.to_string().empty())
                                         RPC::get_instance().call("TAMO/user/updateHeadUrl",
                                                                  engine::Value::list({player, url}), log_request_error);
                                 });
        global_create_social_head(player, url, [player, nick_name](std::optional<int> fresh) {
            if (fresh != 1) return;
            engine::log("create head success");
            Player::getInstance().set_player_head_id(kSocialHead);
            Player::getInstance().set_player_nick_name(nick_name);
            RPC::get_instance().call("TAMO/account/modifyName", engine::Value::list({player, nick_name, 0}),
                                     log_request_error);
        });
    }, 0, 0, kSocialHeadDelay);
}

void global_check_remote_archive(std::function<void()> callback, std::function<void()> cover_local) {
    RemoteArchiveManager::getInstance().load([callback, cover_local](int result) {
        if (result != RemoteArchiveManager::COVER_LOCAL) {
            if (callback) callback();
            return;
        }
        auto hub = ExternalScene::create();
        LayerManager::getInstance().clear_layer();
        hub->move_section_map();
        auto toast = WarningLayer::create();
        toast->set_text_string("下载存档成功");
        hub->add_child(toast.get(), LayerManager::kDialogZOrder);
        engine::Director::instance().replace_scene(hub.get());
        if (cover_local) cover_local();
    });
}
