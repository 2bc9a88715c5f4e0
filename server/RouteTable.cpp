/*
 * Resolves player ids for handlers and keeps the routes by method id.
 */
#include "RouteTable.h"

#include "Players.h"

namespace server {

int64_t Call::player(int position) const {
    int64_t id = params.id(position);
    Players::require(db, id);
    return id;
}

int64_t Call::other_player(int position) const {
    int64_t id;
    try {
        id = params.id(position);
    } catch (const Refusal&) {
        // Any unreadable id becomes UnknownId: "bob" is answered like a number that no player has.
        throw Refusal(ErrCode::UnknownId, "no such player");
    }
    Players::require(db, id);
    return id;
}

void RouteTable::add(const std::string& module, const std::string& method, int id, Handler handler, Access access) {
    // A second add with the same id replaces the first.
    routes_[id] = Route{module, method, std::move(handler), access == ReadsOnly};
}

// A route without a handler is returned too, so test its handler before calling it.
const RouteTable::Route* RouteTable::find(const std::string& module, int id) const {
    auto it = routes_.find(id);
    if (it == routes_.end() || it->second.module != module) return nullptr;
    return &it->second;
}

}  // namespace server
