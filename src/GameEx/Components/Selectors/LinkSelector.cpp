/*
 * Each touch becomes a scene query whose pieces run through apply_result(), which adds a piece at
 * the end of the link, drops the last one or ignores it. The link's kind and its filter change
 * together as the link grows or shrinks, so the filter in force decides what the next piece may
 * be. A finger lift ends in finish() or cancel(); both install a fresh link before telling the
 * owner. While a touch is running, a timer also cancels the link if neighbours move apart.
 */
#include "GameEx/Components/Selectors/LinkSelector.h"

#include <cmath>

#include "GameEx/Components/Colliders/PhysicsValues.h"
#include "GameEx/Components/Filters/FilterExpression.h"
#include "GameEx/Components/Filters/PieceTraits.h"
#include "GameEx/Components/Indicators/IndicatorMessages.h"
#include "GameEx/Components/InputHandlers/InputMessages.h"
#include "GameEx/Components/Removers/RemoverMessages.h"
#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Selectors/SelectorProperties.h"
#include "GameEx/Components/Skills/SkillMessages.h"
#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Components/Sugars/SugarProperties.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "GameEx/Foundations/ObjectProperties.h"
#include "engine/scene/Director.h"

using engine::Value;
using engine::Vec2;
using FE = FilterExpression;

namespace {
constexpr const char* kLinkedCheck = "linked_check";
constexpr double kDegrees = 180.0 / 3.14159265358979323846;
engine::Scheduler& scheduler() { return engine::Director::instance().scheduler(); }
double radius_of(GameObject& piece) { return piece.get(prop::kRadius).to_number(0); }
}  // namespace

LinkSelector::LinkSelector() : c_circle_(QueryShape::circle()), c_box_(QueryShape::box()) {
    add_component(level().factory().get("TouchComponent"), "touch_handler");
    register_listeners_with_config({{msg::kTouchDown, {handler_of<&LinkSelector::on_touch_down>(), nullptr}},
                                    {msg::kTouchMove, {handler_of<&LinkSelector::on_touch_move>(), nullptr}},
                                    {msg::kTouchUp, {handler_of<&LinkSelector::on_touch_up>(), nullptr}},
                                    {msg::kTouchCancel, {handler_of<&LinkSelector::on_touch_cancel>(), nullptr}},
                                    {msg::kDestroy, {handler_of<&LinkSelector::on_destroy>(), nullptr}}});
    register_properties_with_config({{prop::kSelectRange, 40},
                                     {prop::kCancelThreshold, 800},
                                     {prop::kEnable, true},
                                     {prop::kMode, "arbitary"},
                                     {prop::kSequence, Value::table()}});
    new_link();
}

// The scheduled callback captures a raw this, so it must not outlive the object.
LinkSelector::~LinkSelector() { scheduler().unschedule_all_for(this); }

int LinkSelector::size() const { return static_cast<int>(t_link_.len()); }
// Indexes count from 1, so at(size()) is the last piece and needs a link that is not empty.
GameObject* LinkSelector::at(int index) const { return t_link_[index].as<GameObject>(); }

void LinkSelector::tell_owner(const Name& name, const Value& list) {
    SceneMail::send(owner(), name, list, Message::N_TUNNEL, this);
}

void LinkSelector::new_link() {
    t_link_ = Value::table();
    s_kind_ = "empty";
    build_begin_filter();
}

// ---- touches ----

void LinkSelector::on_touch_down(Message& message) {
    const Vec2 p = PhysicsValues::to_point(message.x_param);
    apply_result(SceneMail::send(game_scene(), msg::kQueryPoint, Value::record({{"t_p", PhysicsValues::from_point(p)}})));
    t_stroke_start_ = t_current_ = p;
    start_linked_check();
}

void LinkSelector::on_touch_move(Message& message) {
    const Vec2 p = PhysicsValues::to_point(message.x_param);
    t_current_ = p;
    const Vec2 s = t_stroke_start_;
    const Vec2 d = p - s;
    const double length = d.length();
    // The stroke start stays put on such tiny moves, so they add up until they span one unit. This
    // also keeps the length that sort_result() divides by from being zero.
    if (length < 1) return;
    // The box covers the path since the last handled move, so a fast finger does not skip pieces
    // between two events. From (0, 0) to (30, 30) it is centred on (15, 15), about 42.4 long and
    // turned by -45 degrees.
    Value query = Value::record({{"c_shape", c_box_},
                                 {"t_p", PhysicsValues::from_point({(s.x + p.x) / 2, (s.y + p.y) / 2})},
                                 {"t_p1", PhysicsValues::from_point(s)},
                                 {"t_p2", PhysicsValues::from_point(p)},
                                 {"n_rotation", -std::atan2(d.y, d.x) * kDegrees},
                                 {"n_scale_x", length},
                                 {"n_scale_y", kStrokeWidth}});
    Value found = SceneMail::send(game_scene(), msg::kQueryShape, query);
    if (found.is_table()) apply_result(sort_result(found, s, p));
    // Measured after the stroke's pieces were applied, so the distance counts from the newest last
    // piece.
    if (size() > 0 && (p - at(size())->position()).length() > get(prop::kCancelThreshold).to_number(800)) cancel();
    t_stroke_start_ = p;
}

