#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Renderer.h"

namespace engine {

// Helpers shared by the skeleton and particle descriptors.

// The stem a file path names: "spine/normal_sugar.json", "res/spine/chest.atlas" and
// "spine/normal_sugar" give "spine/normal_sugar"; "particle/bling.plist" gives "particle/bling".
std::string descriptor_stem(const std::string& path);

// Full path of "<folder>/<stem>.json" along the asset lookup order, or empty.
std::string find_descriptor(const std::string& folder, const std::string& stem);

// FNV-1a: the same text gives the same number on every machine (seeds from keys).
uint64_t stable_hash(const std::string& text);

// "#rrggbb", "#rrggbbaa" or [r, g, b] / [r, g, b, a] (0..255); nullopt for anything else.
std::optional<Rgba> parse_color(const Value& v);

// The descriptor object of a JSON text; nullopt (with *error) for bad JSON or a non-object.
std::optional<Value> parse_descriptor_object(const std::string& text, std::string* error);

// Capital initials of the last path part: "spine/normal_sugar" gives "NS".
std::string initials_of(const std::string& stem);

// The descriptor of a file path, parsed once per file and shared. A file that is missing, cannot be
// read or holds no descriptor gives the stand-in and one log line (per stem for missing files).
template <class Data>
std::shared_ptr<const Data> load_descriptor(const char* what, const std::string& folder, const std::string& path,
                                            std::shared_ptr<Data> (*parse)(const std::string&, const std::string&,
                                                                           std::string*),
                                            std::shared_ptr<Data> (*stand_in)(const std::string&)) {
    static std::unordered_map<std::string, std::shared_ptr<const Data>> by_file, missing;
    std::string stem = descriptor_stem(path);
    std::string file = find_descriptor(folder, stem);
    if (!file.empty()) {
        auto it = by_file.find(file);
        if (it != by_file.end()) return it->second;
        std::string error = "cannot be read";
        std::shared_ptr<const Data> d;
        if (auto text = FileUtils::read_file(file)) d = parse(stem, *text, &error);
        if (!d) {
            log(std::string(what) + " descriptor " + file + ": " + error + "; drawing a stand-in");
            d = stand_in(stem);
        }
        by_file.emplace(file, d);
        return d;
    }
    auto it = missing.find(stem);
    if (it != missing.end()) return it->second;
    log(std::string(what) + " descriptor for \"" + path + "\" not found (" + folder + "/" + stem +
        ".json); drawing a stand-in");
    std::shared_ptr<const Data> d = stand_in(stem);
    missing.emplace(stem, d);
    return d;
}

}  // namespace engine
