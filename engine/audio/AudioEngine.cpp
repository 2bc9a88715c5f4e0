/*
 * Plays effects and music through SDL_mixer while keeping its own record of what is playing. The
 * device is opened on first need, by open_device, and the calls that reach the mixer depend on its
 * result. Effects go from sound_of, which caches one sound per path, to a voice that update counts
 * down. Music is one track at a time, either from a file or synthesized on the worker, and
 * music_token_ ties a finished synthesis to the request that asked for it.
 */
#include "engine/audio/AudioEngine.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <memory>

#include "engine/audio/MixerLibrary.h"
#include "engine/audio/ToneSynth.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Worker.h"

namespace engine {

namespace {
constexpr int kFrequency = ToneSynth::kRate;
constexpr double kMusicStandInSeconds = 4;

double chunk_seconds(const MixerLibrary& mix, const Mix_Chunk* chunk) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!chunk || !mix.query_spec(&frequency, &format, &channels) || frequency <= 0) return AudioEngine::kStandInSeconds;
    const int bytes_per_frame = (SDL_AUDIO_BITSIZE(format) / 8) * channels;
    return bytes_per_frame > 0 ? static_cast<double>(chunk->alen) / bytes_per_frame / frequency : AudioEngine::kStandInSeconds;
}
}  // namespace

AudioEngine& AudioEngine::instance() {
    static AudioEngine engine;
    return engine;
}

// Runs as the process ends. The sound stops here, but the device is left open: closing it waits
// for the audio thread to finish its buffer, and the system closes it with the process anyway.
AudioEngine::~AudioEngine() {
    // Chunks and music are loaded only with a device, so without one there is nothing to free, and
    // mix_ may be null.
    if (!device_) return;
    mix_->halt_channel(-1);
    free_music();
    for (auto& [path, sound] : sounds_) mix_->free_chunk(static_cast<Mix_Chunk*>(sound.chunk));
}

void AudioEngine::load_ahead() { MixerLibrary::open_ahead(); }

bool AudioEngine::has_device() { return open_device(); }

bool AudioEngine::open_device() {
    // One attempt per process: a failure is final, and later calls return false without logging
    // again.
    if (tried_device_) return device_;
    tried_device_ = true;
    // SDL would take over SIGINT and SIGTERM as quit events that a program without a window never
    // reads, so Ctrl-C could not stop it: the program decides what they do.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log(std::string("audio: no audio device (") + SDL_GetError() + "); sound plays to nothing");
        return false;
    }
    std::string why;
    mix_ = MixerLibrary::open(why);
    if (!mix_ || mix_->open_audio(kFrequency, AUDIO_S16SYS, 1, 1024) != 0) {
        log("audio: cannot open the mixer (" + (mix_ ? std::string(SDL_GetError()) : why) + "); sound plays to nothing");
        // Undoes the SDL_InitSubSystem above, which had succeeded.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Applies the cap and volume that may have been set before there was a device. The volume is
    // scaled to the mixer's range: 0.5 becomes 64 of 128.
    mix_->allocate_channels(max_effects_);
    mix_->volume_music(static_cast<int>(music_volume_ * MIX_MAX_VOLUME));
    device_ = true;
    return true;
}

void AudioEngine::set_max_effects(int count) {
    // A count below 1 becomes 1. Voices are appended as they start, so the loop below stops the
    // oldest ones until the rest fit.
    max_effects_ = std::max(1, count);
    if (open_device()) mix_->allocate_channels(max_effects_);
    while (static_cast<int>(voices_.size()) > max_effects_) stop_effect(voices_.front().id);
}

