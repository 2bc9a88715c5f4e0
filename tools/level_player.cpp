// Plays levels headless by the game's own rules and prints, per level and seed, the verdict,
// the moves used, the score and the stars the mission table gives that score.
//
//     build/.../level_player [--root DIR] [--seeds N] [--summary] [--trace]
//                            [--role NAME [--role-level K]] [--hold N] [--board-picture FILE] LEVEL...
//
// A LEVEL is a campaign level number or a weekly board named D/week_N (its map under
// src/GameEx/Resources/Levels/Tournament/); a weekly board's verdict is "cleared" when its goal is
// reached while moves are left, as the weekly game then moves on to the next board, or by the
// last move, which still pays the board's shells (moves: all of them). The LEVEL
// "run" plays a whole weekly run as the weekly hub starts it, its boards drawn from the draw
// table, to its end: its verdict lists the boards played (a "*" marks one whose last move met its
// goal) and its score is the run's shells; --board-picture FILE saves its screen as its second board comes in.
// --hold N keeps a weekly board's last N goal pieces for its last move, as in a session.
//
//     build/.../level_player --session GAME_APP_OPTIONS...
//
// plays a weekly run inside a whole game session as game_app runs it with those options (a data
// folder, --seed, --now, --touches that reach the weekly hub's start, --record-touches FILE,
// --frames): each link at the game's own frame pace, the continue and treasure offers refused at
// the end; it ends the game once the end screen has shown and prints the boards (a "*" marks a
// last board whose goal the last move met), the shells and the frames, so that game_app replays
// the recorded file to the same end. --hold N keeps a board's last N goal pieces for the run's
// last move, playing the links that take the fewest goal pieces until then.
//
// Each round it reads the board, finds the links the hint search would find (groups of three or
// more touching pieces of one colour, and the special pieces that can be set off), takes a
// special first (the one whose blast takes the most timing bombs about to go off, then the most
// goal pieces), else the link that takes a timing bomb about to go off, itself or by the blast
// of the special it leaves where it ends; else, for such a bomb no link reaches, one that clears
// pieces beside it; else one that takes any timing bomb; else the link that takes the most
// pieces a goal counts or breaks the most goal obstacles by their own rim test (less the
// transform pieces it would waste in a colour no goal counts), then the one whose special (a
// cross of a loop of four, a bomb of six or seven) would take the most goal pieces (where only
// blasts take a goal, the most of those) where it is left, by the special's own preview there,
// then, where only blasts take a goal, one that leaves such a special at all, then the one that
// breaks the most other obstacles, then the longest. Where a blast is wanted (such a goal, or a
// timing bomb on the board) it weighs the parts of the long links that leave a cross or a bomb
// too, each way round. Where only blasts take a goal (a panda's kind stays so while none is on
// the board), a special whose blast would take no goal piece waits while a link is left and few
// wait. It plays the link as touches at the pieces' screen points: down on the first, a move to
// each next one, up on the last. A key counts through what holds it up. A treasure offer that
// comes in during play is closed, as a player without jewels closes it. A board that keeps no
// link for a long while without a reshuffle saving it ends the run as "stuck"; a level the game
// itself ends without links ends as "out_of_links", and one a timing bomb ended as "lose_bomb".
// Every run is played in a child process of its own, so no state leaks from one run into the
// next. The player plays as the first role with its skill, at the role level a player has
// bought by that stage of the campaign: one level per five campaign levels, from 1 to the top
// level 20 at level 100; --role and --role-level choose another.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/NumberRange.h"
#include "GameEx/Components/Colliders/PhysicsValues.h"
#include "GameEx/Components/Filters/FilterExpression.h"
#include "GameEx/Components/Generators/LinkGenerator.h"
#include "GameEx/Components/Scene/GameScene.h"
#include "GameEx/Components/Scene/GameSceneTournament.h"
#include "GameEx/Foundations/LevelBuilderTournament.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Sugars/CountingSugar.h"
#include "GameEx/Components/Sugars/FanSugar.h"
#include "GameEx/Components/Sugars/RimmedSugar.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "AppOptions.h"
#include "GameApp.h"
#include "LevelRunner.h"
#include "UI/Layer/ReliveLayer.h"
#include "UI/Layer/SpecialGiftLayer.h"
#include "UI/Layer/WeekgameWinLayer.h"
#include "UiInspector.h"
#include "core/LayerManager.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/ImageFile.h"
#include "engine/render/SoftwareTarget.h"
#include "engine/scene/Director.h"
#include "engine/scene/TextureCache.h"

using engine::Value;
using FE = FilterExpression;

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kSettleFrames = 20;         // a board still this long in the hold is read
constexpr int kStuckFrames = 60 * 30;     // held this long without a link: nothing saves it
constexpr int kRoundFrames = 60 * 60;     // a round that takes longer than this has hung
constexpr int kAfterVerdictFrames = 60 * 40;
constexpr int kRefusedTries = 200;        // plays in a row that leave the moves as they were
constexpr int kDefuseAt = 5;              // a timing bomb blinks from this count on
constexpr std::size_t kWaiting = 3;       // specials left waiting for a goal piece, at most
bool g_trace = false;  // --trace: each move's link and the goals left, on stderr
std::string g_board_picture;  // --board-picture FILE: a run's screen 1.2 s after its second board came
std::string g_role = "role_101";  // --role: the role the player plays as, with its skill
int g_role_level = 0;             // --role-level; 0: by the stage of the campaign
int g_hold = 0;                   // --hold: a weekly board's goal pieces kept for its last move

