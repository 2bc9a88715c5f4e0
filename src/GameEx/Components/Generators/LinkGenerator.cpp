/*
 * Follows a link from its drawing to its removal and leaves a special piece at its end. Each
 * change of the link decides a kind, which is stored and announced to the owner; with four pieces
 * a timer keeps deciding again. Finishing the link stops the timer but keeps the kind, which the
 * later "generate" message uses up. Cancelling stops the timer and clears the kind as well.
 */
#include "GameEx/Components/Generators/LinkGenerator.h"

#include "GameEx/Components/Generators/GeneratorMessages.h"
#include "GameEx/Components/Generators/GeneratorProperties.h"
#include "GameEx/Components/Generators/SpecialMaker.h"
#include "GameEx/Components/Indicators/IndicatorMessages.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Foundations/LevelEvents.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "GameEx/Foundations/ObjectProperties.h"
#include "GameEx/Foundations/Utils/GlobalHelpers.h"
#include "core/NotificationUtil.h"
#include "engine/scene/Director.h"

namespace {
constexpr const char* kCrossCheck = "cross_checker";
engine::Scheduler& scheduler() { return engine::Director::instance().scheduler(); }
}  // namespace

LinkGenerator::LinkGenerator() {
    register_listeners_with_config({{msg::kCondition, {handler_of<&LinkGenerator::on_condition>(), nullptr}},
                                    {msg::kGenerate, {handler_of<&LinkGenerator::on_generate>(), nullptr}},
                                    {msg::kSelectFinish, {handler_of<&LinkGenerator::on_link_finish>(), nullptr}},
                                    {msg::kSelectCancel, {handler_of<&LinkGenerator::on_link_cancel>(), nullptr}},
                                    {msg::kDestroy, {handler_of<&LinkGenerator::on_destroy>(), nullptr}}});
    register_properties_with_config({{prop::kCrossDistanceThreshold, 150}});
}

// The timer's callback holds a bare `this`, so it must not outlive the object.
LinkGenerator::~LinkGenerator() { scheduler().unschedule_all_for(this); }

// The list counts from 1 and must hold exactly four game objects. Four points can be ringed in (4
// - 1)! / 2 = 3 ways when start and direction do not matter, so the three orders cover every ring.
// For a square of side 120 listed row by row with threshold 150, the first order fails on a
// diagonal of about 170, and the second goes round the sides and passes.
bool LinkGenerator::reach_cross_condition(const engine::Value& list, double threshold) {
    if (list.len() != 4) return false;
    GameObject* p[4];
    for (int i = 0; i < 4; ++i) {
        p[i] = list[i + 1].as<GameObject>();
        if (!p[i]) return false;
    }
    auto near = [&](int a, int b) { return (p[a]->position() - p[b]->position()).length() <= threshold; };
    // A-B-C-D, A-B-D-C, A-C-B-D, each closed back to its start.
    const int orders[3][4] = {{0, 1, 2, 3}, {0, 1, 3, 2}, {0, 2, 1, 3}};
    for (const auto& o : orders)
        if (near(o[0], o[1]) && near(o[1], o[2]) && near(o[2], o[3]) && near(o[3], o[0])) return true;
    return false;
}

// Announces even an unchanged kind, so the running timer repeats the message at each tick.
void LinkGenerator::decide(const std::string& kind) {
    s_kind_ = kind;
    SceneMail::send(owner(), msg::kIndicateGenerate, s_kind_, Message::N_TUNNEL, this);
}

// The link's length alone decides, except at four pieces, where their places count too. Five
// pieces give "None", as do three or fewer.
void LinkGenerator::on_condition(Message& message) {
    const engine::Value list = message.x_param;
    const int64_t n = list.len();
    const double threshold = get(prop::kCrossDistanceThreshold).to_number(150);
    if (n == 4)
        decide(reach_cross_condition(list, threshold) ? "CrossSugar" : "None");
    else if (n == 6 || n == 7)
        decide("BombSugar");
    else if (n >= 8)
        decide("LightningSugar");
    else
        decide("None");
    // Pieces may move while the link is held, so the loop is measured again every 0.1 seconds. At
    // any other length the timer has to stop, or its next tick would overwrite the kind just
    // decided with the answer for the old four pieces.
    if (n == 4) {
        t_loop_ = list;
        start_cross_checker();
    } else {
        stop_cross_checker();
    }
}

void LinkGenerator::start_cross_checker() {
    scheduler().schedule(this, kCrossCheck, [this](double) {
        decide(reach_cross_condition(t_loop_, get(prop::kCrossDistanceThreshold).to_number(150)) ? "CrossSugar" : "None");
    }, kCrossCheckInterval);
}

// Clearing the list also lets go of the four pieces it names.
void LinkGenerator::stop_cross_checker() {
    scheduler().unschedule(this, kCrossCheck);
    t_loop_ = engine::Value();
}

// The kind is left standing here because on_generate still needs it.
void LinkGenerator::on_link_finish(Message&) { stop_cross_checker(); }

void LinkGenerator::on_link_cancel(Message&) {
    stop_cross_checker();
    // A kind decided for a link that was not removed must not turn up at the next removal.
    s_kind_ = "None";
}

void LinkGenerator::on_destroy(Message&) { stop_cross_checker(); }

// The kind comes from the last decision, not from the length of this list; the list gives the
// place (its last piece) and the colour (its first).
void LinkGenerator::on_generate(Message& message) {
    if (s_kind_ == "None") return;
    const engine::Value list = message.x_param;
    const int64_t n = list.is_table() ? list.len() : 0;
    auto* last = n > 0 ? list[static_cast<int>(n)].as<GameObject>() : nullptr;
    auto* first = n > 0 ? list[1].as<GameObject>() : nullptr;
    const std::string kind = s_kind_;
    // Cleared before the checks that follow, so one decision makes at most one piece, even when
    // the list turns out to be empty.
    s_kind_ = "None";
    if (!last) return;
    // Only a "LightningSugar" is given the link's colour; the other kinds get an empty value.
    const engine::Value color = kind == "LightningSugar" && first ? first->get(prop::kColor) : engine::Value();
    GameObject* piece = SpecialMaker::make(kind, last->position(), *this, color);
    if (!piece) return;
    SceneMail::event(evt::kLinkGenerate);
    TRIGGER_EVENT(evt::kLinkGenerateTrigger);
    // Both link events go out for any piece made, but the daily task and the achievement count
    // only those tagged "special".
    if (!piece->get_category().has("special")) return;
    NotificationUtil::post_daily_task("task_04", 1, piece->get(prop::kType).to_string());
    NotificationUtil::post_achv("achv_10", 1);
}
