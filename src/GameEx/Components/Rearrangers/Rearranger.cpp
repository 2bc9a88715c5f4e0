/*
 * Asks the scene for its free plain pieces in the normal state whose add_move is false, then walks
 * them in a drawn order, each time trading places between the piece drawn last and the next one.
 * Everything happens within the one message call.
 */
#include "GameEx/Components/Rearrangers/Rearranger.h"

#include "GameEx/Components/Filters/FilterExpression.h"
#include "GameEx/Components/Filters/PieceTraits.h"
#include "GameEx/Components/Rearrangers/RearrangerMessages.h"
#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/RandomDrawArray.h"

using FE = FilterExpression;

Rearranger::Rearranger() {
    register_listeners_with_config({{msg::kRearrange, {handler_of<&Rearranger::on_rearrange>(), nullptr}}});
}

void Rearranger::on_rearrange(Message&) {
    const engine::Value found = SceneMail::send(game_scene(), 
        msg::kQueryFilter, FE::query(PieceTraits::free_plain({FE::item("add_move", "=", false)}),
                                  FE::all({FE::item("state", "=", "normal")})));
    const auto pieces = found.is_table() ? found.as_table().sequence() : std::vector<engine::Value>{};
    // Leaving here keeps the first draw below from an empty bag, and takes no number from the
    // level's generator when there is nothing to shuffle.
    if (pieces.size() < 2) return;
    // A generator of its own for the shuffle, seeded from the level's so that a seeded level repeats.
    auto generator = RandomGenerator::create();
    if (const auto& level = globals().RandomGenerator) generator->seed(level->rand(0, 0x7fffffff));
    RandomDrawArray bag(generator);
    bag.set_target(static_cast<int>(pieces.size()));
    // Draws count from 1, the vector from 0. With A, B, C drawn as B, A, C: B and A trade, then A,
    // now on B's old place, trades with C, so B ends on A's place, A on C's and C on B's.
    auto* current = pieces[static_cast<std::size_t>(*bag.draw_next() - 1)].as<GameObject>();
    while (auto next = bag.draw_next()) {
        auto* other = pieces[static_cast<std::size_t>(*next - 1)].as<GameObject>();
        const engine::Vec2 p = current->position();
        current->set_position(other->position());
        other->set_position(p);
        current = other;
    }
}
