/*
 * Runs the start-of-level section that brings in the player's items. on_start opens the section
 * and either shows an offer, whose callbacks resume the work, or goes straight to place_items.
 * That builds one timed step per item and runs them in sequence on the scene, with fly showing
 * each item and calling back when it lands. Start and finish actions are paired: one pair for the
 * whole section and one for each item, so a new exit path must keep them balanced.
 */
#include "GameEx/Components/Skills/GameStartSkill.h"

#include "GameEx/Components/Filters/FilterExpression.h"
#include "GameEx/Components/Filters/PieceTraits.h"
#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/Scene/SceneProperties.h"
#include "GameEx/Components/Scene/UIComponent.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Skills/SkillEffects.h"
#include "GameEx/Components/Skills/SkillMessages.h"
#include "GameEx/Components/Skills/SkillProperties.h"
#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Components/Sugars/SugarProperties.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "GameEx/Foundations/ObjectHandle.h"
#include "GameEx/Foundations/ObjectProperties.h"
#include "GameEx/Resources/ConfigRegistry/ConfigRegistry.h"
#include "UI/Layer/GameItemLayer.h"
#include "UI/Layer/LevelInfoLayer.h"
#include "core/LayerManager.h"
#include "core/ResourceManager.h"
#include "engine/base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

using engine::Value;
using FE = FilterExpression;

namespace {
constexpr int kSpriteZ = 100, kEffectZ = 99;
constexpr double kShowTime = 0.4, kMoveTime = 0.4, kEffectLife = 0.5;
const engine::Vec2 kShowAt(540, 1280), kEffectAt(560, 1280);
constexpr int kMoves = 2;
}  // namespace

GameStartSkill::GameStartSkill() {
    register_listeners_with_config({{msg::kStartSkillStart, {handler_of<&GameStartSkill::on_start>(), nullptr}}});
    register_properties_with_config({{prop::kAddLightning, false}, {prop::kAddBomb, false}, {prop::kAddMove, false}});
}

// The section opened here is finished by the last step of place_items. When offer_item returns
// true, nothing more happens until a callback of the dialog calls place_items.
void GameStartSkill::on_start(Message&) {
    engine::Ptr<GameObject> keep(this);
    SceneMail::send(game_scene(), msg::kStartAction, "", Message::N_DIRECT, this);
    if (!offer_item()) place_items();
}

// After three failures a start without items offers one; the section waits for the dialog.
bool GameStartSkill::offer_item() {
    // One item already set is enough to rule out the offer. Levels whose type is not "normal" and
    // tournaments get none either.
    if (get(prop::kAddLightning).truthy() || get(prop::kAddBomb).truthy() || get(prop::kAddMove).truthy()) return false;
    GameObject* scene = game_scene();
    if (!scene || scene->get(prop::kType).to_string() != "normal" || scene->get(prop::kIsTournament).truthy()) return false;
    // A replay chosen during the intro has opened the level's information screen: this level is
    // being left, and an item bought for it now would be lost with it.
    for (engine::Node* layer : LayerManager::getInstance().layers())
        if (dynamic_cast<LevelInfoLayer*>(layer)) return false;
    const auto kind = GameItemLayer::offer_for_current_level();
    if (!kind) return false;
    auto offer = GameItemLayer::create(*kind);
    ObjectHandle<GameObject> self(this);
    // Maps the offered kind to the property place_items reads: "boom" sets add_bomb, "flash" sets
    // add_lightning, and what remains sets add_move.
    const std::string property = *kind == "boom" ? "add_bomb" : *kind == "flash" ? "add_lightning" : "add_move";
    // The dialog can outlast the skill, so the callbacks hold a handle and do nothing once it
    // gives null.
    offer->set_buy_callback([self, property] {
        if (auto* skill = static_cast<GameStartSkill*>(self.get())) {
            skill->set(property, true);
            skill->place_items();
        }
    });
    offer->set_close_callback([self] {
        if (auto* skill = static_cast<GameStartSkill*>(self.get())) skill->place_items();
    });
    LayerManager::getInstance().add_layer_to_scene(offer.get());
    return true;
}

