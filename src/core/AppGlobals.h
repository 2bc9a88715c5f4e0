#pragma once
#include <optional>
#include <string>

// Process-wide globals set by the login and the build configuration.
class AppGlobals {
public:
    static AppGlobals& instance();

    // PLAYER_ID: server account id of the signed-in player; empty means nobody is signed in.
    const std::string& player_id() const { return player_id_; }
    void set_player_id(std::string id) { player_id_ = std::move(id); }

    // LOGIN_PLATFROM: 0 tourist, 1 chat app, 2 messenger; nothing before the first login.
    std::optional<int> login_platform() const { return login_platform_; }
    void set_login_platform(std::optional<int> platform) { login_platform_ = platform; }

    // TEST_MODE: only the value 1 turns the developer entries on.
    int test_mode() const { return test_mode_; }
    void set_test_mode(int mode) { test_mode_ = mode; }

    // UNLOCK_ALL_SECTION, UNLOCK_ALL_MISSION: debug switches of a new profile, on only at 1.
    int unlock_all_section() const { return unlock_all_section_; }
    void set_unlock_all_section(int v) { unlock_all_section_ = v; }
    int unlock_all_mission() const { return unlock_all_mission_; }
    void set_unlock_all_mission(int v) { unlock_all_mission_ = v; }

    // An id may become part of a file name only when it is not empty, no longer than
    // kMaxIdLength bytes (its save files' names, temporaries included, stay under the system's
    // limit) and holds no path separator, no parent-folder step and no NUL byte (which would cut
    // the name short).
    static constexpr std::size_t kMaxIdLength = 128;
    static bool is_file_safe_id(const std::string& id);
    // PLAYER_ID followed directly by name, or nothing (with a log line) when the id fails the check.
    std::optional<std::string> account_file_name(const std::string& name) const;

private:
    AppGlobals() = default;
    std::string player_id_;
    std::optional<int> login_platform_;
    int test_mode_ = 0;
    int unlock_all_section_ = 0;
    int unlock_all_mission_ = 0;
};
