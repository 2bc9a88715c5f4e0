#pragma once
#include <functional>
#include <optional>
#include <string>

namespace engine {
class Node;
}

// Global helpers between the screens and the services: the screenshot folder, the cache of the
// social platforms' avatars, the adoption of the platform's nickname and avatar after a social
// login, and the cloud-copy check before a payment or after a result upload. They keep no state
// of their own: what they remember lies in files of the writable directory and in the profile.

// The folder where pictures for sharing are written, ending with a separator: the writable
// directory on this platform.
std::string global_get_screenshot_path();
// Creates "head_cache" in the writable directory when it is missing.
void global_create_head_cache();
// The cached social avatar of an account ("head_cache/<id>head_00"); nothing for an id that
// cannot name a file.
std::optional<std::string> global_social_head_path(const std::string& account_id);
// Makes sure the account's social avatar is cached. An empty address does nothing. A file there
// already: the callback runs with nothing. Otherwise the picture is downloaded; only a 200 answer
// with a body is written (atomically) and then the callback runs with 1; any other outcome writes
// nothing and calls nothing. An id that is not file-safe does nothing.
void global_create_social_head(const std::string& account_id, const std::string& url,
                               std::function<void(std::optional<int>)> callback = nullptr);
// Downloads the picture as the account's social avatar, replacing any earlier file: only a 200
// answer with a body is written (atomically), then done runs; any other outcome writes nothing
// and calls nothing. An id that is not file-safe does nothing.
void global_download_social_head(const std::string& account_id, const std::string& url,
                                 std::function<void()> done = nullptr);
// The picture of the player's avatar: the cached social avatar for "head_00" (the first built-in
// head while none is cached), else the head table's picture.
std::string global_get_player_head_picture();
// Renders the share picture ("share_picture.csb": the background picture of that name, the
// player's avatar and nickname, the code picture) at once and saves it as the screenshot folder
// + file_name 0.016 s later, timed by node (nothing is saved when node has gone by then). done
// (may be empty) runs on the main thread with whether the file was written.
void global_create_share_pic(engine::Node* node, const std::string& background, const std::string& file_name,
                             std::function<void(bool)> done = nullptr);
// After a social login: 1 s later, records the platform avatar's address on the server when it
// has none, caches the avatar and, after its first download, adopts the platform's nickname and
// avatar ("head_00") and tells the server.
void global_set_user_social_head();
// Compares the local data with the cloud copy, then runs the callback, unless the cloud copy has
// replaced the local data: then a new hub shows the world map with the toast "下载存档成功", and
// cover_local (when given) runs instead, so a waiting caller can end what it began.
void global_check_remote_archive(std::function<void()> callback, std::function<void()> cover_local = nullptr);
