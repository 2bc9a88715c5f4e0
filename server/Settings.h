#pragma once
#include <map>
#include <string>

#include "Database.h"

namespace server {

// The operator's settings, kept in the database so every server on it reads the same.
class Settings {
public:
    // "1": the game shows its gift entries; anything else hides them.
    static constexpr const char* kGiftVisible = "gift_visible";
    // The sandbox payment's outcome: "success", "failure" or "cancel".
    static constexpr const char* kPaymentOutcome = "payment_outcome";

    // The known settings with their defaults.
    static const std::map<std::string, std::string>& defaults();
    static std::string get(Connection& db, const std::string& key);
    // Throws std::invalid_argument for an unknown key or a value it does not take.
    static void set(Connection& db, const std::string& key, const std::string& value);
};

}  // namespace server
