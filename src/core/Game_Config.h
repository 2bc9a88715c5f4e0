#pragma once
#include <string>

// The build's debug switches, read from section "game_config" of the settings file in the
// writable directory (native_settings.json), so a developer's data folder turns them on and a
// player's never has them: {"game_config": {"TEST_MODE": 1}}. Each counts as on only at 1.
class Game_Config {
public:
    static constexpr const char* kSection = "game_config";
    // TEST_MODE: 1 opens the developer scene's entry on the hub; 0 when unset or anything else.
    static int test_mode();
    // test_head_url: the picture the capture tools' "loadHead" downloads; empty when unset.
    static std::string test_head_url();
};