int role_level_at(int level) { return g_role_level > 0 ? g_role_level : std::clamp(level / 5, 1, 20); }

struct Result {
    std::string verdict;
    int moves_used = 0;
    int score = 0;
    int stars = 0;
};

double radius_of(GameObject* p) { return p->get("radius").to_number(60); }

bool touching(GameObject* a, GameObject* b) {
    // The link selector's reach between two pieces (its "select_range" of 40): the next piece
    // must lie within its own radius twice plus the reach, and the linked check cancels a pair
    // farther apart than the earlier piece's radius twice plus the reach.
    return (a->position() - b->position()).length() - 2 * std::min(radius_of(a), radius_of(b)) < 40;
}

// Paths through a group in which each piece touches the one before: the longest first, then
// the longest from each piece, so that a link can be found through any piece of the group.
std::vector<std::vector<GameObject*>> group_paths(const std::vector<GameObject*>& group) {
    const std::size_t n = group.size();
    std::vector<std::vector<std::size_t>> next(n);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j)
            if (i != j && touching(group[i], group[j])) next[i].push_back(j);
    std::vector<std::size_t> best, path;
    std::vector<bool> used(n, false);
    long budget = 0;
    auto dfs = [&](auto&& self, std::size_t at) -> void {
        if (--budget < 0) return;
        used[at] = true;
        path.push_back(at);
        if (path.size() > best.size()) best = path;
        for (std::size_t j : next[at])
            if (!used[j] && best.size() < n) self(self, j);
        path.pop_back();
        used[at] = false;
    };
    auto pieces = [&] {
        std::vector<GameObject*> out;
        for (std::size_t i : best) out.push_back(group[i]);
        return out;
    };
    std::vector<std::vector<GameObject*>> out;
    budget = 20000;
    for (std::size_t i = 0; i < n && best.size() < n && budget > 0; ++i) dfs(dfs, i);
    out.push_back(pieces());
    for (std::size_t i = 0; i < n; ++i) {
        best.clear();
        budget = 2000;
        dfs(dfs, i);
        out.push_back(pieces());
    }
    return out;
}

std::vector<GameObject*> query(const Value& filter) {
    const Value found = SceneMail::to_scene("query_filter", filter);
    std::vector<GameObject*> out;
    if (found.is_table())
        for (const Value& v : found.as_table().sequence()) out.push_back(v.as<GameObject>());
    return out;
}

struct GoalPiece {
    std::string kind;
    GameObject* piece;
};

Value as_list(const std::vector<GameObject*>& pieces) {
    Value list = Value::table();
    for (GameObject* p : pieces) list.push(Value(p));
    return list;
}

// Whether a link of this colour breaks (or fills) the goal obstacle beside it, by the obstacle's
// own rim test. A fence never breaks beside a link, and a panda takes no rim hit.
bool breaks_beside(const GoalPiece& g, const Value& path, const std::string& color) {
    if (g.kind == "fenced") return false;
    if (auto* rimmed = dynamic_cast<RimmedSugar*>(g.piece)) return rimmed->remove_in_range(path);
    if (auto* counting = dynamic_cast<CountingSugar*>(g.piece)) return counting->remove_in_range(path) > 0;
    if (auto* fan = dynamic_cast<FanSugar*>(g.piece)) {
        const auto& filled = fan->colors();
        if (std::find(filled.begin(), filled.end(), color) != filled.end()) return false;
        GameObject* selector = fan->get_component("selector");
        if (!selector) return false;
        selector->set("filter", Value::table());
        const Value found = SceneMail::send(selector, "select", Value::record({{"ban_message", true}}));
        if (!found.is_table()) return false;
        for (const Value& near : found.as_table().sequence())
            for (const Value& p : path.as_table().sequence())
                if (near.as<GameObject>() == p.as<GameObject>()) return true;
    }
    return false;
}

// Goal pieces a link would take or break: its own pieces that carry a goal kind, and the goal
// obstacles beside it that its removal hits.
int goal_hits(const std::vector<GameObject*>& path, const std::string& color, const std::vector<GoalPiece>& goals) {
    const Value list = as_list(path);
    int hits = 0;
    for (const GoalPiece& g : goals)
        if (std::find(path.begin(), path.end(), g.piece) != path.end() ||
            (!g.piece->get_category().has("normal") && breaks_beside(g, list, color)))
            ++hits;
    return hits;
}

// Goal pieces that only the blast of a special takes: pandas, and fences round pieces that
// cannot be linked.
bool blast_only(const GoalPiece& g) {
    const Category& tags = g.piece->get_category();
    return !tags.has("normal") && !tags.has("random") && (g.kind == "fenced" || !tags.has("rimmed"));
}

