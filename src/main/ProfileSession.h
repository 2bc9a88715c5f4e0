#pragma once
#include <string>

// The profile of one account on this device, until a server login provides the account: signs
// in (the save files read, the energy tick and the daily-task check started) and describes the
// profile for tools.
class ProfileSession {
public:
    // false, with the reason, when the id cannot name save files.
    static bool sign_in(const std::string& player_id, std::string& error);
    // Currencies, energy with its countdown, bag, levels with stars and best scores, role and
    // skin, as one JSON object.
    static std::string profile_json();
};
