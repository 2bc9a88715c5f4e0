/*
 * Answers the friend calls from the players, friends and messages tables. The handlers that return
 * players share one SELECT prefix and turn rows into JSON through Players::record, some adding
 * fields of their own. The writing handlers look at how many rows changed and throw a Refusal when
 * there were none.
 */
#include "FriendRoutes.h"

#include "MessageRoutes.h"
#include "Players.h"

namespace server {

namespace {

// Stops after the shared columns, so a query can append columns of its own before FROM.
const std::string kSelect = std::string("SELECT ") + Players::kColumns;

nlohmann::json friend_list(Call& c) {
    int64_t player = c.player();
    // The two CASE columns tell whether the player sent this friend an energy request or an energy
    // gift on c.day. The limit is 501: 500 friends and the player's own record, which is sorted
    // among them.
    auto rows = c.db.query(
        kSelect +
            ", CASE WHEN EXISTS (SELECT 1 FROM messages m WHERE m.sender = $1 AND m.receiver = p.id AND m.type = $3"
            " AND m.day = $2) THEN 1 ELSE 0 END"
            ", CASE WHEN EXISTS (SELECT 1 FROM messages m WHERE m.sender = $1 AND m.receiver = p.id AND m.type = $4"
            " AND m.day = $2) THEN 1 ELSE 0 END"
            " FROM players p WHERE p.id = $1 OR p.id IN (SELECT friend FROM friends WHERE player = $1)"
            " ORDER BY p.max_chapter DESC, p.total_star DESC, p.id LIMIT $5",  // the own record and every friend
        {player, c.day, MessageRoutes::kEnergyRequest, MessageRoutes::kEnergyGift, int64_t(FriendRoutes::kMaxFriends) + 1});
    nlohmann::json list = nlohmann::json::array();
    for (const Row& r : rows) {
        nlohmann::json f = Players::record(r);
        // The query's own columns follow the shared ones, so the request flag is at kColumnCount
        // and the gift flag one further; this order must match the SELECT.
        f["isRequestGift"] = r.integer(Players::kColumnCount) != 0;
        f["isSendGift"] = r.integer(Players::kColumnCount + 1) != 0;
        list.push_back(std::move(f));
    }
    return list;
}

// Offers up to 10 players who are not yet friends, latest login first; the id settles equal times.
nlohmann::json recommend(Call& c) {
    int64_t player = c.player();
    auto rows = c.db.query(kSelect + " FROM players p WHERE p.id <> $1 AND p.id NOT IN"
                                     " (SELECT friend FROM friends WHERE player = $1)"
                                     " ORDER BY p.login_time DESC, p.id DESC LIMIT $2",
                           {player, int64_t(FriendRoutes::kRecommended)});
    nlohmann::json list = nlohmann::json::array();
    for (const Row& r : rows) list.push_back(Players::record(r));
    return list;
}

nlohmann::json search(Call& c) {
    int64_t player = c.player();
    int64_t found = c.other_player(2);
    auto rows = c.db.query(kSelect + " FROM players p WHERE p.id = $1", {found});
    // Takes the first row without a check, so it counts on other_player giving the id of an
    // existing player.
    nlohmann::json r = Players::record(rows[0]);
    r["bIsfriend"] = Players::are_friends(c.db, player, found) ? "1" : "0";
    return r;
}

// Deletes the friendship in both directions, for players 7 and 9 the rows (7, 9) and (9, 7), so
// neither still lists the other.
nlohmann::json unfriend(Call& c) {
    int64_t player = c.player(), other = c.player(2);
    c.db.query("DELETE FROM friends WHERE (player = $1 AND friend = $2) OR (player = $2 AND friend = $1)",
               {player, other});
    if (c.db.changes() == 0) throw Refusal(ErrCode::NotAllowed, "not friends");
    return nullptr;
}

nlohmann::json send_invite(Call& c) {
    int64_t player = c.player();
    int64_t inviter = c.other_player(2);
    if (inviter == player) throw Refusal(ErrCode::NotAllowed, "a player cannot invite themself");
    // The test for NULL and the write are one statement, so a second inviter cannot replace the
    // first: it changes no row and is refused.
    c.db.query("UPDATE players SET invited_by = $2 WHERE id = $1 AND invited_by IS NULL", {player, inviter});
    if (c.db.changes() == 0) throw Refusal(ErrCode::AlreadyDone, "this player named an inviter before");
    return nullptr;
}

nlohmann::json invite_state(Call& c) {
    int64_t player = c.player();
    auto invited = c.db.query("SELECT CASE WHEN invited_by IS NULL THEN 0 ELSE 1 END FROM players WHERE id = $1", {player});
    // Counted from the rows that name this player, so there is no separate counter to keep in
    // step.
    auto count = c.db.query("SELECT COUNT(*) FROM players WHERE invited_by = $1", {player});
    return {{"is_invited", invited.at(0).integer(0)}, {"invite_count", count.at(0).integer(0)}};
}

}  // namespace

void FriendRoutes::add(RouteTable& t) {
    t.add("friend", "unfriend", 2023, unfriend);
    t.add("friend", "recommendFriends", 2026, recommend, RouteTable::ReadsOnly);
    t.add("friend", "searchFriendById", 2027, search, RouteTable::ReadsOnly);
    t.add("friend", "getFriendlist", 2028, friend_list, RouteTable::ReadsOnly);
    t.add("friend", "send_invite_msg", 2029, send_invite);
    t.add("friend", "getPersonalInviteState", 2030, invite_state, RouteTable::ReadsOnly);
}

}  // namespace server
