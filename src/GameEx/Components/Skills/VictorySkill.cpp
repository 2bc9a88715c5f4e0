/*
 * Runs the bonus as a chain of rounds: step() starts the next piece of work as delayed actions,
 * and the round-finish message with "bonus" calls step() again until has_work() is false. Specials
 * already on the board go first, once; after that each round spends moves on new specials and sets
 * them off. on_perform() has to come first, as it loads the number of moves. Pieces can leave the
 * board during the waits, so the delayed code looks each one up again through its handle and
 * checks its parent.
 */
#include "GameEx/Components/Skills/VictorySkill.h"

#include <algorithm>

#include "GameEx/Components/Filters/FilterExpression.h"
#include "GameEx/Components/Filters/PieceTraits.h"
#include "GameEx/Components/Removers/HomingFlight.h"
#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Skills/SkillEffects.h"
#include "GameEx/Components/Skills/SkillMessages.h"
#include "GameEx/Components/Skills/SkillProperties.h"
#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Components/Sugars/SugarProperties.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "GameEx/Foundations/RunActionWithDelay.h"
#include "GameEx/Resources/ConfigRegistry/ConfigRegistry.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"

using engine::Value;
using FE = FilterExpression;

namespace {
constexpr int kFlightZ = 11, kBurstZ = 99;
constexpr double kFlightSpeed = 100, kBurstScale = 1.6, kFlightTicks = 6;
const engine::Vec2 kStart(-360, 1580);  // from the middle of the visible width
}  // namespace

const char* const VictorySkill::kSpecialKinds[3] = {"BombSugar", "CrossSugar", "LineSugar"};

VictorySkill::VictorySkill() {
    register_listeners_with_config({{msg::kPerform, {handler_of<&VictorySkill::on_perform>(), nullptr}},
                                    {msg::kRoundFinish, {handler_of<&VictorySkill::on_round_finish>(), nullptr}},
                                    {msg::kAssemble, {handler_of<&VictorySkill::on_assemble>(), nullptr}},
                                    {msg::kDisassemble, {handler_of<&VictorySkill::on_disassemble>(), nullptr}}});
    register_properties_with_config({{prop::kPerTimeNumber, 20}});
}

void VictorySkill::on_assemble(Message&) {
    // The parent check makes a repeated assemble message harmless.
    if (owner() && !parent()) owner()->add_child(this);
}

void VictorySkill::on_disassemble(Message&) {
    if (parent()) remove_from_parent();
}

Value VictorySkill::remaining_specials() {
    const Value list = SceneMail::send(game_scene(), 
        msg::kQueryFilter, FE::query(FE::any_tag({"special", "random"}), FE::all({FE::item("state", "=", "normal")})),
        Message::N_DIRECT, this);
    // A reply that is no table counts as an empty list, so callers can use len() and sequence()
    // without a check.
    return list.is_table() ? list : Value::table();
}

Value VictorySkill::replaceable() {
    const Value list = SceneMail::send(game_scene(), 
        msg::kQueryFilter,
        FE::query(PieceTraits::free_plain(),
                  FE::all({FE::item("state", "=", "normal")})),
        Message::N_DIRECT, this);
    return list.is_table() ? list : Value::table();
}

// Specials count as work only until their one pass has started; any that remain later do not keep
// the bonus going.
bool VictorySkill::has_work() { return n_task_ > 0 || (!b_specials_done_ && remaining_specials().len() > 0); }

void VictorySkill::on_perform(Message& message) {
    // Handling the messages below can drop the last other reference to the skill, so this one
    // holds it until the return.
    engine::Ptr<GameObject> keep(this);
    // A missing count becomes 0 and a negative one is raised to 0.
    n_task_ = std::max(0, message.x_param.to_int(0));
    // With no moves and no specials the bonus is skipped outright: no perform message, no round
    // and no finish message.
    if (!has_work()) {
        SceneMail::send(game_scene(), msg::kBonusSkip, Value(), Message::N_DIRECT, this);
        return;
    }
    SceneMail::send(game_scene(), msg::kBonusPerform, Value(), Message::N_TUNNEL, this);
    step();
}

void VictorySkill::on_round_finish(Message& message) {
    // Rounds that finish for another reason must not advance the bonus.
    if (message.x_param.is_string() && message.x_param.as_string() == "bonus") step();
}

void VictorySkill::step() {
    engine::Ptr<GameObject> keep(this);
    if (!has_work()) {
        SceneMail::send(game_scene(), msg::kBonusFinish, Value(), Message::N_TUNNEL, this);
        return;
    }
    SceneMail::send(game_scene(), msg::kBonusApplyStart, Value(), Message::N_DIRECT, this);
    if (!b_specials_done_ && remaining_specials().len() > 0)
        set_off_specials();
    else
        replacement_round();
}

void VictorySkill::set_off_specials() {
    const Value list = remaining_specials();
    // Set before the wait, so the next step() moves on to replacements even if some specials
    // survive. The long first wait is used up here too: the first replacement round then waits 0.4
    // s instead of 2 s.
    b_specials_done_ = true;
    b_first_round_ = false;
    std::vector<ObjectHandle<GameObject>> held;
    for (const Value& item : list.as_table().sequence()) held.emplace_back(item.as<GameObject>());
    // The captured self keeps the skill alive until the action has run.
    RUN_ACTION_WITH_DELAY(*this, kFirstWait, [this, self = engine::Ptr<GameObject>(this), held] {
        // The whole list gets the flag before the first removal starts, so no listed piece meets a
        // neighbour's blast without it.
        for (const auto& h : held)
            if (GameObject* piece = h.get()) piece->set(prop::kBanIgnite, true);
        // An earlier removal in this loop may already have taken a piece off the board; such a
        // piece is passed over.
        for (const auto& h : held)
            if (GameObject* piece = h.get(); piece && piece->parent())
                SceneMail::send(piece, msg::kStartRemove, Value(), Message::N_DIRECT, this);
    });
}

