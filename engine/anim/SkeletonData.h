#pragma once
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Renderer.h"

namespace engine {

// A named moment of an animation (seconds from its start) reported to the event listener.
struct FrameEvent {
    std::string name;
    double time = 0;
    double number = 0;
    std::string text;
};

// How one skin draws the figure.
struct SkinLook {
    std::string shape;  // empty: the figure kind's shape
    Rgba color{150, 150, 150, 255};
    std::string mark;   // empty: no mark
    std::optional<Rgba> mark_color;  // empty: a lighter tone of color
    std::string label;  // text drawn over the figure
    bool face = false;  // selected look: brighter ring and a face
    double scale = 1;   // of the figure's size in this skin
};

// Timing of one animation and how it changes the figure while it plays. Channels run over one
// cycle (u from 0 to 1); a finished animation that does not loop holds u = 1.
struct AnimationInfo {
    double duration = 1;
    std::vector<FrameEvent> events;  // by time
    double scale_from = 1, scale_to = 1;
    double bounce = 0;               // extra scale at the middle of the cycle
    double alpha_from = 1, alpha_to = 1;
    double blink = 0;                // alpha dip, twice a cycle
    double spin = 0;                 // degrees turned over a cycle
    double shake = 0;                // side-to-side, as a fraction of the figure's width
    std::string overlay;             // "ring", "halo", "flash", "burst", "sparks" or empty
    std::optional<Rgba> tint;        // body colour blended in, fading over the cycle
    std::optional<Rgba> color;       // body colour while it plays, held once it has ended
    std::string label;               // replaces the skin's label while playing
};

// The descriptor of one skeleton: what the procedural figure looks like in each skin and how long
// each named animation lasts. Loaded from res/skeletons/<stem>.json, shared and never changed:
//
//   {"kind": "piece",            piece, special, obstacle, boss, figure, effect, line, ui, decoration
//    "shape": "circle",          optional; else the kind's shape
//    "size": [128, 128],         the figure at load scale 1, centred on the node's origin
//    "skin": "red",              shown first; else the first skin
//    "skins": {"red": {"color": "#e8453c", "mark": "heart", "mark_color": "#ffd0d0",
//                      "label": "5", "face": false, "scale": 1, "shape": "circle"}},
//    "animations": {"touch": {"duration": 0.2, "scale": [1, 1.15], "bounce": 0, "alpha": [1, 1],
//                             "blink": 0, "spin": 0, "shake": 0, "overlay": "ring", "tint": "#ff0000", "color": "#4fc3f7",
//                             "label": "Good", "events": [{"name": "hit", "time": 0.1,
//                                                          "number": 1, "text": ""}]}}}
//
// Only "duration" is required of an animation; colours are "#rrggbb", "#rrggbbaa" or [r, g, b, a].
class SkeletonData {
public:
    // Parses descriptor text; nullptr and *error on text that is no descriptor. Bad entries are
    // logged with the name and skipped.
    static std::shared_ptr<SkeletonData> parse(const std::string& name, const std::string& text,
                                               std::string* error);
    // The descriptor of a skeleton file path ("spine/normal_sugar" or ".json"/".atlas" forms),
    // shared by every node of that file. A missing or broken descriptor gives the stand-in and
    // one log line.
    static std::shared_ptr<const SkeletonData> load(const std::string& path);
    // A grey figure with the initials of the name that takes every skin and animation name
    // (one second each), so callers waiting for an animation's end still go on.
    static std::shared_ptr<SkeletonData> stand_in(const std::string& name);

    const std::string& name() const { return name_; }
    const std::string& kind() const { return kind_; }
    const std::string& shape() const { return shape_; }
    Size size() const { return size_; }
    // Where the figure's centre stands from the node's origin, as a skeleton's root bone may put it.
    Vec2 offset() const { return offset_; }
    const std::string& default_skin() const { return default_skin_; }
    bool is_stand_in() const { return stand_in_; }

    // Null for a name the descriptor does not hold.
    const SkinLook* skin(const std::string& name) const;
    const AnimationInfo* animation(const std::string& name) const;
    std::vector<std::string> animation_names() const;

    // Logs an unknown skin or animation name the first time it is asked for.
    void warn_unknown(const std::string& what, const std::string& name) const;

private:
    std::string name_;
    std::string kind_ = "piece";
    std::string shape_;
    Size size_{128, 128};
    Vec2 offset_{0, 0};
    std::string default_skin_;
    std::map<std::string, SkinLook> skins_;
    std::map<std::string, AnimationInfo> animations_;
    bool stand_in_ = false;
    SkinLook any_skin_;
    AnimationInfo any_animation_;
    mutable std::set<std::string> warned_;
};

}  // namespace engine