// The pieces a special's blast would take, by the special's own preview of its area (at a
// point when given, else where it stands).
std::vector<GameObject*> blast_area(GameObject* special, const Value& at = Value()) {
    std::vector<GameObject*> out;
    const Value area = SceneMail::send(special, "trigger_selector", at);
    if (area.is_table())
        for (const Value& v : area.as_table().sequence()) out.push_back(v.as<GameObject>());
    return out;
}

// The goal pieces of a blast's area.
int blast_hits(const std::vector<GameObject*>& area, const std::vector<GoalPiece>& goals) {
    int hits = 0;
    for (const GoalPiece& g : goals) {
        if (g.kind == "fan") continue;  // an area fills no blade
        if (std::find(area.begin(), area.end(), g.piece) != area.end()) ++hits;
    }
    return hits;
}

// The special a link leaves where it ends, by the link generator's rules: a loop of four a
// cross, six or seven a bomb, eight or more a lightning of the link's colour.
constexpr double kCrossReach = 150;  // the generator's "cross_distance_threshold"
std::string special_left(const std::vector<GameObject*>& path) {
    const std::size_t n = path.size();
    if (n == 4) return LinkGenerator::reach_cross_condition(as_list(path), kCrossReach) ? "CrossSugar" : "";
    if (n == 6 || n == 7) return "BombSugar";
    return n >= 8 ? "LightningSugar" : "";
}

bool is_bomb(GameObject* p) { return p->get_category().has("timing_bomb"); }
bool urgent(GameObject* p) { return is_bomb(p) && p->get("count_down").to_number(99) <= kDefuseAt; }

// The links worth weighing in a group: its long paths, and where a blast is wanted the parts of
// them that leave a bomb or a cross, each way round, so that the special can be left where its
// blast counts.
std::vector<std::vector<GameObject*>> candidate_links(const std::vector<GameObject*>& group, bool blasts_wanted) {
    std::vector<std::vector<GameObject*>> out;
    for (std::vector<GameObject*>& path : group_paths(group)) {
        if (path.size() < 3) continue;
        if (blasts_wanted)
            for (std::size_t length : {std::size_t{4}, std::size_t{6}, std::size_t{7}})
                for (std::size_t from = 0; length < path.size() && from + length <= path.size(); ++from) {
                    std::vector<GameObject*> part(path.begin() + static_cast<long>(from),
                                                  path.begin() + static_cast<long>(from + length));
                    if (special_left(part).empty()) continue;
                    out.push_back(part);
                    std::reverse(part.begin(), part.end());
                    out.push_back(part);
                }
        out.push_back(path);
        std::reverse(path.begin(), path.end());
        out.push_back(std::move(path));
    }
    return out;
}

// A key comes down when what holds it up goes: the piece or obstacle next beneath it in its column.
GameObject* beneath(GameObject* key) {
    GameObject* best = nullptr;
    for (GameObject* p : query(FE::query(FE::any_tag({"normal", "fracture", "fenced", "panda", "random"}), Value()))) {
        const engine::Vec2 d = p->position() - key->position();
        if (std::abs(d.x) < radius_of(p) && d.y < 0 && (!best || p->position().y > best->position().y)) best = p;
    }
    return best;
}

