/*
 * Counts removed pieces over a round and turns the count into a banner, a spoken rank and a pause.
 * The counter is cleared only by the round start, so when several removals finish in one round,
 * each is ranked by the total so far. Both finish handlers only work out a position and leave the
 * rest to rank_check.
 */
#include "GameEx/Components/Scene/RankHandler.h"

#include <algorithm>

#include "GameEx/Components/Colliders/PhysicsValues.h"
#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/MessagePool.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "GameEx/Foundations/ResourceManagerEx.h"
#include "GameEx/Foundations/RunActionWithDelay.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/anim/SkeletonNode.h"

using engine::Value;

namespace {
constexpr int kBannerZ = 999;
constexpr double kHold = 1.5;
}  // namespace

// Each limit belongs to the higher rank: 32 pieces give great, 33 give perfect. The ranks are
// function statics, so the returned pointer stays valid.
const RankHandler::Rank* RankHandler::rank_for(int count) {
    static const Rank good{"Good", "good"}, great{"Great", "great"}, perfect{"Perfect", "perfect"},
        excellent{"Excellent", "excellent"}, wonderful{"Wonderfull", "wonderful"};
    if (count < 10) return nullptr;
    if (count < 20) return &good;
    if (count < 33) return &great;
    if (count < 45) return &perfect;
    if (count < 55) return &excellent;
    return &wonderful;
}

RankHandler::RankHandler() {
    register_listeners_with_config({
        {msg::kRoundStart, {handler_of<&RankHandler::on_round_start>(), nullptr}},
        {msg::kRemoveSugar, {handler_of<&RankHandler::on_remove_sugar>(), nullptr}},
        {msg::kLinkRemoveFinish, {handler_of<&RankHandler::on_link_remove_finish>(), nullptr}},
        {msg::kSpecialRemoveFinish, {handler_of<&RankHandler::on_special_remove_finish>(), nullptr}},
    });
}

void RankHandler::on_round_start(Message&) { c_remove_counter_ = 0; }

// A piece with several of these tags still counts once. Silent removals arrive as another message,
// so clearing a board for the next one adds nothing.
void RankHandler::on_remove_sugar(Message& m) {
    auto* piece = m.x_param.as<GameObject>();
    if (!piece) return;
    const Category& tags = piece->get_category();
    if (tags.has("normal") || tags.has("timing_bomb") || tags.has("random")) ++c_remove_counter_;
}

void RankHandler::on_link_remove_finish(Message& m) {
    const Value& list = m.x_param;
    const std::size_t n = list.is_table() ? list.as_table().sequence().size() : 0;
    // Script tables count from 1, so index n is the last piece of the link. An empty list or a
    // lost object falls back to the default point.
    auto* last = n ? list[static_cast<double>(n)].as<GameObject>() : nullptr;
    rank_check(last ? last->position() : engine::Vec2());
}

void RankHandler::on_special_remove_finish(Message& m) { rank_check(PhysicsValues::to_point(m.x_param["t_pos"])); }

void RankHandler::rank_check(engine::Vec2 p) {
    const Rank* rank = rank_for(c_remove_counter_);
    // Below 10 pieces nothing is shown and the round is not held.
    if (!rank) return;
    GameObject* scene = game_scene();
    if (!scene) return;
    // Keeps the banner within the screen's width and lifts it above the removal: (950, 700)
    // becomes (880, 900).
    const engine::Vec2 at(std::clamp(p.x, 200.0, 880.0), p.y + 200);
    engine::Ptr<engine::Node> node = level().resources().get_resource_by_key("rank_spine");
    if (auto* banner = dynamic_cast<engine::SkeletonNode*>(node.get())) {
        banner->set_position(at);
        banner->set_local_z_order(kBannerZ);
        // The banner goes once its animation has played; the pool takes it back then.
        banner->set_complete_listener([banner](int, const std::string&, int) {
            banner->run_action(engine::RemoveSelf::create().get());
        });
        scene->send_message(MessagePool::get_free_ex(msg::kNormalAddChild, Value(node.get())));
        banner->set_animation(0, rank->animation, false);
    }
    // During the bonus the rank is not spoken, but the banner and the 1.5 s hold remain.
    if (!globals().bonus)
        scene->send_message(MessagePool::get_free_ex(msg::kDoRank, Value(rank->name), Message::N_TUNNEL));
    RUN_ACTION_WITH_DELAY(*this, kHold, nullptr);
}
