#include "core/ResourceManager.h"

#include "engine/anim/Descriptor.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

using engine::Value;

namespace {

// A key table "script/<name>.json" along the asset lookup order; an empty table (logged) when it
// is missing or broken, so every lookup then answers "missing".
Value load_key_table(const std::string& name) {
    std::string relative = "script/" + name + ".json";
    std::string path = engine::FileUtils::instance().full_path_for_asset(relative);
    std::string error = "not found";
    if (!path.empty()) {
        if (auto text = engine::FileUtils::read_file(path)) {
            if (auto parsed = engine::parse_json(*text, &error); parsed && parsed->is_table()) return *parsed;
            if (error.empty()) error = "not a table";
        } else {
            error = "cannot be read";
        }
    }
    engine::log("key table " + relative + ": " + error);
    return Value::table();
}

Value table_or_empty(Value v) { return v.is_table() ? v : Value::table(); }

}  // namespace

ResourceManager& ResourceManager::getInstance() {
    static ResourceManager instance(load_key_table("sprite_res_key"), load_key_table("spine_res_key"),
                                    load_key_table("particle_res_key"), load_key_table("font_res_key"),
                                    load_key_table("audio_res_key"), load_key_table("text_string"),
                                    load_key_table("tips_string"));
    return instance;
}

ResourceManager::ResourceManager(Value sprites, Value spines, Value particles, Value fonts, Value audio, Value texts,
                                 Value tips)
    : sprites_(table_or_empty(sprites)),
      spines_(table_or_empty(spines)),
      particles_(table_or_empty(particles)),
      fonts_(table_or_empty(fonts)),
      audio_(table_or_empty(audio)),
      texts_(table_or_empty(texts)),
      tips_(table_or_empty(tips)) {}

std::optional<std::string> ResourceManager::text_at(const Value& table, const Value& key) {
    Value v = table.get(key);
    if (!v.is_string()) return std::nullopt;
    return v.as_string();
}

std::optional<std::string> ResourceManager::keyed_path(const Value& table, const std::string& key) {
    auto path = key.empty() ? std::nullopt : text_at(table, Value(key));
    if (!path) engine::logf("%s not found", key.c_str());
    return path;
}

void ResourceManager::note_missing_file(const std::string& key, const std::string& path) {
    if (!reported_.insert(key).second) return;
    engine::log("resource key " + key + ": " + path + " is not among the assets; drawing a stand-in");
}

engine::Ptr<engine::Sprite> ResourceManager::getSpriteByKey(const std::string& key) {
    auto path = keyed_path(sprites_, key);
    if (!path) return nullptr;
    auto sprite = engine::Sprite::create(*path);
    if (sprite->path().empty()) note_missing_file(key, *path);
    return sprite;
}

std::optional<std::pair<std::string, std::string>> ResourceManager::getSpinePathsByKey(const std::string& key) const {
    Value pair = spines_.get(Value(key));
    if (!pair.is_table() || !pair[1].is_string() || !pair[2].is_string()) return std::nullopt;
    return std::make_pair(pair[1].as_string(), pair[2].as_string());
}

engine::Ptr<engine::SkeletonNode> ResourceManager::getSpineByKey(const std::string& key, double scale) {
    auto paths = key.empty() ? std::nullopt : getSpinePathsByKey(key);
    if (!paths) {
        engine::logf("%s not found", key.c_str());
        return nullptr;
    }
    if (engine::find_descriptor("skeletons", engine::descriptor_stem(paths->first)).empty())
        note_missing_file(key, paths->first);
    return engine::SkeletonNode::create(paths->first, paths->second, scale);
}

engine::Ptr<engine::ParticleSystemNode> ResourceManager::getParticleByKey(const std::string& key) {
    auto path = keyed_path(particles_, key);
    if (!path) return nullptr;
    if (engine::find_descriptor("particles", engine::descriptor_stem(*path)).empty()) note_missing_file(key, *path);
    return engine::ParticleSystemNode::create(*path);
}

std::optional<std::string> ResourceManager::getPicturePathByKey(const std::string& key) {
    return keyed_path(sprites_, key);
}

std::optional<std::string> ResourceManager::getTextStringByKey(const std::string& key) const {
    return text_at(texts_, Value(key));
}

std::optional<std::string> ResourceManager::getFontPathByKey(const std::string& key) const {
    return text_at(fonts_, Value(key));
}

std::optional<std::string> ResourceManager::getAudioPathByKey(const std::string& key) const {
    return text_at(audio_, Value(key));
}

std::optional<std::string> ResourceManager::getTipsStringByKey(int index) const {
    return text_at(tips_, Value(index));
}

int ResourceManager::getTipsCount() const { return static_cast<int>(tips_.len()); }