// What to play next: the touch points, in order (one point: a tap). Empty: nothing to play.
// hold: a link that takes as few goal pieces as the board allows and leaves no special, so that
// the goal waits for a later move.
std::vector<GameObject*> choose(const std::set<std::string>& goal_kinds, std::set<std::string>& blast_kinds,
                                bool hold = false) {
    const Value normal_state = FE::all({FE::item("state", "=", "normal")});
    std::vector<GoalPiece> goal_pieces;
    for (const std::string& kind : goal_kinds)
        // No property expression: an empty one would let nothing through.
        for (GameObject* p : query(FE::query(FE::any_tag({kind.c_str()}), Value())))
            if (!p->get_category().has("key")) goal_pieces.push_back({kind, p});
            else if (GameObject* below = beneath(p)) goal_pieces.push_back({kind, below});
    // A goal kind that only blasts take even out of a fence (a panda) stays one while none of it is
    // on the board: a boss may drop more.
    for (const GoalPiece& g : goal_pieces)
        if (blast_only(g) && !g.piece->get_category().has("fenced")) blast_kinds.insert(g.kind);
    const bool blasts_wanted =
        std::any_of(goal_pieces.begin(), goal_pieces.end(), blast_only) ||
        std::any_of(goal_kinds.begin(), goal_kinds.end(), [&](const std::string& k) { return blast_kinds.count(k) > 0; });
    std::vector<GameObject*> specials = query(FE::query(FE::any_tag({"special"}), normal_state));
    // The special whose blast takes the most timing bombs about to go off, then the most goal
    // pieces; the first among equals. Where only blasts take a goal, one that would take none
    // waits for a goal piece to come near, while a link is left to play and few wait.
    GameObject* tap = nullptr;
    std::pair<int, int> most{-1, -1};
    for (GameObject* s : specials) {
        const std::vector<GameObject*> area = blast_area(s);
        const int defused = static_cast<int>(std::count_if(area.begin(), area.end(), urgent));
        if (const std::pair<int, int> rank{defused, blast_hits(area, goal_pieces)}; rank > most) {
            tap = s;
            most = rank;
        }
    }
    const bool waits = blasts_wanted && most == std::pair<int, int>{0, 0} && specials.size() < kWaiting;
    if (tap && !waits && !hold) return {tap};
    std::vector<GameObject*> pieces =
        query(FE::query(FE::any_tag({"normal", "random", "timing_bomb", "colorful"}), normal_state));
    std::map<std::string, std::vector<GameObject*>> by_color;
    for (GameObject* p : pieces) by_color[p->get("color").to_string()].push_back(p);
    // The order of choice: timing bombs about to go off that it takes, or that the blast of the
    // special it leaves takes (one that goes off loses the level); then, for such a bomb that no
    // link reaches, the pieces beside it it clears, so that others fall in; then the timing bombs
    // it takes at all; goal hits; the goal pieces the blast of the special it leaves would take;
    // (where only blasts take a goal) whether it leaves a blast at all; then the obstacles in the
    // way it breaks, then its length.
    using Rank = std::tuple<int, int, int, int, int, bool, int, std::size_t>;
    struct Candidate {
        std::vector<GameObject*> path;
        Rank rank;
    };
    std::vector<Candidate> candidates;
    std::set<GameObject*> reached;  // urgent bombs some link takes
    // A timing bomb wants a blast too when no link reaches it.
    const bool bombs = std::any_of(pieces.begin(), pieces.end(), is_bomb);
    // Obstacles no goal counts still stand in the way (and chocolate spreads while none breaks).
    std::vector<GoalPiece> in_the_way;
    for (GameObject* p : query(FE::query(FE::any_tag({"rimmed"}), Value())))
        if (std::none_of(goal_pieces.begin(), goal_pieces.end(), [p](const GoalPiece& g) { return g.piece == p; }))
            in_the_way.push_back({"", p});
    // The blast a special of a kind would have where a link ends: a probe of that kind from the
    // factory, with the level's settings of the class, asked for its area there.
    std::map<std::string, engine::Ptr<GameObject>> probes;
    std::map<std::pair<std::string, GameObject*>, std::vector<GameObject*>> areas;
    auto preview = [&](const std::string& kind, GameObject* end) -> const std::vector<GameObject*>& {
        auto [it, fresh] = areas.try_emplace({kind, end});
        if (!fresh) return it->second;
        engine::Ptr<GameObject>& probe = probes[kind];
        if (!probe) probe = engine::Ptr<GameObject>(ObjectFactory::get_instance().get(kind));
        it->second = blast_area(probe.get(), PhysicsValues::from_point(end->position()));
        return it->second;
    };
    for (auto& [color, same] : by_color) {
        std::vector<bool> seen(same.size(), false);
        for (std::size_t i = 0; i < same.size(); ++i) {
            if (seen[i]) continue;
            std::vector<GameObject*> group;
            std::vector<std::size_t> stack{i};
            seen[i] = true;
            while (!stack.empty()) {
                std::size_t k = stack.back();
                stack.pop_back();
                group.push_back(same[k]);
                for (std::size_t j = 0; j < same.size(); ++j)
                    if (!seen[j] && touching(same[k], same[j])) {
                        seen[j] = true;
                        stack.push_back(j);
                    }
            }
            if (group.size() < 3) continue;
            for (std::vector<GameObject*>& path : candidate_links(group, blasts_wanted || bombs)) {
                auto in_path = [&path](GameObject* p) { return std::find(path.begin(), path.end(), p) != path.end(); };
                int hits = goal_hits(path, color, goal_pieces);
                // A transform piece taken in a colour no goal counts is lost to the goals.
                for (GameObject* p : path)
                    if (p->get_category().has("transform") && !goal_kinds.count("transform_" + color)) hits -= 1;
                std::set<GameObject*> defused;
                for (GameObject* p : path)
                    if (is_bomb(p)) defused.insert(p);
                const std::string left = special_left(path);
                int left_hits = 0;
                if (left == "LightningSugar") {
                    // A lightning takes every piece of its colour, bombs among them.
                    for (GameObject* p : pieces)
                        if (is_bomb(p) && p->get("color").to_string() == color) defused.insert(p);
                } else if (!left.empty()) {
                    for (GameObject* p : preview(left, path.back())) {
                        if (in_path(p)) continue;
                        if (is_bomb(p)) defused.insert(p);
                        // A transform piece may have turned by the time the blast goes off.
                        left_hits += std::count_if(goal_pieces.begin(), goal_pieces.end(), [&](const GoalPiece& g) {
                            return g.piece == p && g.kind != "fan" && !p->get_category().has("transform") &&
                                   (!blasts_wanted || blast_only(g));
                        });
                    }
                }
                for (GameObject* p : defused)
                    if (urgent(p)) reached.insert(p);
                const int soon = static_cast<int>(std::count_if(defused.begin(), defused.end(), urgent));
                candidates.push_back({path, Rank{soon, 0, static_cast<int>(defused.size()), hits, left_hits,
                                                 blasts_wanted && (left == "BombSugar" || left == "CrossSugar"),
                                                 goal_hits(path, color, in_the_way), path.size()}});
            }
        }
    }
    std::vector<GameObject*> stranded;
    for (GameObject* p : pieces)
        if (urgent(p) && !reached.count(p)) stranded.push_back(p);
    std::vector<GameObject*> best;
    if (hold) {
        std::tuple<int, bool, std::size_t> least{std::numeric_limits<int>::max(), true, 0};
        for (const Candidate& c : candidates)
            if (const std::tuple<int, bool, std::size_t> r{std::get<3>(c.rank) + std::get<4>(c.rank),
                                                           !special_left(c.path).empty(), c.path.size()};
                r < least) {
                best = c.path;
                least = r;
            }
        if (!best.empty()) return best;
    }
    Rank best_rank{0, 0, 0, std::numeric_limits<int>::min(), 0, false, 0, 0};
    for (Candidate& c : candidates) {
        for (GameObject* bomb : stranded)
            std::get<1>(c.rank) += std::any_of(c.path.begin(), c.path.end(), [bomb](GameObject* p) { return touching(p, bomb); });
        if (c.rank > best_rank) {
            best = c.path;
            best_rank = c.rank;
        }
    }
    if (best.empty() && tap) return {tap};
    return best;
}

