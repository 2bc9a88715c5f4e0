/*
 * Feeds new pieces to the board by weighted chance, in phases listed in the span property. The
 * start of a player or item round moves the phase on and clears the round's counts; tasks assigned
 * during the round then decide how many special pieces it may have. emit() draws a piece from the
 * current phase and launches it from a random nozzle. The three pickers hold the weights of one
 * phase, so they are refilled whenever n_phase_ moves.
 */
#include "GameEx/Components/Emitters/AdvancedEmitter.h"

#include "GameEx/Components/Emitters/EmitterMessages.h"
#include "GameEx/Components/Emitters/EmitterProperties.h"
#include "GameEx/Components/Filters/FilterExpression.h"
#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Foundations/ConfigManager.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "GameEx/Foundations/ObjectProperties.h"
#include "GameEx/Foundations/PropertyParam.h"
#include "GameEx/Resources/ConfigRegistry/ConfigRegistry.h"
#include "engine/base/Log.h"

using engine::Value;

namespace {
const Value kInfinity("INFINITY");
// The text after "prob_" is the colour given to the piece, so the prefix must stay five characters
// long.
const char* const kWeightKeys[] = {"prob_red", "prob_green", "prob_blue", "prob_yellow", "prob_pink", "prob_white"};
}  // namespace

const HookTable& AdvancedEmitter::hook_table() {
    static const HookTable table(Emitter::hook_table(),
                                 {{"after_set_span", handler_of<&AdvancedEmitter::after_set_span>()}});
    return table;
}

AdvancedEmitter::AdvancedEmitter()
    : c_kind_pick_(globals().RandomGenerator),
      c_color_pick_(globals().RandomGenerator),
      c_special_pick_(globals().RandomGenerator) {
    use_hooks(hook_table());
    get_category().add("emitter");
    register_listeners_with_config(emitter_listeners());
    register_listeners_with_config({{msg::kReset, {handler_of<&AdvancedEmitter::on_reset>(), nullptr}},
                                    {msg::kAssignTask, {handler_of<&AdvancedEmitter::on_assign>(), nullptr}},
                                    {msg::kRoundStart, {handler_of<&AdvancedEmitter::on_round_start>(), nullptr}},
                                    {msg::kDrawColor, {handler_of<&AdvancedEmitter::on_draw_color>(), nullptr}}});
    register_properties_with_config({{prop::kSpan, Value::table()}, {prop::kEmitInterval, 0.033}, {prop::kEnable, true}});
}

// The cast is there because get() is not const. A span that is no table, or an n_phase_ past its
// last entry, gives a value that is not a table, which callers take as "no phase".
Value AdvancedEmitter::phase() const {
    const Value span = const_cast<AdvancedEmitter*>(this)->get(prop::kSpan);
    return span.is_table() ? span[n_phase_] : Value();
}

void AdvancedEmitter::after_set_span(Message& message) {
    // Phases count from 1, and go_to_next_phase adds one before it reads, so 0 leads to the first
    // phase.
    n_phase_ = 0;
    go_to_next_phase(message.property()->x_new_value);
}

void AdvancedEmitter::go_to_next_phase(const Value& span) {
    ++n_phase_;
    n_phase_rounds_ = 0;
    const Value p = span.is_table() ? span[n_phase_] : Value();
    // Past the last phase the pickers are left as they were: emit() then makes nothing, but
    // on_draw_color still draws with the last phase's colours.
    if (!p.is_table()) return;
    c_kind_pick_.clear();
    c_color_pick_.clear();
    c_special_pick_.clear();
    c_kind_pick_.add("normal", "normal", p["normal"]["normal_prob"].to_number(0));
    c_kind_pick_.add("special", "special", p["special"]["special_prob"].to_number(0));
    const Value colours = p["normal"]["normal_config"];
    for (const char* key : kWeightKeys)
        if (colours.is_table() && !colours[key].is_nil()) c_color_pick_.add(key, std::string(key).substr(5), colours[key]);
    const Value specials = p["special"]["special_config"];
    if (specials.is_table()) {
        // The running index is the key in the picker, so two entries of the same type stay apart.
        // The whole entry is stored as the value, because make_piece needs its type and its
        // config_index.
        int index = 0;
        for (const Value& entry : specials.as_table().sequence()) c_special_pick_.add(++index, entry, entry["prob"]);
    }
}

// Counts one round in the current phase. With duration 3, rounds 1 to 3 stay in it and the fourth
// moves on; the call to itself then counts that round as the first of the next phase, and so
// passes over a phase of duration 0. A missing or INFINITY duration never ends.
void AdvancedEmitter::phase_advance() {
    const Value p = phase();
    if (!p.is_table() || p["duration"] == kInfinity || p["duration"].is_nil()) return;
    ++n_phase_rounds_;
    if (p["duration"].to_number(0) < n_phase_rounds_) {
        go_to_next_phase(get(prop::kSpan));
        phase_advance();
    }
}

