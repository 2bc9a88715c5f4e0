// Plays levels headless by the game's own rules and prints, per level and seed, the verdict,
// the moves used, the score and the stars the mission table gives that score.
//
//     build/.../level_player [--root DIR] [--seeds N] [--summary] [--trace] LEVEL...
//
// Each round it reads the board, finds the links the hint search would find (groups of three or
// more touching pieces of one colour, and the special pieces that can be set off), takes a
// special first (the one nearest a goal obstacle), else the link that takes or breaks the most
// goal pieces by the game's own rim test (pieces of a colour goal only through specials),
// counting what the special it makes would reach, and once more when it breaks a chocolate
// (less the transform pieces it would waste in a colour no goal counts), then the longest,
// ended where its special does most, and plays it as touches at the pieces' screen points:
// down on the first, a move to each next one, up on the last. A board that keeps no link for a
// long while without a reshuffle saving it ends the run as "stuck". Every run is played in a
// child process of its own, so no state leaks from one run into the next.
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
#include <vector>

#include <nlohmann/json.hpp>

#include "GameEx/Components/Filters/FilterExpression.h"
#include "GameEx/Components/Generators/LinkGenerator.h"
#include "GameEx/Components/Scene/GameScene.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Sugars/RimmedSugar.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "LevelRunner.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/scene/Director.h"

using engine::Value;
using FE = FilterExpression;

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kSettleFrames = 20;         // a board still this long in the hold is read
constexpr int kStuckFrames = 60 * 30;     // held this long without a link: nothing saves it
constexpr int kRoundFrames = 60 * 60;     // a round that takes longer than this has hung
constexpr int kAfterVerdictFrames = 60 * 40;
constexpr int kMaxRefused = 2000;         // plays in a row that changed nothing: the run is stuck
bool g_trace = false;  // --trace: each move's link and the goals left, on stderr

struct Result {
    std::string verdict;
    int moves_used = 0;
    int score = 0;
    int stars = 0;
};

double radius_of(GameObject* p) { return p->get("radius").to_number(60); }

bool touching(GameObject* a, GameObject* b) {
    // The link selector's reach between two pieces (its "select_range" of 40).
    return (a->position() - b->position()).length() - 2 * radius_of(a) <= 40;
}

// The longest path through a group in which each piece touches the one before.
std::vector<GameObject*> longest_path(const std::vector<GameObject*>& group) {
    const std::size_t n = group.size();
    std::vector<std::vector<std::size_t>> next(n);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j)
            if (i != j && touching(group[i], group[j])) next[i].push_back(j);
    std::vector<std::size_t> best, path;
    std::vector<bool> used(n, false);
    long budget = 20000;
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
    for (std::size_t i = 0; i < n && best.size() < n && budget > 0; ++i) dfs(dfs, i);
    std::vector<GameObject*> out;
    for (std::size_t i : best) out.push_back(group[i]);
    return out;
}

std::vector<GameObject*> query(const Value& filter) {
    const Value found = SceneMail::to_scene("query_filter", filter);
    std::vector<GameObject*> out;
    if (found.is_table())
        for (const Value& v : found.as_table().sequence()) out.push_back(v.as<GameObject>());
    return out;
}

Value as_list(const std::vector<GameObject*>& pieces) {
    Value list = Value::table();
    for (GameObject* p : pieces) list.push(Value(p));
    return list;
}

// Goal pieces a link would take or break: its own pieces that carry a goal kind, and the goal
// obstacles it touches.
int goal_hits(const std::vector<GameObject*>& path, const std::vector<GameObject*>& goal_pieces) {
    int hits = 0;
    const Value linked = as_list(path);
    for (GameObject* g : goal_pieces) {
        // A rimmed obstacle breaks by its own rim test; a panda only by a blast.
        if (auto* rimmed = dynamic_cast<RimmedSugar*>(g)) {
            hits += rimmed->remove_in_range(linked);
            continue;
        }
        if (g->get_category().has("panda")) continue;
        // A piece that links counts only when taken; an obstacle breaks beside the link.
        const bool links = g->get_category().has("normal");
        for (GameObject* p : path)
            if (p == g || (!links && (p->position() - g->position()).length() <= radius_of(p) + radius_of(g) + 30)) {
                ++hits;
                break;
            }
    }
    return hits;
}

// How far a piece stands from the nearest goal piece that no link takes (an obstacle, a panda):
// a special goes off best beside one. Without such pieces every place is as good.
double aim_distance(GameObject* at, const std::vector<GameObject*>& goal_pieces) {
    double best = std::numeric_limits<double>::max();
    for (GameObject* g : goal_pieces)
        if (!g->get_category().has("normal")) best = std::min(best, (g->position() - at->position()).length());
    return best;
}

