#pragma once
#include <optional>
#include <set>
#include <string>

#include "engine/anim/ParticleSystemNode.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/base/Value.h"
#include "engine/scene/Sprite.h"

// Assets and texts by short key, from the seven key tables shipped under res/script
// (sprite_res_key, spine_res_key, particle_res_key, font_res_key, audio_res_key, text_string,
// tips_string). Not the game-play cache (ResourceManagerEx): the two share no key.
//
//   auto close = ResourceManager::getInstance().getSpriteByKey("DIALOG_FRAME");
//   std::string path = *ResourceManager::getInstance().getAudioPathByKey("Click1_Audio");
//
// Display objects are new on every call, without a parent; the caller adds them to the scene.
// A key whose file is not among the assets still gives its object, drawn as the engine's
// stand-in, and is logged once with its path so that a wrong path in a table shows.
class ResourceManager {
public:
    static ResourceManager& getInstance();
    // Tables given directly (tests); a nil table counts as empty.
    ResourceManager(engine::Value sprites, engine::Value spines, engine::Value particles, engine::Value fonts,
                    engine::Value audio, engine::Value texts, engine::Value tips);

    // Null (and "<key> not found" printed) for a key the table does not hold.
    engine::Ptr<engine::Sprite> getSpriteByKey(const std::string& key);
    engine::Ptr<engine::SkeletonNode> getSpineByKey(const std::string& key, double scale);
    engine::Ptr<engine::ParticleSystemNode> getParticleByKey(const std::string& key);
    std::optional<std::string> getPicturePathByKey(const std::string& key);

    // Silent when the key is missing.
    std::optional<std::string> getTextStringByKey(const std::string& key) const;
    std::optional<std::string> getFontPathByKey(const std::string& key) const;
    std::optional<std::string> getAudioPathByKey(const std::string& key) const;
    std::optional<std::string> getTipsStringByKey(int index) const;
    // Number of tips (the entries 1..n of tips_string).
    int getTipsCount() const;

    // The (skeleton, atlas) pair of an animation key.
    std::optional<std::pair<std::string, std::string>> getSpinePathsByKey(const std::string& key) const;

private:
    static std::optional<std::string> text_at(const engine::Value& table, const engine::Value& key);
    std::optional<std::string> keyed_path(const engine::Value& table, const std::string& key);
    void note_missing_file(const std::string& key, const std::string& path);

    engine::Value sprites_, spines_, particles_, fonts_, audio_, texts_, tips_;
    std::set<std::string> reported_;  // keys whose missing file was logged
};