int stars_of(const std::string& root, int level, int score) {
    std::ifstream in(root + "/res/script/mission_info.json");
    if (!in) return 0;
    const auto table = nlohmann::json::parse(in, nullptr, false);
    const auto row = table.find(std::to_string(level));
    if (row == table.end() || !row->contains("star_goal")) return 0;
    int stars = 0;
    for (const auto& goal : (*row)["star_goal"]) stars += score >= goal.get<double>();
    return stars;
}

// A campaign level by its number, or a weekly board by its name.
struct Target {
    int level = 0;
    std::string board;
    std::string name() const { return board.empty() ? std::to_string(level) : board; }
    bool run() const { return board == "run"; }
};

// The goals still open (a boss level's never close).
std::set<std::string> goals_open(GameScene* scene) {
    std::set<std::string> kinds;
    const Value reqs = scene->level_progress()["t_req_remain"];
    if (reqs.is_table())
        reqs.as_table().for_each([&](const Value& k, const Value& v) {
            if (v.to_number(0) > 0) kinds.insert(k.to_string());
        });
    return kinds;
}

// The goal amount still open, summed over the goals.
int amount_open(GameScene* scene) {
    int left = 0;
    const Value reqs = scene->level_progress()["t_req_remain"];
    if (reqs.is_table())
        reqs.as_table().for_each([&](const Value&, const Value& v) { left += std::max(0, v.to_int(0)); });
    return left;
}

// Whether the link now leaves a weekly board's open goal pieces, `held` or fewer, for its last move.
bool holding(GameScene* weekly, int held) { return weekly->move_left() > 1 && amount_open(weekly) <= held; }

// Weekly boards play after the campaign's level 18, where the weekly challenge opens.
constexpr int kWeeklyStage = 18;

// The offer on top closed by its close button, as a player without jewels closes it.
void close_offer() {
    if (auto close = UiInspector::find("button_close")) {
        auto& events = engine::Director::instance().event_dispatcher();
        events.touch_began(0, close->centre);
        events.touch_ended(0, close->centre);
    }
}

// One frame of a link's touch: down on its first piece, a move to each next one, up on the last
// (the link then cleared). True once it has ended.
bool play_step(std::vector<GameObject*>& touch, std::size_t& next) {
    auto& events = engine::Director::instance().event_dispatcher();
    const engine::Vec2 at = touch[next]->world_position();
    if (next == 0) events.touch_began(0, at);
    else events.touch_moved(0, at);
    if (++next < touch.size()) return false;
    events.touch_ended(0, at);
    touch.clear();
    return true;
}

// A run's boards by their short names ("A/week_2"), in play order.
std::string boards_played(const std::vector<std::string>& boards) {
    const std::string prefix = "GameEx.Resources.Levels.Tournament.";
    std::string played;
    for (std::string b : boards) {
        if (b.rfind(prefix, 0) == 0) b = b.substr(prefix.size());
        std::replace(b.begin(), b.end(), '.', '/');
        played += (played.empty() ? "" : " ") + b;
    }
    return played;
}

