#include "core/AppGlobals.h"

#include "engine/base/Log.h"

AppGlobals& AppGlobals::instance() {
    static AppGlobals g;
    return g;
}

bool AppGlobals::is_file_safe_id(const std::string& id) {
    return !id.empty() && id.size() <= kMaxIdLength && id.find_first_of(std::string("/\\\0", 3)) == std::string::npos &&
           id.find("..") == std::string::npos;
}

std::optional<std::string> AppGlobals::account_file_name(const std::string& name) const {
    if (!is_file_safe_id(player_id_)) {
        engine::log("account id \"" + player_id_ + "\" is not usable in a file name; " + name + " skipped");
        return std::nullopt;
    }
    return player_id_ + name;
}
