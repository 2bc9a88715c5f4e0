/*
 * Sends taps through the event dispatcher and reads widgets back by name.
 */
#include "support/RewardScreenTest.h"

#include "engine/events/EventRouter.h"
#include "engine/scene/Director.h"
#include "engine/ui/Text.h"

namespace testenv {

void RewardScreenTest::tap(const engine::Node* node) {
    const engine::Size& s = node->content_size();
    // A node of 200 by 100 is touched at its local point (100, 50), converted to world space.
    engine::Vec2 at = node->convert_to_world_space(engine::Vec2(s.width / 2, s.height / 2));
    auto& events = engine::Director::instance().event_dispatcher();
    events.touch_began(1, at);
    events.touch_ended(1, at);
}

std::string RewardScreenTest::text_of(const engine::Node* root, const std::string& name) {
    auto* t = dynamic_cast<engine::Text*>(root->find_descendant(name));
    // A missing node and one that is not a Text both give this marker, so a failed comparison
    // shows the name.
    return t ? t->string() : "<no text " + name + ">";
}

bool RewardScreenTest::shown(const engine::Node* root, const std::string& name) {
    const engine::Node* n = root->find_descendant(name);
    return n && n->visible();
}

}  // namespace testenv
