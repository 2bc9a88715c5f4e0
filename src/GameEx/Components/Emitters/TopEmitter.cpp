/*
 * Keeps a table of colour weights in step with the six colour probability properties and draws
 * from it at each emission. Setting such a property runs its hook, which passes through
 * change_prob() into the getter. emit() then draws a colour, takes a normal piece from the
 * factory, launches it and mails it to the scene. A draw-colour message gets its answer from the
 * same getter without making a piece. Timer and task count come from Emitter.
 */
#include "GameEx/Components/Emitters/TopEmitter.h"

#include "GameEx/Components/Emitters/EmitterMessages.h"
#include "GameEx/Components/Emitters/EmitterProperties.h"
#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "GameEx/Foundations/ObjectProperties.h"
#include "GameEx/Foundations/PropertyParam.h"
#include "engine/base/Log.h"

const HookTable& TopEmitter::hook_table() {
    // Built on Emitter's table rather than GameObject's, so the interval hook stays beside the
    // colour hooks. A colour property without a row here could change without its weight reaching
    // the getter.
    static const HookTable table(Emitter::hook_table(),
                                 {{"after_set_prob_red", handler_of<&TopEmitter::after_set_prob_red>()},
                                  {"after_set_prob_green", handler_of<&TopEmitter::after_set_prob_green>()},
                                  {"after_set_prob_yellow", handler_of<&TopEmitter::after_set_prob_yellow>()},
                                  {"after_set_prob_pink", handler_of<&TopEmitter::after_set_prob_pink>()},
                                  {"after_set_prob_blue", handler_of<&TopEmitter::after_set_prob_blue>()},
                                  {"after_set_prob_white", handler_of<&TopEmitter::after_set_prob_white>()}});
    return table;
}

TopEmitter::TopEmitter() : c_color_getter_(globals().RandomGenerator) {
    use_hooks(hook_table());
    get_category().add("emitter");
    get_category().add("normal_emitter");
    register_listeners_with_config(emitter_listeners());
    // emitter_listeners() has no reset row; this one lets a record set the speeds, the interval
    // and the weights.
    register_listeners_with_config({{msg::kReset, {handler_of<&TopEmitter::on_reset>(), nullptr}},
                                    {msg::kDrawColor, {handler_of<&TopEmitter::on_draw_color>(), nullptr}}});
    // Green alone has a default weight above 0, so any other colour needs its weight set before it
    // can be drawn.
    register_properties_with_config({{prop::kEmitInterval, 0.033},
                                     {prop::kEmitSpeedX, 10},
                                     {prop::kEmitSpeedY, 300},
                                     {prop::kProbRed, 0},
                                     {prop::kProbGreen, 10},
                                     {prop::kProbYellow, 0},
                                     {prop::kProbPink, 0},
                                     {prop::kProbBlue, 0},
                                     {prop::kProbWhite, 0},
                                     {prop::kEnable, true}});
}

// The colour's name serves as both the key and the drawn value. The first change adds the entry
// and later ones modify it, so a colour keeps a single entry: red set to 5 and then to 20 is added
// with the weight of 5 and then modified to that of 20.
void TopEmitter::change_prob(const char* color, Message& message) {
    const engine::Value key(color);
    const engine::Value weight(ProbGetter::weight_of(message.property()->x_new_value));
    if (c_color_getter_.has(key))
        c_color_getter_.modify(key, weight);
    else
        c_color_getter_.add(key, key, weight);
}

// The result is nil when no colour has any weight, the case that emit() tests for, so a sender has
// to expect it.
void TopEmitter::on_draw_color(Message& message) { message.x_result = c_color_getter_.get(); }

void TopEmitter::emit() {
    // Drawn before the factory is asked, so no piece is taken that would then have no colour and
    // no way to the board. The task is spent in either case.
    const engine::Value color = c_color_getter_.get();
    // Every weight 0: the emitter has no colour to drop, and drops nothing.
    if (color.is_nil()) {
        engine::log("[TopEmitter][emit] : every colour weight is 0; nothing dropped");
        return;
    }
    GameObject* piece = level().factory().get("NormalSugar");
    launch(*piece, position(), *this);
    // The colour goes on before the mail, so the handlers of the added piece can already read it.
    piece->set(prop::kColor, color);
    SceneMail::send(game_scene(), msg::kAddSugarWithoutCount, piece, Message::N_TUNNEL, this);
}
