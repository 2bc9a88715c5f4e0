#pragma once
#include <optional>
#include <string>

#include "engine/base/Value.h"
#include "engine/ui/Timeline.h"
#include "engine/ui/Widget.h"

namespace engine {

// Reads the project's layout files: a screen asks for "item_info.csb" and gets the node tree and
// the timeline of res/layouts/item_info.json (along the asset lookup order).
//
//   {"size": [1080, 1920], "fps": 60,
//    "root": {"name": "root", "type": "Node", "children": [
//       {"name": "image_dia", "type": "Image", "image": "images/dialog/dialog_frame.png",
//        "position": [540, 960], "anchor": [0.5, 0.5], "size": [800, 600], "z": 1,
//        "scale": [1, 1], "rotation": 0, "opacity": 255, "visible": true, "color": "#ffffff",
//        "percent_position": [0.5, 0.5], "percent_size": [1, 1], "touch": false, "children": []}]},
//    "timeline": {"animations": [{"name": "x_in", "start": 0, "end": 15}],
//                 "events": [{"frame": 15, "name": "x_in_end"}],
//                 "tracks": [{"node": "image_dia", "property": "scale",
//                             "frames": [{"frame": 0, "value": [0.2, 0.2]}, {"frame": 15, "value": [1, 1]}]}]}}
//
// Types: Node, Panel ("background" colour), Image, Button (an image with its touch on), Text and
// BitmapText ("text", "font_size", "align": left/center/right, "area": [w, h]), LoadingBar
// ("image", "percent", "direction": left/right), RadialProgress ("percent"), ScrollView and
// ListView ("direction": vertical/horizontal, "inner_size", "margin"), TextField ("placeholder",
// "max_length"). Track properties: position, scale, rotation, opacity, visible.
class LayoutReader {
public:
    struct Layout {
        Ptr<Widget> root;
        Ptr<Timeline> timeline;
        std::string error;  // empty when the file was read
        explicit operator bool() const { return error.empty(); }
    };

    // "x.csb" (or "x") -> "layouts/x.json".
    static std::string layout_path(const std::string& name);
    // A missing or broken file gives an empty root and timeline, and the error (also logged).
    static Layout load(const std::string& name);
    // The layout file's document, for a screen that builds many copies of one layout with build();
    // nothing, with the reason load() would log, when it is missing or broken.
    static std::optional<Value> read(const std::string& name, std::string& error);
    static Layout parse(const std::string& name, const std::string& json_text);
    static Layout build(const std::string& name, const Value& document);
    // A fresh copy of the widget at a path of child names below the layout's root
    // ("node/list/panel_1"): a list's row template, built anew for every row. Null (and logged)
    // when the layout or the path is missing.
    static Ptr<Widget> load_part(const std::string& name, const std::string& path);
};

}  // namespace engine