void GameStartSkill::place_items() {
    engine::Ptr<GameObject> keep(this);
    std::vector<engine::Ptr<engine::FiniteTimeAction>> steps;
    // change_step picks and locks its piece during this call, not when the step is played, so the
    // targets are fixed before the first flight.
    if (get(prop::kAddLightning).truthy())
        if (auto step = change_step("LightningSugar")) steps.push_back(step);
    if (get(prop::kAddBomb).truthy())
        if (auto step = change_step("BombSugar")) steps.push_back(step);
    if (get(prop::kAddMove).truthy()) steps.push_back(move_step());
    ObjectHandle<GameObject> self(this);
    // Finishes the action from on_start. It has to stay the last entry, since the section would
    // otherwise end with items still to land.
    steps.push_back(engine::CallFunc::create([self] {
        if (GameObject* skill = self.get()) SceneMail::send(skill->game_scene(), msg::kFinishAction, "", Message::N_DIRECT, skill);
    }));
    // Two entries at least: a sequence of one is not built.
    if (steps.size() == 1) steps.insert(steps.begin(), engine::DelayTime::create(0));
    if (GameObject* scene = game_scene()) scene->run_action(engine::Sequence::create(steps).get());
}

// Chooses and locks a target now and returns the step that will replace it later. The replacement
// happens in three moments: this call, the start of the step, when the target's place is read, and
// the landing, when the pieces are exchanged.
engine::Ptr<engine::FiniteTimeAction> GameStartSkill::change_step(const std::string& kind) {
    // A build without the piece's class gives the item no effect, and keeps every piece free.
    if (!ConfigRegistry::get_instance().is_registered(kind)) {
        engine::log("game start skill: class " + kind + " is not registered; the item changes nothing");
        return nullptr;
    }
    const Value found = SceneMail::send(game_scene(), 
        msg::kQueryFilter,
        FE::query(PieceTraits::free_plain({FE::item("tagged", "=", false)}),
                  FE::all({FE::item("state", "=", "normal")})),
        Message::N_DIRECT, this);
    // Both empty returns come before kStartAction is sent, so a step that is not built leaves no
    // action to finish.
    if (!found.is_table() || found.len() == 0) return nullptr;
    // Opened for this item alone and finished at its landing.
    SceneMail::send(game_scene(), msg::kStartAction, "", Message::N_DIRECT, this);
    GameObject* target = found[1].as<GameObject>();
    SceneMail::send(target, msg::kLock, Value(), Message::N_DIRECT, this);
    ObjectHandle<GameObject> held(target);
    ObjectHandle<GameObject> self(this);
    const std::string sprite = kind == "LightningSugar" ? "BEFORE_GAME_LIGHTNING" : "BEFORE_GAME_BOMB";
    auto perform = engine::CallFunc::create([self, held, kind, sprite] {
        auto* skill = static_cast<GameStartSkill*>(self.get());
        GameObject* piece = held.get();
        if (!skill) return;
        // The place is read as the step starts, so a piece that has moved since it was chosen is
        // still met. If the piece is gone, the sprite ends where it was shown.
        const engine::Vec2 destination = piece ? piece->position() : kShowAt;
        skill->fly(sprite, destination, [skill, held, kind, destination] {
            SkillEffects::particle(*skill, "bonus_remove_particle", destination, kEffectZ, 1, true);
            GameObject* replaced = held.get();
            // The piece left the board meanwhile: the item lands on nothing.
            if (replaced && replaced->parent()) {
                // Keeps the old piece alive through the removal messages, as the later ones still
                // pass it on.
                engine::Ptr<GameObject> keep(replaced);
                GameObject* made = skill->level().factory().get(kind);
                // The new piece gets its properties and place before kAddSugar hands it to the
                // scene, so it arrives complete.
                made->set(prop::kBanIgnite, false);
                made->set_position(destination);
                // The lightning piece alone needs a colour to act on, and the scene is asked for a
                // valid one at the landing, when the board may differ from the one at the start.
                if (kind == "LightningSugar")
                    made->set(prop::kSelectColor, SceneMail::send(skill->game_scene(), msg::kGetValidColorRandom, "", Message::N_DIRECT, skill));
                // The order matters: the old piece is told first, then the scene, and the new one
                // is added last, so the two do not share the place.
                SceneMail::send(replaced, msg::kRemoveSugarSilent, "", Message::N_DIRECT, skill);
                SceneMail::send(skill->game_scene(), msg::kRemoveSugarSilent, Value(replaced), Message::N_TUNNEL, skill);
                SceneMail::send(skill->game_scene(), msg::kBonusReplaceStart, Value(replaced), Message::N_TUNNEL, skill);
                SceneMail::send(skill->game_scene(), msg::kAddSugar, Value(made), Message::N_TUNNEL, skill);
            }
            // Stands outside the test above, so the item's action is finished even if its piece
            // has left.
            SceneMail::send(skill->game_scene(), msg::kFinishAction, "", Message::N_DIRECT, skill);
        });
    });
    // The call takes no time of its own and the flight runs on another node. The 0.9 s delay
    // therefore covers the 0.8 s to the landing and leaves 0.1 s before the next step.
    return engine::Sequence::create(perform, engine::DelayTime::create(kStepTime));
}

