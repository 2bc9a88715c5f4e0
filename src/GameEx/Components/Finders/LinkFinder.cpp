/*
 * Answers which pieces around a given one could carry its link on. The request is turned into a
 * circular shape query with a tag filter and a property filter, and the pieces that come back are
 * gathered as the keys of a table. No state is kept between requests apart from the circle, which
 * is made with the finder and dropped on destroy.
 */
#include "GameEx/Components/Finders/LinkFinder.h"

#include "GameEx/Components/Colliders/PhysicsValues.h"
#include "GameEx/Components/Filters/FilterExpression.h"
#include "GameEx/Components/Filters/PieceTraits.h"
#include "GameEx/Components/Finders/FinderMessages.h"
#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "GameEx/Foundations/ObjectProperties.h"

using FE = FilterExpression;

LinkFinder::LinkFinder() : c_circle_(QueryShape::circle()) {
    register_listeners_with_config({{msg::kFindLink, {handler_of<&LinkFinder::on_find_link>(), nullptr}},
                                    {msg::kDestroy, {handler_of<&LinkFinder::on_destroy>(), nullptr}}});
    register_properties_with_config({{prop::kSelectRange, 40}});
}

engine::Value LinkFinder::search_link(GameObject& piece) {
    // The circle covers the piece's own radius plus the range: radius 20 and range 40 give 60. The
    // same reach goes into both scales to keep it round.
    const double reach = piece.get(prop::kRadius).to_number(0) + get(prop::kSelectRange).to_number(40);
    engine::Value query = FE::query(PieceTraits::any_tag(PieceTraits::tags_with_all(PieceTraits::StartsLink | PieceTraits::JoinsLink)),
                                    FE::all({FE::item("state", "=", "normal"), FE::item("color", "=", piece.get(prop::kColor))}));
    query.set("c_shape", c_circle_);
    query.set("t_p", PhysicsValues::from_point(piece.position()));
    query.set("n_rotation", 0);
    query.set("n_scale_x", reach);
    query.set("n_scale_y", reach);
    const engine::Value found = SceneMail::send(game_scene(), msg::kQueryShape, query);
    // A failed query leaves this set empty. Each returned object's state is read once more, so a
    // piece no longer "normal" stays out.
    engine::Value set = engine::Value::table();
    if (found.is_table())
        for (const engine::Value& v : found.as_table().sequence())
            if (auto* p = v.as<GameObject>(); p && p->get(prop::kState) == engine::Value("normal")) set.set(v, true);
    return set;
}

// The result is a table either way; a parameter that is no game object gives an empty one.
void LinkFinder::on_find_link(Message& message) {
    auto* piece = message.x_param.as<GameObject>();
    message.x_result = piece ? search_link(*piece) : engine::Value::table();
}

void LinkFinder::on_destroy(Message&) { c_circle_ = nullptr; }
