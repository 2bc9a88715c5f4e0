/*
 * Adds up points from hits and, once told to open with enough of them, sends flights that swap
 * board pieces for specials. on_open finds the targets and raises the "remove" event; on_opening
 * launches one flight per target; each landing goes through land, and the last one sends the
 * finish message that makes the box leave. The target list travels from on_open to on_opening in
 * t_targets_. A start-action and a finish-action message to the scene bracket the flights.
 */
#include "GameEx/Components/Sugars/GiftSugar.h"

#include <algorithm>
#include <memory>

#include "GameEx/Components/Filters/FilterExpression.h"
#include "GameEx/Components/Filters/PieceTraits.h"
#include "GameEx/Components/Removers/HomingFlight.h"
#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Components/Sugars/SugarProperties.h"
#include "GameEx/Components/Visuals/VisualMessages.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/MessagePool.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "GameEx/Foundations/ObjectProperties.h"

using engine::Value;
using FE = FilterExpression;

namespace {
constexpr int kFlightZ = 11;
constexpr double kFlightSpeed = 100;
constexpr int kLandingZ = 99;
constexpr double kFade = 0.1;


// The landing count of one opening, shared by the callbacks of its flights. It lives on the heap
// because the flights land after on_opening has returned, and possibly after the box is gone.
struct Opening {
    std::size_t n_flights = 0;
    std::size_t n_landed = 0;
};
}  // namespace

GiftSugar::GiftSugar() {
    add_component(level().factory().get("GiftSugarVisual"), "visual");
    build("gift", {{msg::kOpen, {handler_of<&GiftSugar::on_open>(), nullptr}},
                   {msg::kRemoveStarted, {handler_of<&GiftSugar::on_opening>(), nullptr}},
                   {msg::kFinishRemove, {handler_of<&GiftSugar::on_gift_finish_remove>(), nullptr}},
                   {msg::kReset, {handler_of<&GiftSugar::on_gift_reset>(), nullptr}}});
    register_properties_with_config({{prop::kState, "normal"},
                                     {prop::kRadius, 124},
                                     {prop::kId, "gift"},
                                     {prop::kAccumulateNormal, 10},
                                     {prop::kAccumulateSpecial, 15},
                                     {prop::kAccumulateLunet, 30},
                                     {prop::kBombNumber, 3},
                                     {prop::kCrossNumber, 1},
                                     {prop::kAddMoveNumber, 1},
                                     {prop::kDynamic, false},
                                     {prop::kHomingSpeed, 25}});
}

// Only adds and announces the new total; passing the threshold opens nothing by itself. A box at
// 95 that takes a weight of 10 stands at 105 and waits for the next "open".
void GiftSugar::take_hit(double weight) {
    n_accumulator_ += weight;
    send_message(MessagePool::get_free_ex(msg::kAccumulate, n_accumulator_, Message::N_TUNNEL, this));
}

// Gives a table in every case, an empty one when the scene's answer is not a table, so callers can
// read its sequence without a check.
Value GiftSugar::targets() {
    const Value found = SceneMail::send(game_scene(), 
        msg::kQueryFilter, FE::query(PieceTraits::free_plain({FE::item("add_move", "=", false)}),
                                  FE::all({FE::item("state", "=", "normal")})));
    return found.is_table() ? found : Value::table();
}

// The targets are looked for before the box enters "remove": with none it stays closed.
void GiftSugar::on_open(Message&) {
    // Exactly 100 points are enough.
    if (n_accumulator_ < kOpenAt) return;
    const Value found = targets();
    if (found.as_table().sequence().empty()) return;
    // Stored before the event is raised, since on_opening reads the list from here.
    t_targets_ = found;
    c_state_machine_.do_event("remove");
}