Result play(const std::string& root, const Target& target, uint64_t seed) {
    const int level = target.board.empty() ? target.level : kWeeklyStage;
    auto& director = engine::Director::instance();
    director.set_animation_interval(kFrame);
    director.set_backend(std::make_shared<engine::HeadlessBackend>());
    LevelRunner runner;
    std::string error;
    LevelRunner::Request request{"", level, seed, g_role, role_level_at(level)};
    if (target.run()) {
        request.weekly_run = true;
    } else if (!target.board.empty()) {
        request.map_file = root + "/src/GameEx/Resources/Levels/Tournament/" + target.board + ".json";
        request.level.reset();
    }
    if (!runner.start(request, error)) return {"error: " + error};
    const auto wait_until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!runner.started()) {
        if (std::chrono::steady_clock::now() > wait_until) return {"error: the level did not start"};
        engine::TextureCache::instance().finish_reads();
        director.step(kFrame);
    }
    auto* scene = dynamic_cast<GameScene*>(GameGlobals::get().Scene.get());
    if (!scene) return {"error: no game scene"};
    auto* weekly = dynamic_cast<GameSceneTournament*>(scene);
    const int start_moves = scene->move_left();
    auto open_goals = [scene] { return goals_open(scene); };

    int still = 0, without_link = 0, round_frames = 0, after_verdict = 0, refused = 0, offer_frames = 0;
    int moves_at_last_try = start_moves;
    std::vector<GameObject*> touch;
    std::size_t next_touch = 0;
    std::set<std::string> blast_kinds;
    Result result;
    int moves_left_at_verdict = 0;
    int frame = 0;  // frames since the level started
    int picture_at = -1;
    std::vector<std::string> boards;  // a run's boards, in play order
    bool last_move_cleared = false;
    while (true) {
        // Pictures load on a worker; a frame waits for them, so a seeded run plays the same.
        engine::TextureCache::instance().finish_reads();
        director.step(kFrame);
        ++frame;
        if (target.run()) {
            // No board follows itself, so a new path is a new board.
            const std::string& now = LevelBuilderTournament::get_instance().board();
            if (boards.empty() || boards.back() != now) {
                boards.push_back(now);
                if (boards.size() == 2) picture_at = frame + 72;
            }
            if (frame == picture_at && !g_board_picture.empty() && !engine::save_frame(director.running_scene(), g_board_picture)) {
                std::fprintf(stderr, "level_player: could not save the board picture %s\n", g_board_picture.c_str());
                return {"error: no board picture"};
            }
        } else if (weekly && weekly->current_level() > 1) {
            return {"cleared", start_moves - scene->move_left(), scene->score(), 0};
        }
        if (!scene->verdict().empty()) {
            // The bonus spends the moves left afterwards; the moves used are those before it.
            if (after_verdict == 0) {
                moves_left_at_verdict = scene->move_left();
                // Out of moves on a met goal: the board still pays its shells.
                last_move_cleared = weekly && scene->verdict() == "lose" && weekly->is_goal_reached();
            }
            // The bonus plays out the moves left; its score counts.
            if (++after_verdict > kAfterVerdictFrames || (scene->action_count() == 0 && after_verdict > 600)) break;
            continue;
        }
        after_verdict = 0;  // a run's won board gave way to the next
        if (++round_frames > kRoundFrames) return {"hung in " + scene->section(), start_moves - scene->move_left(),
                                                   scene->score(), 0};
        if (!touch.empty()) {
            if (play_step(touch, next_touch)) still = 0;
            continue;
        }
        if (scene->section() != "hold_section" || scene->action_count() != 0) {
            still = 0;
            continue;
        }
        // The treasure offer a level may bring in play takes every touch while it is open: it is
        // closed once it has come in.
        if (dynamic_cast<SpecialGiftLayer*>(LayerManager::getInstance().get_top_layer())) {
            if (++offer_frames == kSettleFrames * 3) close_offer();
            continue;
        }
        offer_frames = 0;
        if (++still < kSettleFrames) continue;
        touch = choose(open_goals(), blast_kinds, weekly && g_hold > 0 && holding(weekly, g_hold));
        next_touch = 0;
        if (g_trace) {
            std::string what, goals;
            for (GameObject* p : touch) what += p->class_key() + ":" + p->get("color").to_string() + " ";
            const Value left = scene->level_progress()["t_req_remain"];
            if (left.is_table())
                left.as_table().for_each([&](const Value& k, const Value& v) { goals += k.to_string() + "=" + v.to_string() + " "; });
            if (GameObject* boss = scene->get_component("boss")) goals += "boss_hp=" + boss->get("hp").to_string() + " ";
            for (const std::string& kind : open_goals()) {
                int on_board = 0, held = 0;
                for (GameObject* p : query(FE::query(FE::any_tag({kind.c_str()}), Value()))) {
                    ++on_board;
                    held += p->get_category().has("fenced");
                }
                goals += "on_board_" + kind + "=" + std::to_string(on_board) + "/" + std::to_string(held) + " ";
            }
            for (GameObject* p : query(FE::query(FE::any_tag({"timing_bomb"}), Value())))
                goals += "bomb:" + p->get("color").to_string() + ":" + p->get("count_down").to_string() + ":" +
                         p->get("state").to_string() + ":" + std::to_string(int(p->position().x)) + "," +
                         std::to_string(int(p->position().y)) + " ";
            std::fprintf(stderr, "moves %d | goals %s| link %s\n", scene->move_left(), goals.c_str(), what.c_str());
        }
        if (touch.empty()) {
            if (++without_link > kStuckFrames)
                return {"stuck", start_moves - scene->move_left(), scene->score(), 0};
        } else {
            without_link = 0;
            round_frames = 0;
            // A link the board keeps refusing (the moves never change) is no way on.
            if (scene->move_left() != moves_at_last_try) refused = 0;
            moves_at_last_try = scene->move_left();
            if (++refused > kRefusedTries)
                return {"refused in " + scene->section(), start_moves - scene->move_left(), scene->score(), 0};
        }
    }
    // A bomb's loss keeps its verdict when the level ends after it; "end" alone is the board out
    // of links that no reshuffle saved.
    result.verdict = scene->verdict() == "end" ? "out_of_links" : scene->verdict();
    result.moves_used = start_moves - moves_left_at_verdict;
    result.score = scene->score();
    result.stars = result.verdict == "win" && target.board.empty() ? stars_of(root, level, result.score) : 0;
    if (!target.board.empty() && last_move_cleared) result.verdict = "cleared";
    if (target.run()) {
        result.verdict = "ended: " + boards_played(boards) + (last_move_cleared ? "*" : "");
        result.score = weekly->get("conch_collected").to_int(0);
    }
    return result;
}