// The goal pieces that the special a link makes at its end would take when set off: a cross
// (four pieces in a square) sweeps its row and its column, a bomb (six or seven) its neighbours,
// a lightning (eight or more) every piece of the link's colour.
int blast_reach(const std::vector<GameObject*>& path, GameObject* end, const std::vector<GameObject*>& goal_pieces) {
    const bool cross = path.size() == 4 && LinkGenerator::reach_cross_condition(as_list(path), 150);
    const bool bomb = path.size() == 6 || path.size() == 7;
    const bool lightning = path.size() >= 8;
    if (!cross && !bomb && !lightning) return 0;
    const Value color = path.front()->get("color");
    int n = 0;
    for (GameObject* g : goal_pieces) {
        if (std::find(path.begin(), path.end(), g) != path.end()) continue;
        const engine::Vec2 d = g->position() - end->position();
        if (lightning) n += g->get_category().has("normal") && g->get("color") == color;
        else if (cross) n += std::abs(d.x) <= 70 || std::abs(d.y) <= 70;
        else n += d.length() <= 180;
    }
    return n;
}

// The links of four pieces of a group that stand in a square (a cross comes of them), each ended
// where its cross would reach the most goal obstacles; none where there is nothing to reach.
std::vector<std::vector<GameObject*>> squares(const std::vector<GameObject*>& group,
                                              const std::vector<GameObject*>& goal_pieces) {
    std::vector<std::vector<GameObject*>> out;
    const std::size_t n = group.size();
    const bool any_obstacle = std::any_of(goal_pieces.begin(), goal_pieces.end(),
                                          [](GameObject* g) { return !g->get_category().has("normal"); });
    if (n < 5 || n > 16 || !any_obstacle) return out;
    const int orders[3][4] = {{0, 1, 2, 3}, {0, 1, 3, 2}, {0, 2, 1, 3}};
    for (std::size_t a = 0; a < n; ++a)
        for (std::size_t b = a + 1; b < n; ++b)
            for (std::size_t c = b + 1; c < n; ++c)
                for (std::size_t d = c + 1; d < n; ++d) {
                    GameObject* four[4] = {group[a], group[b], group[c], group[d]};
                    for (const auto& o : orders) {
                        std::vector<GameObject*> loop{four[o[0]], four[o[1]], four[o[2]], four[o[3]]};
                        bool closed = true;
                        for (int i = 0; i < 4; ++i) closed = closed && touching(loop[i], loop[(i + 1) % 4]);
                        if (!closed) continue;
                        if (!LinkGenerator::reach_cross_condition(as_list(loop), 150)) continue;
                        // Turn the loop so that it ends where the cross reaches the most.
                        int best_end = 3, most = -1;
                        for (int i = 0; i < 4; ++i) {
                            const int r = blast_reach(loop, loop[i], goal_pieces);
                            if (r > most) most = r, best_end = i;
                        }
                        std::rotate(loop.begin(), loop.begin() + (best_end + 1) % 4, loop.end());
                        if (most > 0) out.push_back(loop);
                        break;
                    }
                }
    return out;
}

