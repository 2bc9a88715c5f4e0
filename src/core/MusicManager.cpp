/*
 * Plays music and effects through the audio engine under two on/off switches, and holds back a
 * sound that would clash with one just played. The switches and the current track share one
 * record, filled on first use; a changed switch is also written to the store. play_sound checks
 * the clash list, tags its key for a time window and then plays, while update, run by the
 * director's scheduler, counts the tags down. That countdown starts with the first getInstance
 * call, which creates the manager.
 */
#include "core/MusicManager.h"

#include <memory>
#include <optional>
#include <vector>

#include "core/ResourceManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"

namespace {

constexpr const char* kMusicKey = "music_enable";
constexpr const char* kEffectKey = "effect_enable";

struct Switches {
    bool music = true;
    bool effect = true;
    // The track last given to play_bg_music, kept so that a change of the music switch can start
    // it again; empty until then.
    std::string track;
    bool track_loop = false;
};

// Read from the store once, on first use.
std::optional<Switches>& switches_slot() {
    static std::optional<Switches> s;
    return s;
}

Switches& switches() {
    auto& slot = switches_slot();
    if (!slot) {
        auto& store = engine::KeyValueStore::instance();
        // A switch missing from the store counts as on.
        slot = Switches{store.get_bool(kMusicKey, true), store.get_bool(kEffectKey, true), "", false};
    }
    return *slot;
}

// Held by pointer so that reset_for_tests can destroy the manager and the next getInstance can
// build a new one.
std::unique_ptr<MusicManager>& instance_slot() {
    static std::unique_ptr<MusicManager> manager;
    return manager;
}

// Key played -> keys that silence it while tagged.
const StringMap<std::vector<std::string>>& conflict_list() {
    // The relation runs one way: VOICE_lightning is refused while VOICE_good is tagged, but
    // VOICE_good is refused only while VOICE_cross is. A key that lists itself cannot be repeated
    // within its own window.
    static const StringMap<std::vector<std::string>> list = {
        {"VOICE_good", {"VOICE_cross"}},
        {"VOICE_lightning", {"VOICE_good", "VOICE_great", "VOICE_perfect", "VOICE_excellent"}},
        {"Combo_Voice_Audio", {"Combo_Voice_Audio"}},
        {"Goal_Audio", {"Goal_Audio"}},
    };
    return list;
}

void start_track(const std::string& path, bool loop, bool enabled) {
    auto& audio = engine::AudioEngine::instance();
    // The track is started even when music is off and then paused, so the engine already has it
    // loaded as the current one.
    audio.play_music(path, loop);
    if (enabled) audio.resume_music();
    else audio.pause_music();
}

}  // namespace

void MusicManager::play_bg_music(const std::string& path, bool loop) {
    Switches& s = switches();
    engine::AudioEngine::instance().stop_music();
    s.track = path;
    s.track_loop = loop;
    start_track(path, loop, s.music);
}

// The remembered track is kept, so a later setBgMusicEnable starts it again, paused if the switch
// is off.
void MusicManager::stop_bg_music() { engine::AudioEngine::instance().stop_music(); }

void MusicManager::resume_bg_music() { engine::AudioEngine::instance().resume_music(); }

void MusicManager::set_music_volume(double volume) { engine::AudioEngine::instance().set_music_volume(volume); }

bool MusicManager::getBgMusicEnable() { return switches().music; }

void MusicManager::setBgMusicEnable(bool enable) {
    Switches& s = switches();
    s.music = enable;
    engine::KeyValueStore::instance().set_bool(kMusicKey, enable);
    // A jingle started once stays a jingle: the track restarts with its own loop flag.
    if (!s.track.empty()) start_track(s.track, s.track_loop, enable);
}

bool MusicManager::getEffectEnable() { return switches().effect; }

void MusicManager::setEffectEnable(bool enable) {
    switches().effect = enable;
    engine::KeyValueStore::instance().set_bool(kEffectKey, enable);
    // Runs for both values, so looping effects already playing end as well; play_effect alone
    // would only hold back new ones.
    engine::AudioEngine::instance().stop_all_effects();
}

void MusicManager::play_effect(const std::string& path, bool loop) {
    if (switches().effect) engine::AudioEngine::instance().play_effect(path, loop);
}

void MusicManager::preloadEffect(const std::string& path) { engine::AudioEngine::instance().preload_effect(path); }

// A key the table lacks still gets a sound of its own: the key names its stand-in.
std::string MusicManager::audio_path_of(const std::string& key) {
    return ResourceManager::getInstance().getAudioPathByKey(key).value_or(key);
}

MusicManager& MusicManager::getInstance() {
    auto& slot = instance_slot();
    if (!slot) slot.reset(new MusicManager());
    return *slot;
}

// The countdown keeps running across scenes: a scheduler entry of the director, not a node.
MusicManager::MusicManager() {
    // The callback captures this, so the destructor has to unschedule it before the object goes.
    engine::Director::instance().scheduler().schedule_update(this, 0, [this](double dt) { update(dt); });
}

MusicManager::~MusicManager() { engine::Director::instance().scheduler().unschedule_update(this); }

bool MusicManager::check_conflict(const std::string& key) const {
    auto it = conflict_list().find(key);
    if (it == conflict_list().end()) return false;
    for (const auto& other : it->second)
        if (t_play_tags_.count(other)) return true;
    return false;
}

void MusicManager::play_sound(const std::string& key, double window) {
    if (check_conflict(key)) return;
    // Tagged before play_effect looks at the switch, so a key blocks others for its window even
    // when effects are off. Playing a tagged key that does not list itself starts its window
    // afresh.
    t_play_tags_[key] = window;
    play_effect(audio_path_of(key), false);
}

void MusicManager::update(double dt) {
    for (auto it = t_play_tags_.begin(); it != t_play_tags_.end();) {
        it->second -= dt;
        // erase returns the next entry, so the iterator moves on only in the other branch. A
        // window of 0.5 with steps of 0.2 leaves 0.3, then 0.1, and goes on the third step.
        if (it->second <= 0) it = t_play_tags_.erase(it);
        else ++it;
    }
    engine::AudioEngine::instance().update(dt);
}

void MusicManager::reset_for_tests() {
    // Forgets the record, track included, but leaves the store alone: the next use reads the saved
    // switches again.
    switches_slot().reset();
    // Destroying the manager drops its tags and unschedules its update.
    instance_slot().reset();
    engine::AudioEngine::instance().stop_all_effects();
    engine::AudioEngine::instance().stop_music();
}
