#include "core/AppGlobals.h"

#include <random>

#include "engine/base/Log.h"

AppGlobals& AppGlobals::instance() {
    static AppGlobals g;
    return g;
}

bool AppGlobals::is_file_safe_id(const std::string& id) {
    return !id.empty() && id.find_first_of(std::string("/\\\0", 3)) == std::string::npos &&
           id.find("..") == std::string::npos;
}

std::optional<std::string> AppGlobals::account_file_name(const std::string& name) const {
    if (!is_file_safe_id(player_id_)) {
        engine::log("account id \"" + player_id_ + "\" is not usable in a file name; " + name + " skipped");
        return std::nullopt;
    }
    return player_id_ + name;
}

engine::Random& AppGlobals::process_random() {
    if (!random_) {
        std::random_device device;
        random_.emplace((uint64_t(device()) << 32) | device());
    }
    return *random_;
}

void AppGlobals::seed_process_random(uint64_t seed) { random_.emplace(seed); }
