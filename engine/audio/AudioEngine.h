#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

struct MixerLibrary;

// Background music on one channel and short sound effects on a fixed number of voices, on
// SDL_mixer. A path with no file behind it plays a short synthesized tone of its own (the same
// path, the same tone), so nothing needs recordings. Without an audio device the engine keeps
// the same books (voices and their lengths, the music's state) and plays to nothing.
//
//     AudioEngine& audio = AudioEngine::instance();
//     audio.set_max_effects(8);
//     int voice = audio.play_effect("audio/Goal_Audio.ogg");   // -1: every voice is busy
//     audio.update(dt);                                        // every frame
class AudioEngine {
public:
    static AudioEngine& instance();
    ~AudioEngine();
    // Starts loading the sound library on a thread of its own, so that the first sound finds it
    // loaded; a run that plays no sound need not call it.
    static void load_ahead();

    // Seconds of an effect stand-in.
    static constexpr double kStandInSeconds = 0.15;

    // Voices that may sound at once, 1 or more (default 8); an effect past the cap is not started.
    void set_max_effects(int count);
    int max_effects() const { return max_effects_; }
    // Starts an effect; its voice id, or -1 when every voice is busy.
    int play_effect(const std::string& path, bool loop = false);
    void preload_effect(const std::string& path);
    void stop_effect(int voice);
    void stop_all_effects();
    int playing_effects() const { return static_cast<int>(voices_.size()); }
    // Effects started since the process began.
    int effects_started() const { return effects_started_; }
    // Frees voices whose effect has ended; the frame loop calls it with the frame's seconds.
    void update(double dt);

    // Stops the playing track and starts this one from its beginning (a synthesized stand-in for a
    // path with no file starts once the worker has made it).
    void play_music(const std::string& path, bool loop);
    void stop_music();
    void pause_music();
    void resume_music();
    // 0 to 1.
    void set_music_volume(double volume);
    double music_volume() const { return music_volume_; }
    const std::string& music_path() const { return music_path_; }
    bool music_loop() const { return music_loop_; }
    bool music_paused() const { return music_paused_; }
    // Times the current track was started from its beginning.
    int music_starts() const { return music_starts_; }

    // Whether sound reaches a device (false: the books are kept, nothing is heard).
    bool has_device();

private:
    struct Voice {
        int id;
        int channel;  // -1 without a device
        double left;  // seconds; looping voices never run out
        bool loop;
    };
    struct Sound {
        void* chunk = nullptr;  // Mix_Chunk, null without a device
        double seconds = kStandInSeconds;
    };

    AudioEngine() = default;
    bool open_device();
    Sound& sound_of(const std::string& path);
    void free_music();

    bool tried_device_ = false;
    bool device_ = false;
    const MixerLibrary* mix_ = nullptr;  // set with the device
    int max_effects_ = 8;
    int next_voice_ = 1;
    int effects_started_ = 0;
    std::vector<Voice> voices_;
    std::map<std::string, Sound> sounds_;
    std::string music_path_;
    bool music_loop_ = false;
    bool music_paused_ = false;
    int music_starts_ = 0;
    double music_volume_ = 1;
    void* music_ = nullptr;                  // Mix_Music
    std::vector<uint8_t> music_bytes_;       // a stand-in track streams from here
    unsigned music_token_ = 0;               // changes whenever the track stops
};

}  // namespace engine