void VictorySkill::replacement_round() {
    const double wait = b_first_round_ ? kFirstWait : kNextWait;
    b_first_round_ = false;
    RUN_ACTION_WITH_DELAY(*this, wait, [this, self = engine::Ptr<GameObject>(this)] { take_round(); });
}

void VictorySkill::take_round() {
    const Value list = replaceable();
    // The smallest of three limits: 12 plain pieces, 20 per round and 7 moves left give 7, and no
    // moves remain after it.
    const int n = static_cast<int>(std::min<int64_t>({list.len(), get(prop::kPerTimeNumber).to_int(20), n_task_}));
    // The moves are spent here, before the flights, so a piece that leaves the board before its
    // turn still costs its move.
    n_task_ -= n;
    if (n == 0 && ++n_empty_rounds_ >= kEmptyRoundsToEnd) n_task_ = 0;  // no piece ever comes: give up the moves
    if (n > 0) n_empty_rounds_ = 0;
    // The first n of the list, in a drawn order.
    std::vector<int> order(n);
    // Holds list positions, which count from 1.
    for (int i = 0; i < n; ++i) order[i] = i + 1;
    // A Fisher-Yates shuffle: going down from the last place, each swaps with a drawn place from 0
    // up to itself.
    for (int i = n - 1; i > 0; --i) std::swap(order[i], order[c_drawer_.rand(0, i)]);
    auto round = std::make_shared<Round>();
    // Counting from 1 puts the launches at 0.3 s, 0.6 s and so on; for 7 pieces the last is at 2.1
    // s.
    for (int i = 1; i <= n; ++i) {
        ObjectHandle<GameObject> piece(list[order[i - 1]].as<GameObject>());
        RUN_ACTION_WITH_DELAY(*this, kReplaceGap * i, [this, self = engine::Ptr<GameObject>(this), piece, round] {
            if (GameObject* p = piece.get(); p && p->parent()) replace(p, round);
        });
    }
    // For 7 pieces this fires at 0.3 * 7 + 0.6 = 2.7 s. The list of made specials is read at that
    // moment, so the last flight must land within the 0.6 s margin; a special made later would not
    // be set off. An empty round still queues this action, which lets it end like the others and
    // step() try again.
    RUN_ACTION_WITH_DELAY(*this, kReplaceGap * n + kIgniteMargin, [this, self = engine::Ptr<GameObject>(this), round] {
        for (std::size_t k = 0; k < round->t_made.size(); ++k) {
            ObjectHandle<GameObject> made(round->t_made[k].get());
            // The first special goes off at once and the others follow 0.3 s apart.
            RUN_ACTION_WITH_DELAY(*this, kReplaceGap * k, [this, self, made] {
                if (GameObject* special = made.get(); special && special->parent())
                    SceneMail::send(special, msg::kStartRemove, Value(), Message::N_DIRECT, this);
            });
        }
    });
}

void VictorySkill::replace(GameObject* piece, const std::shared_ptr<Round>& round) {
    const double middle = engine::Director::instance().visible_size().width / 2;
    // On a visible width of 1080 the flight starts at x = 540 - 360 = 180.
    const engine::Vec2 start(middle + kStart.x, kStart.y);
    // A sixth of the distance per tick, so near and far pieces take about the same time: 1200
    // units give steps of 200. The minimum of 1 keeps the step above zero when the piece sits at
    // the start.
    const double step = std::max(1.0, (piece->world_position() - start).length() / kFlightTicks);
    engine::ParticleSystemNode* particle = SkillEffects::flying(*this, start, kFlightZ, kFlightSpeed);
    auto land = [this, self = engine::Ptr<GameObject>(this), round](GameObject* replaced) {
        if (!replaced) return;  // it left the board on the way: nothing to turn
        // The removal message below can drop the last other reference to the piece while it is
        // still in use here.
        engine::Ptr<GameObject> keep(replaced);
        // Copied before the old piece goes, as the burst and the new special both use this place.
        const engine::Vec2 at = replaced->position();
        SkillEffects::particle(*this, "bonus_remove_particle", at, kBurstZ, kBurstScale, true);
        auto generator = globals().RandomGenerator;
        // Draws 1, 2 and 3 stand for bomb, cross and line; without a generator it is a bomb.
        const int64_t r = generator ? generator->rand(1, 3) : 1;
        const char* kind = kSpecialKinds[r - 1];
        // A build without the kind's class still spends the move and takes the piece.
        GameObject* made = nullptr;
        if (ConfigRegistry::get_instance().is_registered(kind)) {
            made = level().factory().get(kind);
            // Flagged before it joins the board, so it is never there without the flag while it
            // waits for its turn.
            made->set(prop::kBanIgnite, true);
            made->set_position(at);
            // The shared round holds a reference to the special and passes it to the later
            // ignition step.
            round->t_made.emplace_back(made);
        } else {
            engine::log(std::string("bonus: class ") + kind + " is not registered; no special is made");
        }
        // The order matters: the replacement is announced while the old piece is still there, then
        // the old piece goes, and only then does the new one take its place.
        SceneMail::send(game_scene(), msg::kBonusReplace, Value(replaced), Message::N_TUNNEL, this);
        SceneMail::send(game_scene(), msg::kRemoveSugar, Value(replaced), Message::N_TUNNEL, this);
        if (made) SceneMail::send(game_scene(), msg::kAddSugar, Value(made), Message::N_TUNNEL, this);
    };
    if (particle)
        HomingFlight::to_piece(particle, piece, step, land);
    else
        land(piece);
}
