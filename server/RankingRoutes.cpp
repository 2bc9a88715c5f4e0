/*
 * Stores level results and weekly shells, and answers rankings over them. update_chapter keeps a
 * player's best result per level and recomputes the totals on the player's row from those results.
 * do_venture adds shells to the player's row for the current week. The ranking handlers select at
 * most kListed rows, already sorted, and pass them to ranking(), which builds the JSON list.
 */
#include "RankingRoutes.h"

#include "Players.h"

namespace server {

namespace {

using R = RankingRoutes;
// Uses $1 for the player, so a query that embeds it must bind the player's id first.
const char* kFriendsOf = "(SELECT friend FROM friends WHERE player = $1)";
// The level information screen uploads the stored record even of a level never won (0 stars,
// score 0): such a row is no result and stays out of the rankings.

nlohmann::json ranking(const std::vector<Row>& rows, bool numbered) {
    nlohmann::json list = nlohmann::json::array();
    int rank = 0;
    for (const Row& r : rows) {
        nlohmann::json e = Players::short_record(r);
        e["score"] = r.integer(4);
        if (numbered) e["rank"] = ++rank;
        list.push_back(std::move(e));
    }
    return list;
}

nlohmann::json update_chapter(Call& c) {
    int64_t player = c.player();
    int64_t level = c.params.integer(2, 1, R::kMaxLevel);
    int64_t stars = c.params.integer(3, 0, 3);
    int64_t score = c.params.integer(4, 0, R::kMaxScore);
    // The totals below are summed from every result of the player, a concurrent call's included.
    Players::hold(c.db, player);
    // Stars and score are kept apart, each at its own best: 3 stars with 500 points followed by 1
    // star with 800 points leaves 3 stars and 800 points.
    c.db.query("INSERT INTO results (player, level, stars, score) VALUES ($1, $2, $3, $4)"
               " ON CONFLICT (player, level) DO UPDATE SET"
               " stars = CASE WHEN excluded.stars > results.stars THEN excluded.stars ELSE results.stars END,"
               " score = CASE WHEN excluded.score > results.score THEN excluded.score ELSE results.score END",
               {player, level, stars, score});
    // Recomputed from the stored results instead of added up, so repeating a level or sending the
    // same result twice does not inflate the totals. COALESCE gives 0 where no row matches, as for
    // a player whose only results have 0 stars.
    c.db.query("UPDATE players SET"
               " max_chapter = (SELECT COALESCE(MAX(level), 0) FROM results WHERE player = $1 AND stars > 0),"
               " total_star = (SELECT COALESCE(SUM(stars), 0) FROM results WHERE player = $1) WHERE id = $1",
               {player});
    return nullptr;
}

nlohmann::json level_friends(Call& c) {
    int64_t player = c.player();
    int64_t level = c.params.integer(2, 1, R::kMaxLevel);
    // The player is matched beside the friends, since the friends subquery need not name the
    // player, and so appears in the own list.
    return ranking(c.db.query(std::string("SELECT p.id, p.name, p.sex, p.head_url, r.score FROM results r"
                                          " JOIN players p ON p.id = r.player WHERE r.level = $2 AND r.score > 0 AND"
                                          " (r.player = $1 OR r.player IN ") +
                                  kFriendsOf + ") ORDER BY r.score DESC, p.id LIMIT $3",
                              {player, level, int64_t(R::kListed)}),
                   false);
}

// Here the level is the first parameter: no player is named or checked.
nlohmann::json level_world(Call& c) {
    int64_t level = c.params.integer(1, 1, R::kMaxLevel);
    return ranking(c.db.query("SELECT p.id, p.name, p.sex, p.head_url, r.score FROM results r"
                              " JOIN players p ON p.id = r.player WHERE r.level = $1 AND r.score > 0"
                              " ORDER BY r.score DESC, p.id LIMIT $2",
                              {level, int64_t(R::kListed)}),
                   false);
}

nlohmann::json do_venture(Call& c) {
    int64_t player = c.player();
    int64_t shells = c.params.integer(2, 0, R::kMaxShellsPerRun);
    // The database does the addition within one statement, so concurrent runs both count without
    // hold: 300 and then 200 shells give 500. The week is part of the key, so a new week starts a
    // new row and no reset is needed.
    c.db.query("INSERT INTO ventures (player, week, shells) VALUES ($1, $2, $3)"
               " ON CONFLICT (player, week) DO UPDATE SET shells = ventures.shells + excluded.shells",
               {player, c.week, shells});
    return nullptr;
}

// Reads no parameters; the week comes from the server's clock through the call.
nlohmann::json week_world(Call& c) {
    return ranking(c.db.query("SELECT p.id, p.name, p.sex, p.head_url, v.shells FROM ventures v"
                              " JOIN players p ON p.id = v.player WHERE v.week = $1"
                              " ORDER BY v.shells DESC, p.id LIMIT $2",
                              {c.week, int64_t(R::kListed)}),
                   true);
}

nlohmann::json week_friends(Call& c) {
    int64_t player = c.player();
    return ranking(c.db.query(std::string("SELECT p.id, p.name, p.sex, p.head_url, v.shells FROM ventures v"
                                          " JOIN players p ON p.id = v.player WHERE v.week = $2 AND"
                                          " (v.player = $1 OR v.player IN ") +
                                  kFriendsOf + ") ORDER BY v.shells DESC, p.id LIMIT $3",
                              {player, c.week, int64_t(R::kListed)}),
                   true);
}

}  // namespace

// Ids registered without a function get an empty handler. A route marked ReadsOnly must not write,
// so the two handlers that store something keep the default access.
void RankingRoutes::add(RouteTable& t) {
    t.add("chapter", "updateChapter", 2042, update_chapter);
    t.add("chapter", "getfriendRanklist", 2043, level_friends, RouteTable::ReadsOnly);
    t.add("chapterMgr", "getRanklist", 2072, level_world, RouteTable::ReadsOnly);
    t.add("seaVentureMgr", "loadRanklist", 2051);
    t.add("seaVentureMgr", "showRanklist", 2052, week_world, RouteTable::ReadsOnly);
    t.add("seaVentureMgr", "getRanklist", 2053);
    t.add("seaVentureMgr", "ranklistSort", 2054);
    t.add("seaVenture", "doVenture", 2061, do_venture);
    t.add("seaVenture", "getfriendRanklist", 2062, week_friends, RouteTable::ReadsOnly);
}

}  // namespace server
