#pragma once
#include <string>

#include "RouteTable.h"

namespace server {

// sns/*, channel/* and code/*: orders with their bill numbers, the gift entries' switch, and gift
// codes (once per account, never more than their uses, also under concurrent redeemers).
class StoreRoutes {
public:
    static constexpr std::size_t kMaxCode = 64;
    static constexpr std::size_t kMaxField = 256;
    static constexpr double kMaxPrice = 100000;
    static void add(RouteTable& table);
    // The sandbox payment of an order still open: marks it "paid", "failed" or "cancelled" as the
    // payment_outcome setting says and returns that state; refuses (UnknownId) any other bill.
    static std::string pay(Connection& db, const std::string& bill, int64_t now);
};

}  // namespace server
