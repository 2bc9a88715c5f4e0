/*
 * Routes a result screen's exit to one installed callback and builds the path of its role picture.
 */
#include "UI/Layer/ResultExit.h"

namespace {
std::function<void(ResultExit::Where)>& handler() {
    // Built on first use, so a handler may be installed during static initialisation too.
    static std::function<void(ResultExit::Where)> h;
    return h;
}
}  // namespace

void ResultExit::set_handler(std::function<void(Where)> h) { handler() = std::move(h); }

void ResultExit::go(Where where) {
    if (handler()) handler()(where);
}

std::string ResultExit::role_picture(const std::string& kind, const std::string& role_id) {
    // Unlisted ids fall through to "tamo".
    const char* name = role_id == "role_201"   ? "lunet"
                       : role_id == "role_301" ? "tovik"
                       : role_id == "role_401" ? "quib"
                       : role_id == "role_501" ? "rivel"
                                               : "tamo";
    return "images/balance/" + kind + "_" + name + ".png";
}