// The first entry whose threshold reaches the round's tasks wins, so thresholds must rise and
// INFINITY come last. With 10 -> 1, 20 -> 2 and INFINITY -> 3, 12 tasks allow 2 specials. If no
// entry fits, the limit stays as it was.
void AdvancedEmitter::change_drop_limit() {
    const Value limits = phase()["special"]["special_number_config"];
    if (!limits.is_table()) return;
    for (const Value& entry : limits.as_table().sequence()) {
        const Value threshold = entry["threshold"];
        if (threshold == kInfinity || threshold.to_number(0) >= n_round_tasks_) {
            n_special_limit_ = entry["max_number"].to_int(0);
            return;
        }
    }
}

void AdvancedEmitter::on_assign(Message& message) {
    on_assign_task(message);
    n_round_tasks_ += message.x_param.to_int(0);
    change_drop_limit();
}

// "game_start" and "bonus" only bar specials and leave phase and counts alone; any other type
// changes nothing.
void AdvancedEmitter::on_round_start(Message& message) {
    const std::string type = message.x_param.to_string();
    if (type == "player" || type == "item") {
        b_specials_allowed_ = true;
        n_round_tasks_ = n_round_specials_ = n_special_limit_ = 0;
        phase_advance();
        // Sets the limit for zero tasks at once, so specials may appear before the first task is
        // assigned.
        change_drop_limit();
    } else if (type == "game_start" || type == "bonus") {
        b_specials_allowed_ = false;
    }
}

void AdvancedEmitter::on_draw_color(Message& message) { message.x_result = c_color_pick_.get(); }

GameObject* AdvancedEmitter::make_piece() {
    const Value p = phase();
    const bool may = b_specials_allowed_ && n_round_specials_ < n_special_limit_;
    // Set anew for each piece, because the 0 written when the limit is reached would otherwise
    // last into the next round.
    c_kind_pick_.modify("special", may ? p["special"]["special_prob"].to_number(0) : 0);
    const Value kind = c_kind_pick_.get();
    if (kind == Value("normal")) {
        const Value color = c_color_pick_.get();
        if (color.is_nil()) return nullptr;
        GameObject* piece = level().factory().get("NormalSugar");
        piece->set(prop::kColor, color);
        return piece;
    }
    if (kind != Value("special")) return nullptr;
    const Value entry = c_special_pick_.get();
    if (entry.is_nil()) return nullptr;
    ++n_round_specials_;
    const std::string key = entry["type"].to_string();
    if (!ConfigRegistry::get_instance().is_registered(key)) {
        engine::log_detail("advanced emitter: class " + key + " is not registered; no piece made");
        return nullptr;
    }
    GameObject* piece = level().factory().get(key);
    Value properties;
    const Value tiles = level().configs().get_tiles(key);
    // A tile without an id counts as -1 and an entry without config_index as 0, so the two don't
    // match by accident. If several tiles share the id, the last one's properties are used.
    if (tiles.is_table())
        for (const Value& tile : tiles.as_table().sequence())
            if (tile["id"].to_number(-1) == entry["config_index"].to_number(0)) properties = tile["properties"];
    if (properties.is_table())
        properties.as_table().for_each([&](const Value& k, const Value& v) { piece->set(k.to_string(), v); });
    return piece;
}

const std::vector<ObjectHandle<GameObject>>& AdvancedEmitter::nozzles() {
    // The scene is asked once and the answer kept, even an empty one, so nozzles added later are
    // not seen while the flag stays set.
    if (!b_nozzles_found_) {
        b_nozzles_found_ = true;
        Value query = FilterExpression::query(FilterExpression::any_tag({"advanced_emitter_nozzle"}), Value());
        query.set("no_pos_limitation", true);
        const Value found = SceneMail::send(game_scene(), msg::kQueryFilter, query);
        if (found.is_table())
            for (const Value& v : found.as_table().sequence()) t_nozzles_.emplace_back(v.as<GameObject>());
    }
    return t_nozzles_;
}

void AdvancedEmitter::emit() {
    if (!phase().is_table()) return;
    GameObject* piece = make_piece();
    if (!piece) return;
    const auto& mouths = nozzles();
    if (mouths.empty()) return;
    // rand counts from 1 here, hence the -1 for the vector index: with 3 nozzles it draws 1 to 3
    // and uses 0 to 2.
    const auto pick = globals().RandomGenerator->rand(1, static_cast<int64_t>(mouths.size()));
    SceneMail::send(mouths[static_cast<std::size_t>(pick - 1)].get(), msg::kLaunch, piece, Message::N_DIRECT, this);
}