AudioEngine::Sound& AudioEngine::sound_of(const std::string& path) {
    auto it = sounds_.find(path);
    if (it != sounds_.end()) return it->second;
    Sound sound;
    if (open_device()) {
        const std::string file = path.empty() ? std::string() : FileUtils::instance().full_path_for_asset(path);
        Mix_Chunk* chunk = !file.empty() && FileUtils::is_file(file) ? mix_->load_wav(file.c_str()) : nullptr;
        if (!chunk) {
            const std::vector<uint8_t> bytes = ToneSynth::effect(path, kStandInSeconds);
            // The mixer decodes the whole WAV into the chunk, so the local bytes may go
            // afterwards. The final 1 lets it close the SDL_RWops.
            chunk = mix_->load_wav_rw(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
        }
        sound.chunk = chunk;
        sound.seconds = chunk_seconds(*mix_, chunk);
    }
    return sounds_.emplace(path, sound).first->second;
}

void AudioEngine::preload_effect(const std::string& path) { sound_of(path); }

int AudioEngine::play_effect(const std::string& path, bool loop) {
    if (static_cast<int>(voices_.size()) >= max_effects_) return -1;
    Sound& sound = sound_of(path);
    // Stays -1 when there is no chunk; the voice is still booked for its length, so the cap and
    // the counts work the same in silence.
    int channel = -1;
    if (sound.chunk) {
        // Channel -1 asks for any free one. The last argument counts repeats after the first play:
        // -1 for endless, 0 for once.
        channel = mix_->play_channel(-1, static_cast<Mix_Chunk*>(sound.chunk), loop ? -1 : 0);
        if (channel < 0) return -1;
    }
    voices_.push_back({next_voice_, channel, sound.seconds, loop});
    ++effects_started_;
    return next_voice_++;
}

void AudioEngine::stop_effect(int voice) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
    if (it == voices_.end()) return;
    if (it->channel >= 0 && device_) mix_->halt_channel(it->channel);
    voices_.erase(it);
}

void AudioEngine::stop_all_effects() {
    if (device_) mix_->halt_channel(-1);
    voices_.clear();
}

// Voices end by counted time, not by asking the mixer, so this works without a device. With 0.15 s
// left and steps of 0.1, a voice goes on the second call.
void AudioEngine::update(double dt) {
    for (Voice& v : voices_)
        if (!v.loop) v.left -= dt;
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.loop && v.left <= 0; }),
                  voices_.end());
}

void AudioEngine::free_music() {
    if (music_) {
        mix_->halt_music();
        mix_->free_music(static_cast<Mix_Music*>(music_));
        music_ = nullptr;
    }
    music_bytes_.clear();
}

void AudioEngine::play_music(const std::string& path, bool loop) {
    // Comes first because it also changes music_token_; the token captured further down must be
    // the one after that change.
    stop_music();
    music_path_ = path;
    music_loop_ = loop;
    music_paused_ = false;
    ++music_starts_;
    if (!open_device()) return;
    const std::string file = path.empty() ? std::string() : FileUtils::instance().full_path_for_asset(path);
    if (Mix_Music* music = !file.empty() && FileUtils::is_file(file) ? mix_->load_mus(file.c_str()) : nullptr) {
        music_ = music;
        // Here the count is of plays, not repeats, so once is 1 where an effect passes 0.
        mix_->play_music(music, loop ? -1 : 1);
        return;
    }
    // A stand-in track takes milliseconds to make, and a level's start would wait for them: the
    // worker makes it, and it starts a frame or two later unless another track came first.
    auto track = std::make_shared<std::vector<uint8_t>>();
    const unsigned token = music_token_;
    Worker::instance().run(
        [track, path] {
            *track = ToneSynth::music(path, kMusicStandInSeconds);
            return true;
        },
        [this, track, token, loop](bool) {
            // Any stop or new track since the request has moved the token on: captured as 5 and
            // now 6, this result is dropped.
            if (token != music_token_ || !device_) return;
            // Moved into the member before loading, because the track keeps reading these bytes
            // while it plays.
            music_bytes_ = std::move(*track);
            auto* music = mix_->load_mus_rw(SDL_RWFromConstMem(music_bytes_.data(), static_cast<int>(music_bytes_.size())), 1);
            music_ = music;
            if (!music) return;
            mix_->play_music(music, loop ? -1 : 1);
            // A pause that came while the track was being made had nothing to act on, so it is
            // applied now.
            if (music_paused_) mix_->pause_music();
        });
}

void AudioEngine::stop_music() {
    ++music_token_;  // a stand-in still being made for the track before does not start
    if (device_) free_music();
    music_paused_ = false;
}

void AudioEngine::pause_music() {
    music_paused_ = true;
    if (device_) mix_->pause_music();
}

void AudioEngine::resume_music() {
    music_paused_ = false;
    if (device_) mix_->resume_music();
}

void AudioEngine::set_music_volume(double volume) {
    music_volume_ = std::clamp(volume, 0.0, 1.0);
    if (device_) mix_->volume_music(static_cast<int>(music_volume_ * MIX_MAX_VOLUME));
}

}  // namespace engine