// A weekly run inside a whole game session, played once a frame at the game's own pace, between
// the game's own frames: the links as play() chooses them, the continue offer declined at the end,
// then a short look at the end screen before the game is ended.
class SessionPlay {
public:
    static constexpr int kEndFrames = 120;  // frames the end screen stays before the game ends
    // held: this many goal pieces of a board, or fewer, wait for the run's last move (0: none).
    explicit SessionPlay(int held) : held_(held) {}

    void frame() {
        ++frames_;
        auto& director = engine::Director::instance();
        engine::Node* top = LayerManager::getInstance().get_top_layer();
        auto* weekly = dynamic_cast<GameSceneTournament*>(GameGlobals::get().Scene.get());
        if (weekly) shells_ = weekly->get("conch_collected").to_int(0);
        if (ended_ || dynamic_cast<WeekgameWinLayer*>(top)) {
            ended_ = true;
            if (++after_end_ > kEndFrames) director.end();
            return;
        }
        if (!weekly || weekly->engine_scene() != director.running_scene()) return;
        const std::string& now = LevelBuilderTournament::get_instance().board();
        if (boards_.empty() || boards_.back() != now) boards_.push_back(now);
        if (!touch_.empty()) {
            if (play_step(touch_, next_)) still_ = 0;
            return;
        }
        if (!weekly->verdict().empty()) {
            // The continue offer, then the treasure offer its refusal brings: each closed once it
            // has come in, as a player without jewels would. By then the last move's goal pieces
            // have landed.
            if (top != offer_) offer_ = top, offer_frames_ = 0;
            const bool offer = dynamic_cast<ReliveLayer*>(top);
            if (offer && offer_frames_ + 1 == kSettleFrames * 3) last_move_cleared_ = weekly->is_goal_reached();
            if ((offer || dynamic_cast<SpecialGiftLayer*>(top)) && ++offer_frames_ == kSettleFrames * 3) close_offer();
            return;
        }
        if (weekly->section() != "hold_section" || weekly->action_count() != 0) {
            still_ = 0;
            return;
        }
        if (++still_ < kSettleFrames) return;
        touch_ = choose(goals_open(weekly), blast_kinds_, holding(weekly, held_));
        next_ = 0;
    }

    // "boards A/week_2 A/week_1 B/week_1*  shells 47  frames 3120" ("*": the last move met the
    // last board's goal).
    std::string summary() const {
        return "boards " + boards_played(boards_) + (last_move_cleared_ ? "*" : "") + "  shells " +
               std::to_string(shells_) + "  frames " + std::to_string(frames_) + (ended_ ? "" : "  (no end screen)");
    }

private:
    int held_;
    int frames_ = 0, still_ = 0, after_end_ = 0, shells_ = 0, offer_frames_ = 0;
    bool ended_ = false, last_move_cleared_ = false;
    engine::Node* offer_ = nullptr;  // the offer on top, by identity only
    std::vector<GameObject*> touch_;
    std::size_t next_ = 0;
    std::set<std::string> blast_kinds_;
    std::vector<std::string> boards_;
};

// level_player --session [--hold N] GAME_OPTIONS...: the game as game_app runs it, with a weekly
// run played by the level player inside it.
int play_session(const char* argv0, const std::vector<std::string>& args) {
    int held = 0;
    std::vector<std::string> game_args;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--hold") {
            game_args.push_back(args[i]);
        } else if (i + 1 >= args.size() || !engine::whole_number(args[++i], 0, std::numeric_limits<int>::max(), held)) {
            std::fprintf(stderr, "level_player: --hold needs a count from 0\n");
            return 2;
        }
    }
    AppOptions options;
    if (const auto parsed = options.parse_command_line(game_args); !parsed.ok) {
        std::fprintf(stderr, "level_player: %s\n", parsed.error.c_str());
        return 2;
    }
    SessionPlay session(held);
    static const char kSessionKey = 0;
    // Before the game's own frame entry, so each link starts where a replayed script's would.
    engine::Director::instance().scheduler().schedule_update(&kSessionKey, 0, [&session](double) { session.frame(); });
    const int rc = GameApp(options).run(argv0);
    std::printf("%s\n", session.summary().c_str());
    engine::Director::instance().scheduler().unschedule_update(&kSessionKey);
    return rc;
}