// What to play next: the touch points, in order (one point: a tap). Empty: nothing to play.
// Specials in `refused` were tapped and nothing came of it: they are left alone.
std::vector<GameObject*> choose(const std::set<std::string>& goal_kinds, const std::set<GameObject*>& refused) {
    const Value normal_state = FE::all({FE::item("state", "=", "normal")});
    // An empty expression passes nothing; "all of none" passes every piece.
    const Value any_state = FE::all({});
    // Pieces of a colour goal count only through the specials a link makes: the longest links
    // (and the specials they leave) take more of them over a level than the greediest link.
    static const std::set<std::string> kColours = {"red", "green", "blue", "yellow", "pink", "white"};
    std::vector<GameObject*> goal_pieces, colour_pieces;
    for (const std::string& kind : goal_kinds)
        for (GameObject* p : query(FE::query(FE::any_tag({kind.c_str()}), any_state)))
            (kColours.count(kind) ? colour_pieces : goal_pieces).push_back(p);
    std::vector<GameObject*> all_goal_pieces = goal_pieces;
    all_goal_pieces.insert(all_goal_pieces.end(), colour_pieces.begin(), colour_pieces.end());
    auto playable = [&refused](std::vector<GameObject*> found) {
        found.erase(std::remove_if(found.begin(), found.end(), [&](GameObject* p) { return refused.count(p) > 0; }),
                    found.end());
        return found;
    };
    std::vector<GameObject*> specials = playable(query(FE::query(FE::any_tag({"special"}), normal_state)));
    const std::vector<GameObject*> chocolates = query(FE::query(FE::any_tag({"chocolate"}), any_state));
    if (!specials.empty()) {
        // The special nearest a goal obstacle; the first among equals.
        GameObject* tap = specials.front();
        for (GameObject* s : specials)
            if (aim_distance(s, goal_pieces) < aim_distance(tap, goal_pieces)) tap = s;
        return {tap};
    }
    std::vector<GameObject*> pieces =
        playable(query(FE::query(FE::any_tag({"normal", "random", "timing_bomb", "colorful"}), normal_state)));
    std::map<std::string, std::vector<GameObject*>> by_color;
    for (GameObject* p : pieces) by_color[p->get("color").to_string()].push_back(p);
    std::vector<GameObject*> best;
    int best_hits = std::numeric_limits<int>::min();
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
            std::vector<GameObject*> longest = longest_path(group);
            if (longest.size() < 3) continue;
            // The longest link, and the links of four in a square that make a cross.
            std::vector<std::vector<GameObject*>> links = squares(group, goal_pieces);
            links.insert(links.begin(), longest);
            for (const std::vector<GameObject*>& path : links) {
                // Its special goes off later at no cost: what it would reach counts too.
                int hits = goal_hits(path, goal_pieces) + std::max(blast_reach(path, path.front(), all_goal_pieces),
                                                                   blast_reach(path, path.back(), all_goal_pieces));
                // Breaking a chocolate keeps it from spreading this round.
                hits += goal_hits(path, chocolates) > 0;
                // A transform piece taken in a colour no goal counts is lost to the goals.
                for (GameObject* p : path)
                    if (p->get_category().has("transform") && !goal_kinds.count("transform_" + color)) hits -= 1;
                if (hits > best_hits || (hits == best_hits && path.size() > best.size())) {
                    best = path;
                    best_hits = hits;
                }
            }
        }
    }
    // A special made by the link stands where the link ends: end it where it reaches more, else
    // nearer the goal obstacles.
    if (best.size() >= 4) {
        const int front = blast_reach(best, best.front(), all_goal_pieces),
                  back = blast_reach(best, best.back(), all_goal_pieces);
        if (front > back || (front == back && aim_distance(best.front(), goal_pieces) < aim_distance(best.back(), goal_pieces)))
            std::reverse(best.begin(), best.end());
    }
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

