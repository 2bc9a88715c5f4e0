/*
 * Turns the end of a removal into points and a removal's goal pieces into boss damage. Each
 * handler measures the list the message brings, puts its length through a formula whose factors
 * are read from this object's properties, and tunnels the result through the scene. Points go
 * through award; damage is first written onto the pieces and then announced as one total. No
 * running score or damage is kept here, so the handlers depend on each other only through the
 * properties.
 */
#include "GameEx/Components/Scene/ScoreHandler.h"

#include <cmath>

#include "GameEx/Components/Colliders/PhysicsValues.h"
#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/Scene/SceneProperties.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/MessagePool.h"

using engine::Value;

namespace {

// A value that is no table counts as an empty list, so the handlers see 0 pieces.
int list_size(const Value& list) { return list.is_table() ? static_cast<int>(list.as_table().sequence().size()) : 0; }

// The board position of the list's last piece.
Value last_position(const Value& list) {
    // List places start at 1, so n itself is the index of the last piece.
    const int n = list_size(list);
    if (n == 0) return Value();
    auto* piece = list[n].as<GameObject>();
    return piece ? PhysicsValues::from_point(piece->position()) : Value();
}

}  // namespace

ScoreHandler::ScoreHandler() {
    register_listeners_with_config({
        {msg::kLinkRemoveFinish, {handler_of<&ScoreHandler::on_link_remove_finish>(), nullptr}},
        {msg::kSpecialRemoveFinish, {handler_of<&ScoreHandler::on_special_remove_finish>(), nullptr}},
        {msg::kSkillRemoveFinish, {handler_of<&ScoreHandler::on_skill_remove_finish>(), nullptr}},
        {msg::kBonusReplace, {handler_of<&ScoreHandler::on_bonus_replace>(), nullptr}},
        {msg::kTargetFinale, {handler_of<&ScoreHandler::on_target_finale>(), nullptr}},
        {msg::kSpecialTargetFinale, {handler_of<&ScoreHandler::on_special_target_finale>(), nullptr}},
    });
    register_properties_with_config({
        {prop::kNormalScoreA, 10},
        {prop::kNormalScoreB, 2},
        {prop::kNormalScoreC, 28},
        {prop::kSpecialScoreA, 25},
        {prop::kSpecialScoreB, 1.8},
        {prop::kSpecialScoreC, 54},
        {prop::kBonusScoreA, 2000},
        {prop::kPlayerScoreBonus, 0.01},
        {prop::kPlayerDamageBonus, 300},
        {prop::kNormalDamageB, 3},
        {prop::kNormalDamageC, 5},
    });
}

int ScoreHandler::removal_score(double a, double b, double c, double bonus, int n) {
    // With the link factors 10, 2, 28 and bonus 0.01, three pieces give 10 * 9 * (1 + 3 / 28) *
    // 1.01 = 100.6, floored to 100. The parameter c is a double, which keeps n / c from being a
    // whole-number division; it must not be 0.
    return static_cast<int>(std::floor(a * std::pow(n, b) * (1 + n / c) * (1 + bonus)));
}

// The share rides on the piece's user record, which nothing else of a piece uses.
void ScoreHandler::set_damage_share(GameObject& piece, int damage) {
    // The record is taken by reference, so a table made here stays on the piece.
    Value& record = piece.user_value();
    if (!record.is_table()) record = Value::table();
    record.set("apd_n_damage", damage);
}

int ScoreHandler::damage_share(GameObject& piece) { return piece.user_value()["apd_n_damage"].to_int(0); }

double ScoreHandler::number(const char* property) { return get(property).to_number(0); }

int ScoreHandler::link_score(int n) {
    return removal_score(number("normal_score_a"), number("normal_score_b"), number("normal_score_c"),
                         number("player_score_bonus"), n);
}

void ScoreHandler::award(int points, const Value& position) {
    // An empty list reckons to 0 points and stops here, so neither the score nor the animation
    // message goes out.
    if (points <= 0) return;
    SceneMail::send(game_scene(), msg::kAddScore, Value(points), Message::N_TUNNEL, this);
    SceneMail::send(game_scene(), msg::kScoreAnimation, Value::record({{"score", points}, {"position", position}}), Message::N_TUNNEL, this);
}

void ScoreHandler::on_link_remove_finish(Message& m) {
    award(link_score(list_size(m.x_param)), last_position(m.x_param));
}

void ScoreHandler::on_special_remove_finish(Message& m) {
    const int n = list_size(m.x_param["c_list"]);
    award(removal_score(number("special_score_a"), number("special_score_b"), number("special_score_c"),
                        number("player_score_bonus"), n),
          m.x_param["t_pos"]);
}

// Below three targets a skill scores a third of a three-piece link per target.
void ScoreHandler::on_skill_remove_finish(Message& m) {
    const int n = list_size(m.x_param);
    if (n == 0) return;
    int points = link_score(n);
    if (n < 3) {
        const double a = number("normal_score_a"), b = number("normal_score_b"), c = number("normal_score_c");
        // The three-piece score is floored only after the split: two targets give 100.6 / 3 * 2 =
        // 67, where link_score(2) would give 43.
        points = static_cast<int>(std::floor(a * std::pow(3, b) * (1 + 3 / c) * (1 + number("player_score_bonus")) / 3 * n));
    }
    award(points, last_position(m.x_param));
}

void ScoreHandler::on_bonus_replace(Message& m) {
    auto* piece = m.x_param.as<GameObject>();
    award(static_cast<int>(number("bonus_score_a")), piece ? PhysicsValues::from_point(piece->position()) : Value());
}

void ScoreHandler::on_target_finale(Message& m) {
    const int n = list_size(m.x_param);
    if (n == 0) return;
    const double b = number("normal_damage_b"), c = number("normal_damage_c");
    // The term with n - b lowers the total for short lists and raises it for long ones: with 300,
    // 3 and 5, two pieces make 290, three make 300 and seven make 440.
    const int total = static_cast<int>(std::floor(number("player_damage_bonus") + (n - b) * n * c));
    const int share = total / n;
    // The last piece takes what the whole-number division left over, so the shares add up to the
    // total: 440 over seven pieces is six times 62 and then 68. The shares are written before the
    // message leaves, so its receivers can already read them.
    for (int i = 1; i <= n; ++i)
        if (auto* piece = m.x_param[i].as<GameObject>())
            set_damage_share(*piece, i == n ? total - share * (n - 1) : share);
    SceneMail::send(game_scene(), msg::kAddDamage, Value(total), Message::N_TUNNEL, this);
}

void ScoreHandler::on_special_target_finale(Message& m) {
    if (auto* piece = m.x_param.as<GameObject>()) set_damage_share(*piece, 1);
    SceneMail::send(game_scene(), msg::kAddDamage, Value(1), Message::N_TUNNEL, this);
}
