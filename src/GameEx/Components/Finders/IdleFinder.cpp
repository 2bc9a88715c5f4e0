/*
 * Searches the board for a move when asked and later checks whether a given hint still holds. A
 * search prefers a special piece; failing that, it floods outward from each candidate through
 * same-coloured neighbours until a group of three is found. Filters, filter answers and radii are
 * kept in a Search that lives for one search, while the failure count lasts between searches until
 * a hint is found or the counter is reset. During a flood the scene is told which colour is being
 * tried, and it is told to drop that colour before the search returns.
 */
#include "GameEx/Components/Finders/IdleFinder.h"

#include <algorithm>
#include <vector>

#include "GameEx/Components/Colliders/PhysicsValues.h"
#include "GameEx/Components/Filters/CategoryFilter.h"
#include "GameEx/Components/Filters/FilterExpression.h"
#include "GameEx/Components/Filters/PieceTraits.h"
#include "GameEx/Components/Filters/PropertyFilter.h"
#include "GameEx/Components/Finders/FinderMessages.h"
#include "GameEx/Components/Finders/FinderProperties.h"
#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "GameEx/Foundations/ObjectProperties.h"

using engine::Value;
using FE = FilterExpression;

namespace {
Value candidate_tags() { return PieceTraits::any_tag(PieceTraits::JoinsLink); }

const Value kPlace("t_p"), kScaleX("n_scale_x"), kScaleY("n_scale_y");
}  // namespace

IdleFinder::IdleFinder() : c_circle_(QueryShape::circle()) {
    register_listeners_with_config({{msg::kFindLink, {handler_of<&IdleFinder::on_find_link>(), nullptr}},
                                    {msg::kResetCounter, {handler_of<&IdleFinder::on_reset_counter>(), nullptr}},
                                    {msg::kCheckAvailable, {handler_of<&IdleFinder::on_check_available>(), nullptr}},
                                    {msg::kDestroy, {handler_of<&IdleFinder::on_destroy>(), nullptr}}});
    register_properties_with_config({{prop::kSelectRange, 40}, {prop::kGameOverThreshold, 3}});
}

// The failure is counted before searching and taken back if a hint turns up. A special in state
// "normal" wins over any link, and the first one returned becomes a hint of one piece.
void IdleFinder::on_find_link(Message& message) {
    ++n_failures_;
    const Value specials = SceneMail::send(game_scene(), 
        msg::kQueryFilter, FE::query(FE::any_tag({"special"}), FE::all({FE::item("state", "=", "normal")})));
    Value answer;
    if (specials.is_table() && specials.len() > 0) {
        answer = Value::table();
        answer.set(specials[1], true);
    } else {
        answer = normal_search();
    }
    // With the threshold at 3, three failed searches in a row answer "no_available_link" and the
    // fourth, where the count is 4, answers "game_over". A "game_over" that comes from
    // normal_search passes through unchanged.
    if (answer.is_table())
        n_failures_ = 0;
    else if (answer == Value("no_available_link") && n_failures_ > get(prop::kGameOverThreshold).to_number(3))
        answer = "game_over";
    message.x_result = answer;
}

Value IdleFinder::normal_search() {
    const Value found =
        SceneMail::send(game_scene(), msg::kQueryFilter, FE::query(candidate_tags(), FE::all({FE::item("state", "=", "normal")})));
    const std::vector<Value> candidates = found.is_table() ? found.as_table().sequence() : std::vector<Value>{};
    // A link needs three pieces, so fewer candidates end the search before any colour is
    // announced.
    if (candidates.size() < 3) return "game_over";
    // The scene's query keeps to the visible board; each colour's filter is asked here, once a piece.
    Search search{FilterProgram(candidate_tags()), get(prop::kSelectRange).to_number(40), Value::table(), {}, {}};
    search.query.set("c_shape", c_circle_);
    search.query.set("n_rotation", 0);
    // Pieces already found in a group too small are not starting points again.
    Value searched = Value::table();
    for (const Value& v : candidates) {
        if (searched.as_table().has(v)) continue;
        auto* piece = v.as<GameObject>();
        // No link begins on a colourful piece: a group of them alone is no move, while one beside
        // a piece of a colour is found from that piece.
        if (!PieceTraits::has(*piece, PieceTraits::StartsLink)) continue;
        const Value color = piece->get(prop::kColor);
        Search::Colour& colour = search.colour(color);
        // Must come before the flood: a colourful piece takes the announced colour, and the colour
        // filter then reads it from the piece. Both ways out of the search after this point send
        // kColorUndefined.
        SceneMail::send(game_scene(), msg::kColorDefined, color, Message::N_TUNNEL, this);
        Value group = Value::table();
        flood(piece, search, colour, group);
        if (group.as_table().size() > 2) {
            SceneMail::send(game_scene(), msg::kColorUndefined, "", Message::N_TUNNEL, this);
            return group;
        }
        // A group of one or two is marked whole, so its members do not each repeat the same flood.
        for (const Value& member : group.as_table().keys()) searched.set(member, true);
    }
    SceneMail::send(game_scene(), msg::kColorUndefined, "", Message::N_TUNNEL, this);
    return "no_available_link";
}

