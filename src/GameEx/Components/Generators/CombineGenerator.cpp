/*
 * Chooses pieces from a candidate list at random and puts a lit special in the place of each
 * chosen one when its "generate" message arrives. The choice is made in the hook that runs after
 * "candidate_list" is set, and the chosen set is kept until the next list replaces it. The number
 * is read at that moment, so it must be set before the list; the kind and the enable switch are
 * read at each "generate" and may be set later.
 */
#include "GameEx/Components/Generators/CombineGenerator.h"

#include "GameEx/Components/Generators/GeneratorMessages.h"
#include "GameEx/Components/Generators/GeneratorProperties.h"
#include "GameEx/Components/Generators/SpecialMaker.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Foundations/ObjectProperties.h"
#include "GameEx/Foundations/PropertyParam.h"
#include "GameEx/Foundations/RandomDrawArray.h"
#include "core/ProcessRandom.h"

// Built once and shared by all instances; it extends the table of GameObject, so the inherited
// hooks stay in force.
const HookTable& CombineGenerator::hook_table() {
    static const HookTable table(
        GameObject::hook_table(),
        {{"after_set_candidate_list", handler_of<&CombineGenerator::after_set_candidate_list>()}});
    return table;
}

CombineGenerator::CombineGenerator() : c_random_(RandomGenerator::create()) {
    use_hooks(hook_table());
    // Its own generator, seeded from the general one: the level's draws stay where they were,
    // and a replay that seeds the general generator repeats these too.
    c_random_->seed(ProcessRandom::generator().next_u32());
    register_listeners_with_config({{msg::kGenerate, {handler_of<&CombineGenerator::on_generate>(), nullptr}}});
    register_properties_with_config({{prop::kGenerateType, "bomb"},
                                     {prop::kGenerateNumber, 2},
                                     {prop::kCandidateList, engine::Value::table()},
                                     {prop::kEnable, false}});
}

const char* CombineGenerator::class_of(const std::string& word) {
    if (word == "bomb") return "BombSugar";
    if (word == "ten") return "CrossSugar";
    if (word == "line") return "LineSugar";
    return "";
}

void CombineGenerator::after_set_candidate_list(Message& message) {
    const engine::Value list = message.property()->x_new_value;
    // The old choice is dropped first, so a value that is not a table leaves nothing chosen.
    t_chosen_ = engine::Value::table();
    const int n = list.is_table() ? static_cast<int>(list.len()) : 0;
    RandomDrawArray bag(c_random_);
    bag.set_target(n);
    const int wanted = get(prop::kGenerateNumber).to_int(2);
    for (int i = 0; i < wanted; ++i) {
        const auto index = bag.draw_next();
        // An empty draw ends the loop early and leaves fewer pieces chosen than wanted.
        if (!index) break;
        t_chosen_.set(list[*index], true);
    }
}

// Each test returns without effect: switched off, not a chosen piece, or a kind word with no
// class. The new special takes the piece's position, and it is ignited only if one was really
// made.
void CombineGenerator::on_generate(Message& message) {
    if (!get(prop::kEnable).truthy()) return;
    auto* piece = message.x_param.as<GameObject>();
    if (!piece || !t_chosen_.as_table().has(message.x_param)) return;
    const std::string key = class_of(get(prop::kGenerateType).to_string());
    if (key.empty()) return;
    GameObject* made = SpecialMaker::make(key, piece->position(), *this);
    if (!made) return;
    SceneMail::send(made, msg::kIgnite, engine::Value(), Message::N_DIRECT, this);
}
