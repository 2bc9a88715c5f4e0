#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "Database.h"

namespace server {

// The player records every route shares: the id check and the public record other players see.
class Players {
public:
    // The columns of a public record, for "SELECT " + kColumns + " FROM players p ...".
    static constexpr const char* kColumns = "p.id, p.name, p.sex, p.head_url, p.max_chapter, p.total_star, p.login_time";
    static constexpr std::size_t kColumnCount = 7;

    // Refuses (UnknownId) an id that names no player.
    static void require(Connection& db, int64_t id);
    // Holds the player's row to the end of the transaction, so that calls of one player which
    // check before they write take turns (PostgreSQL runs them side by side at READ COMMITTED).
    static void hold(Connection& db, int64_t id);
    // guid, name, sex, headUrl, maxChapter, totalStar, logintime from a row read with kColumns.
    static nlohmann::json record(const Row& row);
    // guid, name, sex, headUrl only (an inbox message's sender, a ranking row).
    static nlohmann::json short_record(const Row& row);
    static bool are_friends(Connection& db, int64_t a, int64_t b);
};

}  // namespace server
