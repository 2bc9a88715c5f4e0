#pragma once
#include <string>

#include "GameEx/Foundations/StringHash.h"

// The one gateway between the game and the audio engine: one background track, sound effects
// by path, the music and effect switches (kept in the key-value store as "music_enable" and
// "effect_enable"), and, for sounds played by audio key, a short window per key in which listed
// keys silence each other so that voices and repeated sounds do not pile up.
//
//     MusicManager::play_bg_music(path, true);
//     MusicManager::getInstance().play_sound("Goal_Audio");   // dropped within 0.1 s of the last
class MusicManager {
public:
    static constexpr double kDefaultWindow = 0.1;

    // ---- the class's own operations ----
    static void play_bg_music(const std::string& path, bool loop);
    static void stop_bg_music();
    static void resume_bg_music();
    static void set_music_volume(double volume);
    static bool getBgMusicEnable();
    // Stores the switch and starts the current track again from its beginning, with the loop
    // flag it was started with, paused when the switch is off.
    static void setBgMusicEnable(bool enable);
    static bool getEffectEnable();
    // Stores the switch and stops every playing effect, whichever the flag.
    static void setEffectEnable(bool enable);
    // Plays the file when effects are on; otherwise nothing.
    static void play_effect(const std::string& path, bool loop = false);
    static void preloadEffect(const std::string& path);
    // The file of an audio key, from the audio key table. No recordings ship: the audio engine
    // plays each missing file as a short tone of its own.
    static std::string audio_path_of(const std::string& key);

    // ---- the instance: play tags and their countdown ----
    static MusicManager& getInstance();
    // Unless a key that silences this one is tagged: tags the key for `window` seconds and plays
    // its file, not looped. The tag is set also while effects are off.
    void play_sound(const std::string& key, double window = kDefaultWindow);
    bool check_conflict(const std::string& key) const;
    bool is_tagged(const std::string& key) const { return t_play_tags_.count(key) > 0; }
    // The per-frame countdown of the tags; also lets the audio engine free finished voices.
    void update(double dt);

    // Forgets the switches read, the current track and the tags (a test starts afresh).
    static void reset_for_tests();

    ~MusicManager();

private:
    MusicManager();

    StringMap<double> t_play_tags_;
};
