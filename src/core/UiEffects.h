#pragma once
#include <functional>
#include <string>

// The one way the UI kit sounds its clicks: by audio key, resolved through the audio key table,
// handed to the effect player installed by the audio service (none installed: silence). Tests
// install a recorder.
class UiEffects {
public:
    using Player = std::function<void(const std::string& audio_key, const std::string& path)>;

    // Returns the previous player.
    static Player set_player(Player p);
    // Plays the key's file once; a key without a file is passed on with an empty path.
    static void play(const std::string& audio_key);
};