void LinkSelector::on_touch_up(Message&) {
    // Outside "fixed" mode every lift finishes, even with no piece linked; the owner then gets an
    // empty list of type "empty".
    if (check_sequence_finish())
        finish();
    else
        cancel();
}

void LinkSelector::on_touch_cancel(Message&) { cancel(); }

void LinkSelector::on_destroy(Message&) {
    // The pieces are released here directly, without cancel(), so neither the owner nor the scene
    // is told of a cancelled link.
    for (int i = 1; i <= size(); ++i) SceneMail::send(at(i), msg::kUnselect);
    t_link_ = Value::table();
    stop_linked_check();
    c_circle_ = nullptr;
    c_box_ = nullptr;
}

// ---- the link ----

Value LinkSelector::sort_result(const Value& pieces, const Vec2& s, const Vec2& p) const {
    // Orders the pieces by how far along the stroke their centres lie, because the link must grow
    // in the order the finger met them. For a stroke from (0, 0) to (10, 0), a piece at x = 3
    // comes before one at x = 8, whatever their y. Entries that are not game objects are dropped,
    // and s and p must differ.
    const double length = (p - s).length();
    const Vec2 dir((p.x - s.x) / length, (p.y - s.y) / length);
    std::vector<std::pair<double, Value>> rest;
    for (const Value& v : pieces.as_table().sequence()) {
        auto* piece = v.as<GameObject>();
        if (!piece) continue;
        const Vec2 r = piece->position() - s;
        rest.emplace_back(r.x * dir.x + r.y * dir.y, v);
    }
    Value sorted = Value::table();
    while (!rest.empty()) {
        std::size_t best = 0;
        for (std::size_t i = 1; i < rest.size(); ++i)
            if (rest[i].first < rest[best].first) best = i;
        sorted.push(rest[best].second);
        rest.erase(rest.begin() + static_cast<long>(best));
    }
    return sorted;
}

bool LinkSelector::passes_filter(GameObject& piece) {
    return piece.property_filter(t_filter_["t_property_filter"]) && piece.category_filter(t_filter_["t_category_filter"]);
}

void LinkSelector::apply_result(const Value& pieces) {
    if (!pieces.is_table()) return;
    const int before = size();
    for (const Value& v : pieces.as_table().sequence()) {
        auto* piece = v.as<GameObject>();
        if (piece && passes_filter(*piece)) {
            // The state picks the action: a selected piece can only mean a step back, while a
            // normal one must also be in reach and fit the sequence.
            const Value state = piece->get(prop::kState);
            if (state == Value("select"))
                remove_top(piece);
            else if (state == Value("normal") && in_select_range(piece) && check_sequence(piece))
                apply_rear(piece);
        }
        // Runs inside the loop so that the next piece of the same stroke meets the new filter. If
        // a stroke crosses a red and then a blue normal piece, red fixes the colour and blue is
        // refused.
        change_filter();
    }
    if (size() != before) {
        t_link_.set("type", s_kind_);
        tell_owner(msg::kSelectContinue, t_link_);
    }
}

void LinkSelector::remove_top(GameObject* piece) {
    const int n = size();
    // Only the second-last piece triggers a removal. In the link A, B, C, touching B drops C,
    // while touching A or C changes nothing. A link of one piece never shrinks, so its first piece
    // stays until new_link().
    if (n < 2 || at(n - 1) != piece) return;
    // Holds the piece while it leaves the list, so that it can still be sent the unselect message.
    engine::Ptr<GameObject> last(at(n));
    t_link_.set(n, Value());
    SceneMail::send(last.get(), msg::kUnselect);
}

void LinkSelector::apply_rear(GameObject* piece) {
    SceneMail::send(piece, msg::kSelect);
    t_link_.push(Value(piece));
    // The size is read after the push and includes the new piece: the third piece sends 3.
    SceneMail::send(game_scene(), msg::kLinkSelected, size(), Message::N_TUNNEL, this);
}

void LinkSelector::change_filter() {
    const int n = size();
    // The first piece settles the kind. A normal link then keeps its colour until new_link(),
    // while a special one moves between "special" with one piece and "special_link" with two.
    if (s_kind_ == "empty" && n == 1) {
        GameObject* first = at(1);
        if (!first->get_category().has("special")) {
            const Value color = first->get(prop::kColor);
            build_normal_filter(color);
            SceneMail::send(game_scene(), msg::kColorDefined, color, Message::N_TUNNEL, this);
        } else {
            build_special_filter();
        }
    } else if (s_kind_ == "special" && n == 2) {
        build_special_link_filter();
    } else if (s_kind_ == "special_link" && n == 1) {
        build_special_filter();
    }
}