// Finds the colour's entry or adds one. Entries are held by pointer, so a returned reference stays
// good when the vector grows.
IdleFinder::Search::Colour& IdleFinder::Search::colour(const Value& color) {
    for (const auto& c : colours)
        if (c->color == color) return *c;
    colours.push_back(std::make_unique<Colour>(
        Colour{color, FilterProgram(FE::all({FE::item("state", "=", "normal"), FE::item("color", "=", color)})), {}}));
    return *colours.back();
}

// Both filters run at the first meeting of this piece with this colour, and later meetings read
// the stored answer. The store is kept per colour because a colourful piece can fail for one
// colour and pass for the next.
bool IdleFinder::Search::passes(Colour& colour, GameObject& piece) {
    const auto [at, fresh] = colour.passed.try_emplace(&piece, false);
    if (fresh) at->second = category.run(CategoryFilter(piece.get_category())) && colour.property.run(PropertyFilter(piece));
    return at->second;
}

double IdleFinder::Search::radius(GameObject& piece) {
    const auto [at, fresh] = radii.try_emplace(&piece, 0.0);
    if (fresh) at->second = piece.get(prop::kRadius).to_number(0);
    return at->second;
}

// Adds to `group` every piece reachable from `piece`, depth first. The group doubles as the
// visited set, which is what ends the recursion, so a piece is added before the flood goes on from
// it. The starting piece is not added up front; it joins when a shape query returns it.
void IdleFinder::flood(GameObject* piece, Search& search, Search::Colour& colour, const Value& group) {
    const double radius = search.radius(*piece);
    const double reach = radius + search.range;
    // The query table is shared by all levels of the recursion, so place and scales are written
    // anew right before sending. Deeper calls overwrite them, which does no harm because this
    // level reads only its own `found` afterwards.
    search.query.set(kPlace, PhysicsValues::from_point(piece->position()));
    search.query.set(kScaleX, reach);
    search.query.set(kScaleY, reach);
    const Value found = SceneMail::send(game_scene(), msg::kQueryShape, search.query);
    if (!found.is_table()) return;
    for (const Value& v : found.as_table().sequence()) {
        auto* near = v.as<GameObject>();
        if (!near || !search.passes(colour, *near) || group.as_table().has(v)) continue;
        // The link drops a pair farther apart than the earlier piece's radius twice plus its
        // range: of two sizes, only the smaller radius joins them in either order.
        const double smaller = std::min(radius, search.radius(*near));
        // With radii 20 and 30 and a range of 40, the centres may be at most 2 * 20 + 40 = 80
        // apart, whichever piece the flood comes from.
        if ((piece->position() - near->position()).length() - 2 * smaller > search.range) continue;
        group.set(v, true);
        flood(near, search, colour, group);
    }
}

// Keys of the hint that are not game objects are passed over. A value that is not a table, such as
// "game_over", is no hint and gives false.
bool IdleFinder::check_available(const Value& hint) {
    if (!hint.is_table()) return false;
    std::vector<GameObject*> pieces;
    for (const Value& k : hint.as_table().keys())
        if (auto* p = k.as<GameObject>()) pieces.push_back(p);
    // A hint of one special has no pair to measure and holds as it is.
    if (pieces.size() < 2) return true;
    const double range = get(prop::kSelectRange).to_number(40);
    // Read once a piece: this check runs ten times a second on every pair of the hint.
    std::vector<double> radius;
    for (GameObject* p : pieces) radius.push_back(p->get(prop::kRadius).to_number(0));
    auto linked = [&](std::size_t a, std::size_t b) {
        return (pieces[a]->position() - pieces[b]->position()).length() - 2 * radius[a] <= range;
    };
    // Connected under the link's reach: a walk from the first piece meets every other.
    std::vector<bool> reached(pieces.size(), false);
    // A piece is marked when it is pushed, not when it is popped, so none enters the stack twice.
    std::vector<std::size_t> stack{0};
    reached[0] = true;
    while (!stack.empty()) {
        const std::size_t i = stack.back();
        stack.pop_back();
        for (std::size_t j = 0; j < pieces.size(); ++j)
            if (!reached[j] && linked(i, j)) {
                reached[j] = true;
                stack.push_back(j);
            }
    }
    for (bool r : reached)
        if (!r) return false;
    return true;
}

void IdleFinder::on_reset_counter(Message&) { n_failures_ = 0; }

void IdleFinder::on_check_available(Message& message) { message.x_result = check_available(message.x_param); }

void IdleFinder::on_destroy(Message&) { c_circle_ = nullptr; }