void GiftSugar::on_opening(Message&) {
    std::vector<std::string> types;
    // Lays the new pieces out in a row, bombs first, then crosses, then add-moves. The default
    // counts 3, 1 and 1 give five entries; with only four targets found, n is 4 and the add-move
    // at the end is left out. A negative count is taken as 0, as the insert needs a size that is
    // not negative.
    for (const auto& [key, kind] : {std::pair{"bomb_number", "BombSugar"}, {"cross_number", "CrossSugar"},
                                    {"add_move_number", "AddMoveSugar"}})
        types.insert(types.end(), std::max(0, get(key).to_int(0)), kind);
    const auto found = t_targets_.is_table() ? t_targets_.as_table().sequence() : std::vector<Value>{};
    // The local copy is enough from here on; clearing the member lets the box forget the pieces
    // and keeps the list out of a later opening.
    t_targets_ = Value();
    const std::size_t n = std::min(types.size(), found.size());
    if (n == 0) return;
    auto opening = std::make_shared<Opening>();
    opening->n_flights = n;
    const double step = get(prop::kHomingSpeed).to_number(25);
    // The callbacks get handles to the box and the scene instead of plain pointers, because either
    // may be gone when a flight lands.
    ObjectHandle<GiftSugar> self(this);
    for (std::size_t i = 0; i < n; ++i) {
        auto* target = found[i].as<GameObject>();
        // Locked at once, before its flight starts, so that the piece is already claimed while the
        // particle is in the air.
        SceneMail::send(target, msg::kLock, "", Message::N_DIRECT, this);
        auto flying = HomingFlight::take_particle(*this, "skill_flying_particle");
        // A duration of -1 keeps the particle running however long the flight takes. The landing
        // callback then gives it 0.1 and turns automatic removal on, so it fades and takes itself
        // off the scene.
        flying->set_duration(-1);
        flying->set_local_z_order(kFlightZ);
        flying->set_auto_remove_on_finish(false);
        flying->set_speed(kFlightSpeed);
        flying->set_position(position());
        SceneMail::send(game_scene(), msg::kNormalAddChild, flying, Message::N_DIRECT, this);
        engine::ParticleSystemNode* node = flying.get();
        const std::string type = types[i];
        HomingFlight::to_piece(node, target, step, [self, opening, node, type, scene = ObjectHandle<GameObject>(game_scene())](GameObject* landed_on) {
            node->set_duration(kFade);
            node->set_auto_remove_on_finish(true);
            GiftSugar* box = self.get();
            // A target that left the board meanwhile is not replaced; its landing still counts.
            if (box && landed_on) box->land(landed_on, type);
            // Counted outside the check above, so a lost target or a lost box cannot hold up the
            // end. With five flights the first four landings return here and the fifth sends the
            // finish messages, once for the whole opening.
            if (++opening->n_landed < opening->n_flights) return;
            SceneMail::send(scene.get(), msg::kFinishAction, "", Message::N_DIRECT, box);
            if (box) box->send_message(MessagePool::get_free_ex(msg::kFinishRemove, "", Message::N_TUNNEL, box));
        });
    }
    // Sent once per opening, not per flight, to pair with the single finish-action of the last
    // landing.
    SceneMail::send(game_scene(), msg::kStartAction, "", Message::N_DIRECT, this);
}

// Swaps one piece for a new one of the given type: a burst at the spot, the old piece out, the new
// one in.
void GiftSugar::land(GameObject* target, const std::string& type) {
    auto burst = HomingFlight::take_particle(*this, "bonus_remove_particle");
    burst->set_position(target->getPositionWorld());
    burst->set_local_z_order(kLandingZ);
    burst->set_auto_remove_on_finish(true);
    SceneMail::send(game_scene(), msg::kNormalAddChild, burst, Message::N_DIRECT, this);
    // The piece is still passed on after its removal, so a reference is held; its place is read
    // before the removal, for the new piece to stand on.
    engine::Ptr<GameObject> keep(target);
    const engine::Vec2 place = target->position();
    SceneMail::send(game_scene(), msg::kRemoveSugarSilent, Value(target), Message::N_TUNNEL, this);
    SceneMail::send(game_scene(), msg::kBonusReplaceGift, Value(target), Message::N_TUNNEL, this);
    GameObject* made = level().factory().get(type);
    made->set_position(place);
    SceneMail::send(game_scene(), msg::kAddSugar, Value(made), Message::N_TUNNEL, this);
}

// Reached by the message that the last landing sends; only now does the box report its own
// removal.
void GiftSugar::on_gift_finish_remove(Message&) {
    send_self(msg::kRemoveFinished);
    send_scene(msg::kRemoveSugar, Message::N_TUNNEL);
}

// Points and targets are cleared here before the inherited reset runs. A box used again with its
// old points could open at its first check.
void GiftSugar::on_gift_reset(Message& message) {
    n_remove_counter_ = 0;
    n_accumulator_ = 0;
    t_targets_ = Value();
    on_reset(message);
}
