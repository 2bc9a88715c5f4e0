/*
 * Handlers that turn a call's numbered parameters into statements on the players and daily tables
 * and return the JSON that is placed under "result". All but guest_login, which finds or makes the
 * player from an account, begin with the player the call names. They run inside the caller's
 * transaction, so an exception from a parameter or a missing row undoes what was written before
 * it.
 */
#include "AccountRoutes.h"


namespace server {

namespace {

// Account and type together identify a player. The name and sex sent are stored only when the row
// is made; a returning login changes login_time alone. loginType is 0 for a new row and 1 for a
// known one.
nlohmann::json guest_login(Call& c) {
    std::string account = c.params.text(1, AccountRoutes::kMaxAccount);
    int64_t type = c.params.integer(2, 0, 2);
    int64_t sex = c.params.integer(3, 0, AccountRoutes::kAvatars - 1);
    std::string name = c.params.text(4, AccountRoutes::kMaxName, true);
    auto known = c.db.query("SELECT id FROM players WHERE account = $1 AND account_type = $2", {account, type});
    if (known.empty()) {
        // On a conflict the INSERT returns no row instead of failing, so an empty answer means the
        // account already exists and has to be read again.
        auto made = c.db.query(
            "INSERT INTO players (account, account_type, name, sex, created, login_time)"
            " VALUES ($1, $2, $3, $4, $5, $5) ON CONFLICT (account, account_type) DO NOTHING RETURNING id",
            {account, type, name, sex, c.now});
        if (!made.empty()) return {{"guid", made[0].text(0)}, {"loginType", 0}};
        // Made by a login that ran at the same moment.
        known = c.db.query("SELECT id FROM players WHERE account = $1 AND account_type = $2", {account, type});
    }
    c.db.query("UPDATE players SET login_time = $2 WHERE id = $1", {known.at(0).integer(0), c.now});
    return {{"guid", known[0].text(0)}, {"loginType", 1}};
}

nlohmann::json charinfo(Call& c) {
    int64_t player = c.player();
    auto day = c.db.query("SELECT sent, got FROM daily WHERE player = $1 AND day = $2", {player, c.day});
    // A day without a row counts as 0 and 0, so the counters start afresh when c.day changes, with
    // no reset.
    int64_t sent = day.empty() ? 0 : day[0].integer(0), got = day.empty() ? 0 : day[0].integer(1);
    return {{"sendgiftnum", sent}, {"gotgiftnum", got}};
}

// Stores the text of position 2 in one of the player's text columns (a name from this file).
nlohmann::json store_text(Call& c, const char* column, std::size_t max_bytes) {
    int64_t player = c.player();
    std::string text = c.params.text(2, max_bytes, true);
    // Only values can be bound as parameters; a column name has to be part of the SQL text.
    c.db.query(std::string("UPDATE players SET ") + column + " = $2 WHERE id = $1", {player, text});
    return nullptr;
}

nlohmann::json archive(Call& c) { return store_text(c, "archive", AccountRoutes::kMaxArchive); }

// Writes login_time as well as reading, so add must not mark it ReadsOnly.
nlohmann::json load_archive(Call& c) {
    int64_t player = c.player();
    // A stored tourist login makes no request; the archive check at start is its sign of life.
    c.db.query("UPDATE players SET login_time = $2 WHERE id = $1", {player, c.now});
    return c.db.query("SELECT archive FROM players WHERE id = $1", {player}).at(0).text(0);
}

nlohmann::json modify_name(Call& c) {
    int64_t player = c.player();
    std::string name = c.params.text(2, AccountRoutes::kMaxName);
    int64_t sex = c.params.integer(3, 0, AccountRoutes::kAvatars - 1);
    c.db.query("UPDATE players SET name = $2, sex = $3 WHERE id = $1", {player, name, sex});
    return nullptr;
}

nlohmann::json user_data(Call& c) {
    int64_t player = c.player();
    return {{"headUrl", c.db.query("SELECT head_url FROM players WHERE id = $1", {player}).at(0).text(0)}};
}

nlohmann::json update_head_url(Call& c) { return store_text(c, "head_url", AccountRoutes::kMaxUrl); }

nlohmann::json share_count(Call& c) {
    int64_t player = c.player();
    // The database does the addition, so simultaneous calls do not lose a count as a read followed
    // by a write could.
    c.db.query("UPDATE players SET share_count = share_count + 1 WHERE id = $1", {player});
    return nullptr;
}

}  // namespace

void AccountRoutes::add(RouteTable& t) {
    t.add("account", "charinfo", 2005, charinfo, RouteTable::ReadsOnly);
    t.add("account", "guestLogin", 2007, guest_login);
    t.add("account", "archive", 2008, archive);
    t.add("account", "loadArchive", 2009, load_archive);
    t.add("account", "modifyName", 2010, modify_name);
    t.add("user", "getUserData", 2079, user_data, RouteTable::ReadsOnly);
    t.add("user", "updateDiamond", 2080);
    t.add("user", "updateCoin", 2081);
    t.add("user", "updateHeadUrl", 2082, update_head_url);
    t.add("user", "updateMdata", 2083);
    t.add("share", "statsShareCount", 2085, share_count);
}

}  // namespace server
