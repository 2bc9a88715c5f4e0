#include "RouteTable.h"

namespace server {

void RouteTable::add(const std::string& module, const std::string& method, int id, Handler handler, Access access) {
    routes_[id] = Route{module, method, std::move(handler), access == ReadsOnly};
}

const RouteTable::Route* RouteTable::find(const std::string& module, int id) const {
    auto it = routes_.find(id);
    if (it == routes_.end() || it->second.module != module) return nullptr;
    return &it->second;
}

}  // namespace server