void LinkSelector::build_begin_filter() {
    s_kind_ = "empty";
    t_filter_ = FE::query(PieceTraits::any_tag(PieceTraits::StartsLink),
                          FE::all({FE::item("state", "=", "normal")}));
}

void LinkSelector::build_normal_filter(const Value& color) {
    s_kind_ = "normal";
    // Selected pieces must pass as well, or moving back onto the second-last one would never reach
    // remove_top(). Hence the filter rules out two states instead of demanding "normal".
    t_filter_ = FE::query(PieceTraits::any_tag(PieceTraits::JoinsLink),
                          FE::all({FE::item("state", "~=", "remove"), FE::item("state", "~=", "ignite"),
                                   FE::item("color", "=", color)}));
}

void LinkSelector::build_special_filter() {
    s_kind_ = "special";
    t_filter_ = FE::query(FE::all({FE::item("special", "=", true)}), FE::all({FE::item("state", "=", "normal")}));
}

void LinkSelector::build_special_link_filter() {
    s_kind_ = "special_link";
    // With two specials linked only selected pieces pass, so a third cannot join but a step back
    // still works.
    t_filter_ = FE::query(FE::all({FE::item("special", "=", true)}), FE::all({FE::item("state", "=", "select")}));
}

bool LinkSelector::in_select_range(GameObject* piece) {
    if (size() == 0) return true;
    // The circle sits on the last piece and has to touch the candidate. For round pieces of radius
    // 30 and a range of 40 the reach is 70, so centres may be up to 100 apart, the same limit
    // check_linked() applies.
    const double reach = radius_of(*piece) + get(prop::kSelectRange).to_number(40);
    Value found = SceneMail::send(game_scene(), msg::kQueryShape,
                                      Value::record({{"c_shape", c_circle_},
                                                     {"t_p", PhysicsValues::from_point(at(size())->position())},
                                                     {"n_rotation", 0},
                                                     {"n_scale_x", reach},
                                                     {"n_scale_y", reach}}));
    if (!found.is_table()) return false;
    for (const Value& v : found.as_table().sequence())
        if (v.as<GameObject>() == piece) return true;
    return false;
}

bool LinkSelector::check_sequence(GameObject* piece) {
    if (get(prop::kMode) != Value("fixed")) return true;
    // The candidate is compared with the next open place: with two pieces linked, its id must
    // equal entry 3.
    return piece->get(prop::kId) == get(prop::kSequence)[size() + 1];
}

bool LinkSelector::check_sequence_finish() {
    if (get(prop::kMode) != Value("fixed")) return true;
    // Comparing lengths is enough, since check_sequence() tested each piece's id as it joined.
    return size() == get(prop::kSequence).len();
}

void LinkSelector::finish() {
    // The handlers called below may release this selector; the extra reference keeps it alive
    // until the last line has run.
    engine::Ptr<GameObject> keep(this);
    Value finished = t_link_;
    // The kind has to be stored before new_link() resets it to "empty".
    finished.set("type", s_kind_);
    // Comes before the owner is told, so a handler that looks at the selector finds an empty link
    // and the finished list is no longer the live one. Unlike cancel(), this leaves the pieces
    // selected.
    new_link();
    tell_owner(msg::kSelectFinish, finished);
    SceneMail::send(game_scene(), msg::kColorUndefined, "", Message::N_TUNNEL, this);
    stop_linked_check();
}

void LinkSelector::cancel() {
    engine::Ptr<GameObject> keep(this);
    Value old = t_link_;
    // Must run before new_link(), which empties the list that size() and at() read.
    for (int i = 1; i <= size(); ++i) SceneMail::send(at(i), msg::kUnselect);
    new_link();
    tell_owner(msg::kSelectCancel, old);
    SceneMail::send(game_scene(), msg::kColorUndefined, "", Message::N_TUNNEL, this);
    SceneMail::send(this, msg::kStopTouch, "", Message::N_TUNNEL, this);
    stop_linked_check();
}

void LinkSelector::start_linked_check() {
    // A second touch down replaces the running timer instead of adding another.
    stop_linked_check();
    b_checking_ = true;
    scheduler().schedule(this, kLinkedCheck, [this](double) { check_linked(); }, kLinkedCheckInterval);
}

void LinkSelector::stop_linked_check() {
    if (!b_checking_) return;
    b_checking_ = false;
    scheduler().unschedule(this, kLinkedCheck);
}

void LinkSelector::check_linked() {
    const double range = get(prop::kSelectRange).to_number(40);
    for (int i = 1; i < size(); ++i) {
        GameObject* a = at(i);
        GameObject* b = at(i + 1);
        // The gap is the centre distance less twice the first piece's radius, which treats both as
        // equal in size. With radius 30 and range 40, a distance of 101 leaves 41 and cancels.
        if ((a->position() - b->position()).length() - 2 * radius_of(*a) > range) {
            cancel();
            // cancel() has replaced the list, so the loop must not go on.
            return;
        }
    }
}
