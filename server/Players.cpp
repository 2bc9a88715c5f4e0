/*
 * Checks, locks and compares player rows for the route handlers and shapes them into the JSON that
 * other players see.
 */
#include "Players.h"

#include "Params.h"

namespace server {

void Players::require(Connection& db, int64_t id) {
    if (db.query("SELECT 1 FROM players WHERE id = $1", {id}).empty())
        throw Refusal(ErrCode::UnknownId, "no player " + std::to_string(id));
}

// Setting the column to itself locks the row without changing its value. An id without a row locks
// nothing and raises no error, so call require first.
void Players::hold(Connection& db, int64_t id) {
    db.query("UPDATE players SET login_time = login_time WHERE id = $1", {id});
}

// Needs id, name, sex and head_url as the first four columns; whatever follows them is left to the
// caller.
nlohmann::json Players::short_record(const Row& row) {
    return {{"guid", row.text(0)}, {"name", row.text(1)}, {"sex", row.text(2)}, {"headUrl", row.text(3)}};
}

nlohmann::json Players::record(const Row& row) {
    nlohmann::json r = short_record(row);
    r["maxChapter"] = row.integer(4);
    r["totalStar"] = row.integer(5);
    r["logintime"] = row.integer(6);
    return r;
}

bool Players::are_friends(Connection& db, int64_t a, int64_t b) {
    return !db.query("SELECT 1 FROM friends WHERE player = $1 AND friend = $2", {a, b}).empty();
}

}  // namespace server