// The run in a child process; its result comes back through a pipe as one line.
Result play_apart(const std::string& root, const Target& level, uint64_t seed) {
    int fds[2];
    if (pipe(fds) != 0) return {"error: no pipe"};
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        char dir[] = "/tmp/level-player-XXXXXX";
        if (!mkdtemp(dir)) _exit(3);
        engine::set_log_console(g_trace);
        auto& files = engine::FileUtils::instance();
        files.set_package_root(root);
        files.set_writable_dir(dir);
        const Result r = play(root, level, seed);
        // One line of four fields, whatever an error's text holds.
        std::string verdict = r.verdict;
        std::replace_if(verdict.begin(), verdict.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
        const std::string line = verdict + "\t" + std::to_string(r.moves_used) + "\t" + std::to_string(r.score) +
                                 "\t" + std::to_string(r.stars) + "\n";
        if (write(fds[1], line.data(), line.size()) < 0) _exit(4);
        std::system(("rm -rf " + std::string(dir)).c_str());
        _exit(0);
    }
    close(fds[1]);
    std::string text;
    char buffer[512];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    Result r;
    const std::size_t tab = text.find('\t');
    if (tab == std::string::npos || tab == 0 ||
        std::sscanf(text.c_str() + tab, "\t%d\t%d\t%d", &r.moves_used, &r.score, &r.stars) != 3)
        return {"crashed (status " + std::to_string(status) + ")"};
    r.verdict = text.substr(0, tab);
    return r;
}

constexpr const char* kUsage =
    "usage: level_player [--root DIR] [--seeds N] [--summary] [--trace] [--role NAME [--role-level K]] [--hold N]\n"
    "                    [--board-picture FILE] LEVEL...   (LEVEL: a level number, D/week_N or run)\n"
    "       level_player --session [--hold N] GAME_APP_OPTIONS...\n";

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (argc == 2 && std::string(argv[1]) == "--help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc > 1 && std::string(argv[1]) == "--session")
        return play_session(argv[0], std::vector<std::string>(argv + 2, argv + argc));
    std::string root = SOURCE_ROOT;
    int seeds = 10;
    bool summary = false;
    std::vector<Target> levels;
    constexpr int kMost = std::numeric_limits<int>::max();
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const std::string v = i + 1 < argc ? argv[i + 1] : "";
        int level = 0;
        if (a == "--root" && i + 1 < argc) root = argv[++i];
        else if (a == "--seeds" && engine::whole_number(v, 1, kMost, seeds)) ++i;
        else if (a == "--summary") summary = true;
        else if (a == "--trace") g_trace = true;
        else if (a == "--board-picture" && engine::ImageFile::can_save(v)) g_board_picture = argv[++i];
        else if (a == "--role" && i + 1 < argc) g_role = argv[++i];
        // The skill table's levels, as the game's --role-level.
        else if (a == "--role-level" && engine::whole_number(v, 1, 20, g_role_level)) ++i;
        else if (a == "--hold" && engine::whole_number(v, 0, kMost, g_hold)) ++i;
        else if (engine::whole_number(a, -kMost, kMost, level))
            levels.push_back({level, ""});
        else if (a == "run" || (a.size() > 2 && a[1] == '/' && a.find("..") == std::string::npos))
            levels.push_back({0, a});
        else {
            if (a == "--seeds" || a == "--role-level" || a == "--hold" || a == "--board-picture")
                std::fprintf(stderr, "level_player: bad value for %s: \"%s\"\n", a.c_str(), v.c_str());
            else std::fprintf(stderr, "level_player: no option or level %s\n", a.c_str());
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    // Without its tables every run would fail on the first one it reads, naming that table.
    if (!engine::FileUtils::is_directory(root + "/src") || !engine::FileUtils::is_directory(root + "/res")) {
        std::fprintf(stderr, "level_player: no game package (src/ and res/) in %s\n", root.c_str());
        return 2;
    }
    if (levels.empty() || seeds < 1) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    int failed = 0;
    if (!summary) std::printf("level\tseed\tverdict\tmoves\tscore\tstars\n");
    else std::printf("level\twins\tmean_moves\tmean_stars\tother\n");
    for (const Target& level : levels) {
        int wins = 0, moves = 0, stars = 0;
        std::map<std::string, int> other;
        for (int s = 1; s <= seeds; ++s) {
            const Result r = play_apart(root, level, static_cast<uint64_t>(s));
            if (!summary)
                std::printf("%s\t%d\t%s\t%d\t%d\t%d\n", level.name().c_str(), s, r.verdict.c_str(), r.moves_used, r.score, r.stars);
            std::fflush(stdout);
            const bool won = r.verdict == "win" || r.verdict == "cleared";
            wins += won;
            moves += r.moves_used;
            stars += r.stars;
            const bool ended_run = r.verdict.rfind("ended: ", 0) == 0;
            const bool played_out = won || ended_run || r.verdict == "lose" || r.verdict == "lose_bomb";
            if (!won && !ended_run && r.verdict != "lose") ++other[r.verdict];
            failed += !played_out;
        }
        if (summary) {
            std::string others;
            for (const auto& [v, n] : other) others += (others.empty() ? "" : ", ") + v + " x" + std::to_string(n);
            std::printf("%s\t%d/%d\t%.1f\t%.1f\t%s\n", level.name().c_str(), wins, seeds, double(moves) / seeds, double(stars) / seeds,
                        others.empty() ? "-" : others.c_str());
            std::fflush(stdout);
        }
    }
    return failed ? 1 : 0;
}
