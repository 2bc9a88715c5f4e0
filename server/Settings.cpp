/*
 * Reads and writes operator settings, with the table of defaults serving also as the list of keys
 * that may be set.
 */
#include "Settings.h"

#include <stdexcept>

namespace server {

const std::map<std::string, std::string>& Settings::defaults() {
    static const std::map<std::string, std::string> table = {{kGiftVisible, "1"}, {kPaymentOutcome, "success"}};
    return table;
}

// A stored row wins over the default; a key with neither gives an empty text instead of an error.
std::string Settings::get(Connection& db, const std::string& key) {
    auto rows = db.query("SELECT value FROM settings WHERE key = $1", {key});
    if (!rows.empty()) return rows[0].text(0);
    auto d = defaults().find(key);
    return d == defaults().end() ? std::string() : d->second;
}

void Settings::set(Connection& db, const std::string& key, const std::string& value) {
    if (!defaults().count(key)) throw std::invalid_argument("unknown setting " + key);
    // Only this setting has its values checked; gift_visible takes any text.
    if (key == kPaymentOutcome && value != "success" && value != "failure" && value != "cancel")
        throw std::invalid_argument("payment_outcome is success, failure or cancel");
    db.query("INSERT INTO settings (key, value) VALUES ($1, $2) ON CONFLICT (key) DO UPDATE SET value = excluded.value",
             {key, value});
}

}  // namespace server
