/*
 * Turns a goal's kind into a resource key and a sprite; stand_in_colour and the given size are
 * applied only when the sprite has no file path.
 */
#include "UI/Widget/GoalPicture.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "core/ResourceManager.h"

std::string GoalPicture::key(const std::string& kind) {
    if (kind == "fenced") return "IMAGES_CANDY_FENCE";
    if (kind == "ten") return "IMAGES_CANDY_CROSS";
    // "transform_blue" loses its 10-character prefix and becomes "BALL_blue", then "BALL_BLUE".
    std::string key = kind.rfind("transform_", 0) == 0 ? "BALL_" + kind.substr(10) : kind;
    // The unsigned char matters: toupper is undefined for a negative char.
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::toupper(c); });
    return "IMAGES_CANDY_" + key;
}

engine::Color3 GoalPicture::stand_in_colour(const std::string& kind) {
    static const std::map<std::string, engine::Color3> colours = {
        {"red", {229, 57, 53}},    {"green", {67, 160, 71}},  {"blue", {30, 136, 229}},
        {"yellow", {253, 216, 53}}, {"pink", {236, 64, 122}}, {"white", {245, 245, 245}},
        {"ice", {179, 229, 252}},  {"chocolate", {121, 85, 72}}, {"panda", {66, 66, 66}},
    };
    for (const auto& [name, colour] : colours)
        if (kind == name || kind == "transform_" + name) return colour;
    // Kinds without an entry, such as "fenced" and "ten", share this colour.
    return {255, 204, 128};
}

engine::Ptr<engine::Sprite> GoalPicture::create(const std::string& kind, const engine::Size& stand_in_size) {
    auto sprite = ResourceManager::getInstance().getSpriteByKey(key(kind));
    if (!sprite) sprite = engine::Sprite::create();
    if (sprite->path().empty()) {
        sprite->set_color(stand_in_colour(kind));
        sprite->set_content_size(stand_in_size);
    }
    return sprite;
}
