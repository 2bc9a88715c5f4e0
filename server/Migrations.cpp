/*
 * Brings a database's schema up to the newest version listed here and records how far it has come.
 * apply first makes sure that schema_version holds its row, then runs one version per transaction
 * until the stored number equals newest(). dialect fits each statement to the backend just before
 * it runs. Where the backend has a schema lock, both kinds of transaction take it before anything
 * else, so servers starting together on one database take turns.
 */
#include "Migrations.h"

#include <string>
#include <vector>

namespace server {

namespace {

// "{serial}" stands for the backend's automatically numbered primary key.
const std::vector<std::vector<std::string>>& versions() {
    // Entry n leads from version n to n + 1, so the position in the list is the version: with one
    // entry newest() is 1, and a database at 0 runs entry 0.
    static const std::vector<std::vector<std::string>> list = {
        {
            "CREATE TABLE players (id {serial}, account TEXT NOT NULL, account_type BIGINT NOT NULL,"
            " name TEXT NOT NULL, sex BIGINT NOT NULL, head_url TEXT NOT NULL DEFAULT '',"
            " archive TEXT NOT NULL DEFAULT '', created BIGINT NOT NULL, login_time BIGINT NOT NULL,"
            " max_chapter BIGINT NOT NULL DEFAULT 0, total_star BIGINT NOT NULL DEFAULT 0,"
            " invited_by BIGINT, share_count BIGINT NOT NULL DEFAULT 0, UNIQUE (account, account_type))",
            "CREATE INDEX players_invited_by ON players (invited_by)",
            "CREATE TABLE friends (player BIGINT NOT NULL, friend BIGINT NOT NULL, PRIMARY KEY (player, friend))",
            "CREATE TABLE messages (id {serial}, receiver BIGINT NOT NULL, sender BIGINT NOT NULL,"
            " type BIGINT NOT NULL, day BIGINT NOT NULL, created BIGINT NOT NULL, handled BIGINT NOT NULL DEFAULT 0)",
            "CREATE INDEX messages_receiver ON messages (receiver, handled)",
            "CREATE INDEX messages_pair ON messages (sender, receiver, type, day)",
            "CREATE TABLE daily (player BIGINT NOT NULL, day BIGINT NOT NULL, sent BIGINT NOT NULL DEFAULT 0,"
            " got BIGINT NOT NULL DEFAULT 0, PRIMARY KEY (player, day))",
            "CREATE TABLE mails (id {serial}, player BIGINT, type BIGINT NOT NULL, title TEXT NOT NULL,"
            " content TEXT NOT NULL, award TEXT NOT NULL, created BIGINT NOT NULL, revoked BIGINT NOT NULL DEFAULT 0)",
            "CREATE INDEX mails_player ON mails (player)",
            "CREATE TABLE mail_reads (mail BIGINT NOT NULL, player BIGINT NOT NULL, time BIGINT NOT NULL,"
            " PRIMARY KEY (mail, player))",
            "CREATE TABLE results (player BIGINT NOT NULL, level BIGINT NOT NULL, stars BIGINT NOT NULL,"
            " score BIGINT NOT NULL, PRIMARY KEY (player, level))",
            "CREATE INDEX results_level ON results (level, score)",
            "CREATE TABLE ventures (player BIGINT NOT NULL, week BIGINT NOT NULL, shells BIGINT NOT NULL,"
            " PRIMARY KEY (player, week))",
            "CREATE INDEX ventures_week ON ventures (week, shells)",
            "CREATE TABLE codes (code TEXT PRIMARY KEY, type BIGINT NOT NULL, uses BIGINT NOT NULL,"
            " used BIGINT NOT NULL DEFAULT 0, revoked BIGINT NOT NULL DEFAULT 0, created BIGINT NOT NULL)",
            "CREATE TABLE redemptions (code TEXT NOT NULL, player BIGINT NOT NULL, time BIGINT NOT NULL,"
            " PRIMARY KEY (code, player))",
            "CREATE TABLE orders (id {serial}, bill TEXT NOT NULL UNIQUE, player BIGINT NOT NULL,"
            " charge_code TEXT NOT NULL, price TEXT NOT NULL, price_tenths TEXT NOT NULL, platform BIGINT NOT NULL,"
            " signature TEXT NOT NULL, environment TEXT NOT NULL, state TEXT NOT NULL, created BIGINT NOT NULL,"
            " settled BIGINT)",
            "CREATE TABLE settings (key TEXT PRIMARY KEY, value TEXT NOT NULL)",
        },
    };
    return list;
}

// Text without the token comes back as it was. What serial_primary_key() returns must not contain
// the token: the search goes on from the start of the replacement and would find it again without
// end.
std::string dialect(std::string sql, const Database& db) {
    const std::string token = "{serial}";
    for (auto at = sql.find(token); at != std::string::npos; at = sql.find(token, at))
        sql.replace(at, token.size(), db.serial_primary_key());
    return sql;
}

}  // namespace

int Migrations::newest() { return static_cast<int>(versions().size()); }

int Migrations::apply(Database& db) {
    const std::string lock = db.schema_lock();
    db.transaction([&](Connection& c) {
        // Taken before the row is looked for: two servers could otherwise both find none and both
        // insert one.
        if (!lock.empty()) c.query(lock);
        c.query("CREATE TABLE IF NOT EXISTS schema_version (version BIGINT NOT NULL)");
        // The table is to hold a single row: the version is read from the first row, and the
        // UPDATE below has no WHERE. A new database starts at 0.
        if (c.query("SELECT version FROM schema_version").empty())
            c.query("INSERT INTO schema_version (version) VALUES (0)");
    });
    for (;;) {
        bool done = false;
        db.transaction([&](Connection& c) {
            if (!lock.empty()) c.query(lock);
            // Read again inside the transaction: another server may have applied it meanwhile.
            int current = static_cast<int>(c.query("SELECT version FROM schema_version").at(0).integer(0));
            // Checked before versions() is indexed with current, which would lie past the end of
            // the list here.
            if (current > newest())
                throw DatabaseError("the database holds schema version " + std::to_string(current) +
                                    ", newer than this server's " + std::to_string(newest()));
            // The return leaves only the lambda, so done carries the news to the loop outside.
            if (current == newest()) {
                done = true;
                return;
            }
            for (const std::string& sql : versions()[current]) c.query(dialect(sql, db));
            // Written in the same transaction as the version's statements, so that the number
            // rises only together with them. The loop then comes round for the next version, or to
            // find that none is left.
            c.query("UPDATE schema_version SET version = $1", {int64_t(current + 1)});
        });
        if (done) return newest();
    }
}

}  // namespace server