// Needs no piece, so unlike change_step it always yields a step. The two moves are added at the
// landing, not when the step is built.
engine::Ptr<engine::FiniteTimeAction> GameStartSkill::move_step() {
    SceneMail::send(game_scene(), msg::kStartAction, "", Message::N_DIRECT, this);
    ObjectHandle<GameObject> self(this);
    auto perform = engine::CallFunc::create([self] {
        auto* skill = static_cast<GameStartSkill*>(self.get());
        if (!skill) return;
        // Looked up when the step starts, so the sprite heads for the counter's place at that
        // time.
        const engine::Vec2 destination = UIComponent::moves_counter_position(*skill);
        skill->fly("BEFORE_GAME_MOVE", destination, [skill, destination] {
            SkillEffects::particle(*skill, "bonus_remove_particle", destination, kEffectZ, 1, true);
            SceneMail::send(skill->game_scene(), msg::kAddMove, kMoves, Message::N_DIRECT, skill);
            SceneMail::send(skill->game_scene(), msg::kFinishAction, "", Message::N_DIRECT, skill);
        });
    });
    return engine::Sequence::create(perform, engine::DelayTime::create(kStepTime));
}

// Shows the sprite for 0.4 s and moves it for another 0.4 s, then calls land. The call to land is
// what finishes the item's action, so both branches schedule it for 0.8 s.
void GameStartSkill::fly(const std::string& sprite_key, const engine::Vec2& destination, std::function<void()> land) {
    engine::Node* root = SkillEffects::level_root(*this);
    SkillEffects::skeleton(*this, "before_game_effect", "zhanqiandaoju", kEffectAt, kEffectZ, root, kEffectLife);
    engine::Ptr<engine::Sprite> sprite = ResourceManager::getInstance().getSpriteByKey(sprite_key);
    if (!root || !sprite) {
        // Nothing to show the flight on: the item lands all the same, on time.
        GameObject* scene = game_scene();
        if (!scene) return;
        // The scene carries the wait here, as there is no sprite to run it on.
        scene->run_action(
            engine::Sequence::create(engine::DelayTime::create(kShowTime + kMoveTime),
                                     engine::CallFunc::create(std::move(land)))
                .get());
        return;
    }
    sprite->set_position(kShowAt);
    // Starts invisible and at 0.3 of its size; growing and fading in run side by side, and the
    // move begins when both are done.
    sprite->set_opacity(0);
    sprite->set_scale(0.3);
    root->add_child(sprite.get(), kSpriteZ);
    // land comes before RemoveSelf, so the landing effect starts while the sprite is still in
    // place.
    sprite->run_action(engine::Sequence::create(
                           engine::Spawn::create(engine::ActionEase::create(engine::ScaleTo::create(kShowTime, 1.0), engine::ease_curve::sine_in),
                                                 engine::FadeTo::create(kShowTime, 255)),
                           engine::ActionEase::create(engine::MoveTo::create(kMoveTime, destination), engine::ease_curve::sine_in_out),
                           engine::CallFunc::create(std::move(land)), engine::RemoveSelf::create())
                           .get());
}