Result play(const std::string& root, int level, uint64_t seed) {
    auto& director = engine::Director::instance();
    director.set_animation_interval(kFrame);
    director.set_backend(std::make_shared<engine::HeadlessBackend>());
    LevelRunner runner;
    std::string error;
    if (!runner.start({"", level, seed}, error)) return {"error: " + error};
    const auto wait_until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!runner.started()) {
        if (std::chrono::steady_clock::now() > wait_until) return {"error: the level did not start"};
        director.step(kFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    auto* scene = dynamic_cast<GameScene*>(GameGlobals::get().Scene.get());
    if (!scene) return {"error: no game scene"};
    const int start_moves = scene->move_left();
    // The goals still open (a boss level's never close).
    auto open_goals = [scene] {
        std::set<std::string> kinds;
        const Value reqs = scene->level_progress()["t_req_remain"];
        if (reqs.is_table())
            reqs.as_table().for_each([&](const Value& k, const Value& v) {
                if (v.to_number(0) > 0) kinds.insert(k.to_string());
            });
        return kinds;
    };

    auto& events = director.event_dispatcher();
    int still = 0, without_link = 0, round_frames = 0, after_verdict = 0;
    std::vector<GameObject*> touch, last_choice;
    std::set<GameObject*> refused;
    int last_score = -1, last_moves = -1, unchanged = 0;
    std::size_t next_touch = 0;
    Result result;
    int moves_left_at_verdict = 0;
    while (true) {
        director.step(kFrame);
        if (!scene->verdict().empty()) {
            // The bonus spends the moves left afterwards; the moves used are those before it.
            if (after_verdict == 0) moves_left_at_verdict = scene->move_left();
            // The bonus plays out the moves left; its score counts.
            if (++after_verdict > kAfterVerdictFrames || (scene->action_count() == 0 && after_verdict > 600)) break;
            continue;
        }
        if (++round_frames > kRoundFrames) return {"hung in " + scene->section(), start_moves - scene->move_left(),
                                                   scene->score(), 0};
        if (!touch.empty()) {
            GameObject* p = touch[next_touch];
            const engine::Vec2 at = p->world_position();
            if (next_touch == 0) events.touch_began(0, at);
            else events.touch_moved(0, at);
            if (++next_touch == touch.size()) {
                events.touch_ended(0, at);
                touch.clear();
                still = 0;
            }
            continue;
        }
        if (scene->section() != "hold_section" || scene->action_count() != 0) {
            still = 0;
            continue;
        }
        if (++still < kSettleFrames) continue;
        // A special whose tap changed neither the score nor the moves did not go off: it is left
        // alone until something changes. A link that keeps failing is tried again, every other
        // time from its other end, but not for ever.
        if (scene->score() != last_score || scene->move_left() != last_moves) {
            refused.clear();
            unchanged = 0;
        } else if (!last_choice.empty()) {
            if (last_choice.size() == 1) refused.insert(last_choice.front());
            if (++unchanged > kMaxRefused) return {"stuck", start_moves - scene->move_left(), scene->score(), 0};
        }
        touch = choose(open_goals(), refused);
        if (unchanged % 2 == 1 && touch.size() > 1) std::reverse(touch.begin(), touch.end());
        last_choice = touch;
        last_score = scene->score();
        last_moves = scene->move_left();
        next_touch = 0;
        if (g_trace) {
            std::string what, goals;
            for (GameObject* p : touch) what += p->class_key() + ":" + p->get("color").to_string() + " ";
            const Value left = scene->level_progress()["t_req_remain"];
            if (left.is_table())
                left.as_table().for_each([&](const Value& k, const Value& v) { goals += k.to_string() + "=" + v.to_string() + " "; });
            std::fprintf(stderr, "moves %d | goals %s| link %s\n", scene->move_left(), goals.c_str(), what.c_str());
        }
        if (touch.empty()) {
            if (++without_link > kStuckFrames)
                return {"stuck", start_moves - scene->move_left(), scene->score(), 0};
        } else {
            without_link = 0;
            round_frames = 0;
        }
    }
    result.verdict = scene->verdict();
    result.moves_used = start_moves - moves_left_at_verdict;
    result.score = scene->score();
    result.stars = result.verdict == "win" ? stars_of(root, level, result.score) : 0;
    return result;
}

// The run in a child process; its result comes back through a pipe as one line.
Result play_apart(const std::string& root, int level, uint64_t seed) {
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
        const std::string line = r.verdict + "\t" + std::to_string(r.moves_used) + "\t" + std::to_string(r.score) +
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
    char verdict[256] = {0};
    if (std::sscanf(text.c_str(), "%255[^\t]\t%d\t%d\t%d", verdict, &r.moves_used, &r.score, &r.stars) != 4)
        return {"crashed (status " + std::to_string(status) + ")"};
    r.verdict = verdict;
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string root = SOURCE_ROOT;
    int seeds = 10;
    bool summary = false;
    std::vector<int> levels;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--root" && i + 1 < argc) root = argv[++i];
        else if (a == "--seeds" && i + 1 < argc) seeds = std::atoi(argv[++i]);
        else if (a == "--summary") summary = true;
        else if (a == "--trace") g_trace = true;
        else if (!a.empty() && (std::isdigit(static_cast<unsigned char>(a[0])) || a[0] == '-'))
            levels.push_back(std::atoi(a.c_str()));
        else {
            std::fprintf(stderr, "usage: level_player [--root DIR] [--seeds N] [--summary] LEVEL...\n");
            return 2;
        }
    }
    if (levels.empty() || seeds < 1) {
        std::fprintf(stderr, "usage: level_player [--root DIR] [--seeds N] [--summary] LEVEL...\n");
        return 2;
    }
    int failed = 0;
    if (!summary) std::printf("level\tseed\tverdict\tmoves\tscore\tstars\n");
    else std::printf("level\twins\tmean_moves\tmean_stars\tother\n");
    for (int level : levels) {
        int wins = 0, moves = 0, stars = 0;
        std::map<std::string, int> other;
        for (int s = 1; s <= seeds; ++s) {
            const Result r = play_apart(root, level, static_cast<uint64_t>(s));
            if (!summary)
                std::printf("%d\t%d\t%s\t%d\t%d\t%d\n", level, s, r.verdict.c_str(), r.moves_used, r.score, r.stars);
            std::fflush(stdout);
            wins += r.verdict == "win";
            moves += r.moves_used;
            stars += r.stars;
            if (r.verdict != "win" && r.verdict != "lose") ++other[r.verdict];
            failed += r.verdict != "win" && r.verdict != "lose";
        }
        if (summary) {
            std::string others;
            for (const auto& [v, n] : other) others += (others.empty() ? "" : ", ") + v + " x" + std::to_string(n);
            std::printf("%d\t%d/%d\t%.1f\t%.1f\t%s\n", level, wins, seeds, double(moves) / seeds, double(stars) / seeds,
                        others.empty() ? "-" : others.c_str());
            std::fflush(stdout);
        }
    }
    return failed ? 1 : 0;
}
