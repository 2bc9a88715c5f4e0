/*
 * Creates and settles sandbox orders, redeems gift codes and reports whether gifts are shown. An
 * order starts in the state 'created' under a bill number made from the day and its id; pay()
 * later moves it once to a final state chosen by the payment setting. Redeeming relies on
 * conditional statements and the count of changed rows, read directly after each one.
 */
#include "StoreRoutes.h"

#include <atomic>
#include <cstdio>
#include <unistd.h>

#include "Settings.h"

namespace server {

namespace {

using S = StoreRoutes;

nlohmann::json create_order(Call& c) {
    int64_t player = c.player();
    std::string charge = c.params.text(2, S::kMaxCode);
    // These two calls only check; the values are stored further down as the JSON text that was
    // sent, so 6.5 is kept as "6.5" without a trip through double.
    c.params.number(3, 0, S::kMaxPrice);
    c.params.number(4, 0, S::kMaxPrice * 10);
    int64_t platform = c.params.integer(5, 0, 100);
    std::string signature = c.params.text(6, S::kMaxField, true);
    std::string environment = c.params.text(7, S::kMaxField, true);
    // The bill number holds the order's own id, known only once it is stored.
    static std::atomic<uint64_t> placeholders{0};
    // The process id and the counter keep placeholders apart between concurrent calls and between
    // processes on one machine.
    std::string placeholder = "new-" + std::to_string(getpid()) + "-" + std::to_string(++placeholders);
    auto made = c.db.query("INSERT INTO orders (bill, player, charge_code, price, price_tenths, platform, signature,"
                           " environment, state, created) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, 'created', $9)"
                           " RETURNING id",
                           {placeholder, player, charge, c.params.at(3).dump(), c.params.at(4).dump(),
                            platform, signature, environment, c.now});
    char bill[32];
    // Day 20240315 and id 42 give 2024031500000042. Eight digits is a minimum width, so a longer
    // id lengthens the bill and is not cut.
    std::snprintf(bill, sizeof bill, "%08lld%08lld", static_cast<long long>(c.day),
                  static_cast<long long>(made.at(0).integer(0)));
    c.db.query("UPDATE orders SET bill = $2 WHERE id = $1", {made[0].integer(0), std::string(bill)});
    return std::string(bill);
}

nlohmann::json gift_visible(Call& c) { return Settings::get(c.db, Settings::kGiftVisible); }

nlohmann::json redeem(Call& c) {
    int64_t player = c.player();
    std::string code = c.params.text(2, S::kMaxCode);
    auto found = c.db.query("SELECT type FROM codes WHERE code = $1 AND revoked = 0", {code});
    if (found.empty()) throw Refusal(ErrCode::UnknownId, "no such gift code");
    // The redemption is claimed before a use is counted. If the code then proves used up, the
    // refusal rolls this row back, and the account is not marked as having redeemed it.
    c.db.query("INSERT INTO redemptions (code, player, time) VALUES ($1, $2, $3) ON CONFLICT DO NOTHING",
               {code, player, c.now});
    if (c.db.changes() == 0) throw Refusal(ErrCode::AlreadyDone, "this account redeemed the code before");
    // One conditional statement: concurrent redeemers never take more than the code's uses.
    c.db.query("UPDATE codes SET used = used + 1 WHERE code = $1 AND revoked = 0 AND (uses = 0 OR used < uses)", {code});
    if (c.db.changes() == 0) throw Refusal(ErrCode::LimitReached, "the gift code is used up");
    return {{"type", found[0].integer(0)}};
}

}  // namespace

std::string StoreRoutes::pay(Connection& db, const std::string& bill, int64_t now) {
    std::string outcome = Settings::get(db, Settings::kPaymentOutcome);
    std::string state = outcome == "success" ? "paid" : outcome == "cancel" ? "cancelled" : "failed";
    // The condition on state lets an order settle only once: a second call for the same bill
    // changes no row and is refused like an unknown one.
    db.query("UPDATE orders SET state = $2, settled = $3 WHERE bill = $1 AND state = 'created'", {bill, state, now});
    if (db.changes() == 0) throw Refusal(ErrCode::UnknownId, "no open order " + bill);
    return state;
}

// Of the two redeem methods only redeem_2 has a handler.
void StoreRoutes::add(RouteTable& t) {
    t.add("sns", "createOrder", 2073, create_order);
    t.add("sns", "refreshOrder", 2074);
    t.add("channel", "gift_visible", 2075, gift_visible, RouteTable::ReadsOnly);
    t.add("code", "redeem", 2077);
    t.add("code", "redeem_2", 2078, redeem);
}

}  // namespace server
