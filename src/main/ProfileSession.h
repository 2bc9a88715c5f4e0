#pragma once
#include <string>

// The profile of one account on this device, until a server login provides the account: signs
// in (the save files read, the energy tick and the daily-task check started) and describes the
// profile for tools.
class ProfileSession {
public:
    // The account a tool or a level run plays without a login: the one given, else the device's
    // tourist account from the account file when it has one, else local_player.
    static std::string device_player(const std::string& given);
    // false, with the reason, when the id cannot name save files.
    static bool sign_in(const std::string& player_id, std::string& error);
    // Currencies, energy with its countdown, bag, levels with stars and best scores, role and
    // skin, as one JSON object.
    static std::string profile_json();
};
