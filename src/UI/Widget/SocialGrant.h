#pragma once
#include <string>

// A reward of the social screens into the profile: every item through the bag, jewels also
// reported to analytics with the reason.
class SocialGrant {
public:
    static void grant(const std::string& item_id, int item_num, const std::string& reason);
};
