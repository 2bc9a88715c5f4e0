/*
 * Handles lists of two special pieces in two phases. While the link is held, the pair is sorted by
 * rank and sent out without touching the board; when it is assigned, the pieces may trade places,
 * the lower-ranked one is removed and the other receives its kind. Both phases use rank_of() with
 * the same strict comparison, so preview and result agree on which piece survives.
 */
#include "GameEx/Components/Removers/SpecialLinkRemover.h"

#include "GameEx/Components/Removers/RemoverMessages.h"
#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Foundations/LevelEvents.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "GameEx/Foundations/ObjectProperties.h"
#include "GameEx/Foundations/Utils/GlobalHelpers.h"

SpecialLinkRemover::SpecialLinkRemover() {
    register_listeners_with_config(
        {{msg::kSelectContinue, {handler_of<&SpecialLinkRemover::on_select_continue>(), nullptr}},
         {msg::kAssignRemoveTask, {handler_of<&SpecialLinkRemover::on_assign>(), nullptr}}});
}

int SpecialLinkRemover::rank_of(const engine::Value& color) {
    const std::string word = color.to_string();
    if (word == "bomb") return 1;
    if (word == "line") return 2;
    if (word == "ten") return 3;
    if (word == "lightning") return 4;
    return 0;
}

engine::Value SpecialLinkRemover::sort_task_append_position(GameObject* first, GameObject* second) {
    // Strictly lower, so equal ranks keep the link order. A lightning linked first and a bomb
    // second give bomb, lightning, while "c_position_getter" still names the bomb, where the link
    // ended.
    const bool swap = rank_of(second->get(prop::kColor)) < rank_of(first->get(prop::kColor));
    engine::Value pair = swap ? engine::Value::list({second, first}) : engine::Value::list({first, second});
    pair.set("type", "special_link_sort");
    pair.set("c_position_getter", second);
    return pair;
}

void SpecialLinkRemover::on_select_continue(Message& message) {
    const engine::Value list = message.x_param;
    // Entries count from 1; a list of another type or with a single piece is not this remover's.
    if (list["type"] != engine::Value("special_link") || list.len() < 2) return;
    auto* a = list[1].as<GameObject>();
    auto* b = list[2].as<GameObject>();
    if (!a || !b) return;
    const engine::Value pair = sort_task_append_position(a, b);
    for (const engine::Value& v : pair.as_table().sequence())
        SceneMail::send(v.as<GameObject>(), msg::kSpecialLinkTriggered, pair, Message::N_TUNNEL, this);
    // The direct owner is the router that holds this remover; the link tool is one level further
    // up.
    if (owner()) SceneMail::send(owner()->owner(), msg::kSpecialLinkTriggered, pair, Message::N_TUNNEL, this);
}

void SpecialLinkRemover::on_assign(Message& message) {
    const engine::Value list = message.x_param;
    // Owning references, so that the removed piece stays valid until the end of the call.
    engine::Ptr<GameObject> a(list[1].as<GameObject>());
    engine::Ptr<GameObject> b(list[2].as<GameObject>());
    if (!a || !b) return;
    TRIGGER_EVENT(evt::kRemoveStart);
    SceneMail::send(game_scene(), msg::kSpecialLinkStart, "", Message::N_TUNNEL, this);
    // With a lightning linked first at P and a bomb second at Q, the bomb moves to P and the
    // lightning to Q. After the swap a is the bomb, which leaves, and b is the lightning, which
    // goes off at Q. The list is put in the same order.
    if (rank_of(b->get(prop::kColor)) < rank_of(a->get(prop::kColor))) {
        const engine::Vec2 pa = a->position();
        a->set_position(b->position());
        b->set_position(pa);
        std::swap(a, b);
        list.set(1, a.get());
        list.set(2, b.get());
    }
    // Read before the removal below, because the surviving piece needs it afterwards.
    const engine::Value kind = a->get(prop::kColor);
    SceneMail::send(game_scene(), msg::kRemoveSugar, a.get(), Message::N_DIRECT, this);
    SceneMail::send(b.get(), msg::kCombine, kind, Message::N_DIRECT, this);
    SceneMail::event(evt::kLinkCombine);
}
