/*
 * Routes noted messages from any number of objects into the one current journal, through a plain
 * function and a file-wide pointer. The journal made last receives them; with none alive, messages
 * are dropped.
 */
#include "support/Journal.h"

#include <algorithm>

namespace testenv {

namespace {
Journal* g_current = nullptr;
void note(GameObject&, Message& m) {
    if (g_current) g_current->entries.push_back(m.s_name);
}
}  // namespace

Journal::Journal() { g_current = this; }

Journal::~Journal() {
    // An older journal that dies after a newer one was made must not cut the newer one off.
    if (g_current == this) g_current = nullptr;
}

engine::Ptr<GameObject> Journal::component(const std::vector<std::string>& names) {
    auto c = engine::make<GameObject>();
    listen(*c, names);
    return c;
}

void Journal::listen(GameObject& object, const std::vector<std::string>& names) {
    for (const auto& n : names) object.set_event_listener(n, {&note, nullptr});
}

int Journal::count(const std::string& name) const {
    return static_cast<int>(std::count(entries.begin(), entries.end(), name));
}

}  // namespace testenv
