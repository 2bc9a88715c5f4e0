#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Widget;
}  // namespace engine

// What the running scene shows that takes touches, as a touch script and --dump-ui see it:
// every visible widget whose touch is on, topmost first (the order touches ask them in).
class UiInspector {
public:
    struct Entry {
        std::string name;
        std::string text;          // its label (a text field: what was typed), if any
        engine::Vec2 centre;       // in touch coordinates
        engine::Size size;
        bool enabled = true;       // false: a button shown dark
        int layer = -1;            // the open dialog it is on, an index of the layer stack (-1: none)
        std::optional<engine::Rect> clip;  // what the nearest clipping node around it shows
        std::optional<engine::Rect> holder_box;  // the nearest touchable widget around it (a map, a list)
        engine::Widget* widget = nullptr;  // valid until the scene changes; do not keep
    };
    static std::vector<Entry> widgets();
    // A text as drawn: the box its lines cover, and what holds it, so that a text running past
    // its button, its scroll view or the screen shows.
    struct TextBox {
        std::string text;
        engine::Rect box;                   // the drawn lines, in touch coordinates
        std::string holder;                 // the nearest touchable widget around it ("" for none)
        std::optional<engine::Rect> holder_box;
        std::optional<engine::Rect> clip;   // the nearest clipping node around it
        int layer = -1;                     // as for a widget
    };
    // Every visible non-empty label, in drawing order.
    static std::vector<TextBox> texts();
    // The k-th (from 1) of that name (blanks around a widget's name aside) in widgets() order;
    // nothing when there is none.
    static std::optional<Entry> find(const std::string& name, int k = 1);
    // The names on screen, topmost first, for a message: "a, b, c" (or "nothing").
    static std::string names_on_screen();
    // One JSON record: "scene" (the running scene's class), "clock", "layers" (the layer stack,
    // bottom first, by class), "widgets", "widget_places" (each widget's layer and clip, in the
    // same order), "texts" and "overlays".
    static std::string dump(double clock);
    // A node's class, without namespaces ("TitleScene", "PauseLayer").
    static std::string class_of(const engine::Node& node);
};
