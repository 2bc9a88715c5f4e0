/*
 * Walks the live scene tree and reports what is on screen in world coordinates: the touchable
 * widgets, the drawn texts and a JSON record of both. widgets() and texts() each walk the running
 * scene and then the notification node, and entry_of and around work out the box and surroundings
 * of a node they meet. find, names_on_screen and dump build on widgets(), whose order, topmost
 * first, gives NAME#k its meaning. Entries hold plain widget pointers and boxes of that moment, so
 * use them before the scene changes.
 */
#include "UiInspector.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <typeinfo>

#include "GameEx/Components/Scene/GameScene.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "UI/Widget/ButtonWrap.h"
#include "core/LayerManager.h"
#include "engine/scene/Director.h"
#include "engine/render/TextMeasure.h"
#include "engine/scene/Label.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

namespace {
double rounded(double v) { return std::round(v * 1000) / 1000; }

// The first label at or under the node, depth first.
std::string label_of(engine::Node* node) {
    // A text or text field ends the search at its node; if it is empty, the caller goes on to the
    // next sibling. Visibility isn't looked at, so a hidden label can be the one reported.
    if (auto* field = dynamic_cast<engine::TextField*>(node)) return field->text();
    if (auto* text = dynamic_cast<engine::Text*>(node)) return text->string();
    for (const auto& child : node->children())
        if (std::string found = label_of(child.get()); !found.empty()) return found;
    return "";
}

// The world box of a rectangle of the node's own space.
engine::Rect world_box(const engine::Node* node, const engine::Rect& local) {
    // All four corners are taken because under rotation any of them can be the outermost. The
    // result is upright: a 10 by 10 square turned by 45 degrees gives a box about 14.14 wide.
    const double x0 = local.origin.x, y0 = local.origin.y, x1 = x0 + local.size.width, y1 = y0 + local.size.height;
    double l = 1e300, b = 1e300, r = -1e300, t = -1e300;
    for (const engine::Vec2 corner : {engine::Vec2(x0, y0), engine::Vec2(x1, y0), engine::Vec2(x0, y1), engine::Vec2(x1, y1)}) {
        const engine::Vec2 w = node->convert_to_world_space(corner);
        l = std::min(l, w.x), b = std::min(b, w.y), r = std::max(r, w.x), t = std::max(t, w.y);
    }
    return engine::Rect(l, b, r - l, t - b);
}

// Where the label's lines land in its own space, as Label::draw places them: a wrapped text
// may run past the height it was given, an unwrapped one past its fixed width.
engine::Rect drawn_lines(const engine::Label& label) {
    double widest = 0;
    for (const auto& line : label.lines()) widest = std::max(widest, engine::TextMeasure::measure(line, label.font_size()).width);
    const engine::Size box = label.content_size();
    const double anchor_x = label.alignment() == engine::Label::Align::Left ? 0 : (label.alignment() == engine::Label::Align::Center ? 0.5 : 1);
    const double height = label.line_height() * label.lines().size();
    return engine::Rect(anchor_x * box.width - anchor_x * widest, box.height / 2 - height / 2, widest, height);
}

// What is around a node: the dialog it is on (an index of the layer stack, -1 for none), the
// nearest touchable widget and the nearest clipping node above it.
struct Around {
    int layer = -1;
    std::string holder;
    std::optional<engine::Rect> holder_box, clip;
};
Around around(engine::Node* node) {
    Around a;
    const auto layers = LayerManager::getInstance().layers();
    // Starts at the node itself, so the root of a dialog counts as on its own layer. The search
    // for holder and clip below starts at the parent, so a widget isn't its own holder.
    for (const engine::Node* n = node; n && a.layer < 0; n = n->parent())
        if (auto it = std::find(layers.begin(), layers.end(), n); it != layers.end()) a.layer = static_cast<int>(it - layers.begin());
    for (engine::Node* up = node->parent(); up; up = up->parent()) {
        // The first clipping node met going up wins. Clips further up aren't intersected with it,
        // so the visible part may be smaller than this box.
        if (!a.clip && up->clip_rect()) a.clip = world_box(up, *up->clip_rect());
        auto* w = dynamic_cast<engine::Widget*>(up);
        // Tested on the box and not on the name, since the nearest touchable widget may have an
        // empty name.
        if (!a.holder_box && w && w->touch_enabled()) {
            a.holder = w->name();
            a.holder_box = world_box(w, engine::Rect(0, 0, w->content_size().width, w->content_size().height));
        }
    }
    return a;
}

UiInspector::Entry entry_of(engine::Widget* w) {
    UiInspector::Entry e;
    e.widget = w;
    e.name = w->name();
    e.text = label_of(w);
    const engine::Size s = w->content_size();
    const engine::Vec2 corners[] = {w->convert_to_world_space({0, 0}), w->convert_to_world_space({s.width, 0}),
                                    w->convert_to_world_space({0, s.height}),
                                    w->convert_to_world_space({s.width, s.height})};
    double x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const auto& c : corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    // The middle of the upright box is also the middle of a rotated widget, as opposite corners
    // lie evenly around it. A tap by name is sent to this point.
    e.centre = {(x0 + x1) / 2, (y0 + y1) / 2};
    e.size = {x1 - x0, y1 - y0};
    // Without a ButtonWrap extension the cast gives null and enabled keeps the default of Entry.
    if (auto* button = dynamic_cast<ButtonWrap*>(w->extension())) e.enabled = !button->isDarkButton();
    const Around a = around(w);
    e.layer = a.layer;
    e.clip = a.clip;
    e.holder_box = a.holder_box;
    return e;
}
}  // namespace

std::string UiInspector::class_of(const engine::Node& node) {
    // typeid on a reference to a polymorphic type gives the class of the object itself, not Node.
    const char* mangled = typeid(node).name();
    int status = 0;
    // The demangler returns memory from malloc, hence std::free. If it fails, the raw name is
    // used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string out = status == 0 && name ? name.get() : mangled;
    // Cuts the namespace: "engine::Scene" becomes "Scene".
    const auto colon = out.rfind("::");
    return colon == std::string::npos ? out : out.substr(colon + 2);
}

std::vector<UiInspector::Entry> UiInspector::widgets() {
    // Drawing order, as the event router walks it; the last drawn is asked first.
    std::vector<engine::Widget*> drawn;
    // A hidden node hides all below it. Children with a negative z order are drawn before their
    // parent and the others after it, so the parent is noted between the two loops; the first loop
    // stops at the first child of 0 or more and needs the children sorted.
    std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
        if (!n->visible()) return;
        n->sort_children();
        const auto& kids = n->children();
        std::size_t i = 0;
        for (; i < kids.size() && kids[i]->local_z_order() < 0; ++i) walk(kids[i].get());
        if (auto* w = dynamic_cast<engine::Widget*>(n); w && w->touch_enabled() && w->is_running()) drawn.push_back(w);
        for (; i < kids.size(); ++i) walk(kids[i].get());
    };
    auto& director = engine::Director::instance();
    if (director.running_scene()) walk(director.running_scene());
    // Walked last because it lies above the scene, which puts its widgets first once the list is
    // reversed.
    if (director.notification_node()) walk(director.notification_node());
    std::vector<Entry> out;
    // Reversed so that the first entry a point hits is the topmost one, which callers rely on when
    // they stop at the first hit.
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) out.push_back(entry_of(*it));
    return out;
}

// Unlike widgets(), this keeps drawing order, lowest first, and also passes over nodes of zero
// opacity with all below them.
std::vector<UiInspector::TextBox> UiInspector::texts() {
    std::vector<TextBox> out;
    std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
        if (!n->visible() || n->opacity() <= 0) return;
        n->sort_children();
        const auto& kids = n->children();
        std::size_t i = 0;
        for (; i < kids.size() && kids[i]->local_z_order() < 0; ++i) walk(kids[i].get());
        // A text widget draws a label of its own, centred in it and scaled to its fit.
        const auto* text = dynamic_cast<engine::Text*>(n);
        const engine::Label* label = text ? text->label() : dynamic_cast<engine::Label*>(n);
        if (label && !label->string().empty()) {
            TextBox t;
            t.text = label->string();
            engine::Rect lines = drawn_lines(*label);
            if (text) {
                // Moves the lines from the label's space to the widget's by scaling around both
                // centres. A label 200 wide at scale 0.5 in a widget 100 wide: a line from 0 to
                // 200 starts at 50 + 0.5 * (0 - 100) = 0 and is 100 wide.
                const double k = label->scale_x();
                const engine::Size own = label->content_size(), outer = text->content_size();
                lines = engine::Rect(outer.width / 2 + k * (lines.origin.x - own.width / 2),
                                     outer.height / 2 + k * (lines.origin.y - own.height / 2), k * lines.size.width,
                                     k * lines.size.height);
            }
            // For a text widget the lines are now in the widget's space, for a bare label in its
            // own; either way that is the space of n.
            t.box = world_box(n, lines);
            Around a = around(n);
            t.layer = a.layer;
            t.holder = std::move(a.holder);
            t.holder_box = a.holder_box;
            t.clip = a.clip;
            out.push_back(std::move(t));
        }
        for (; i < kids.size(); ++i) walk(kids[i].get());
    };
    auto& director = engine::Director::instance();
    if (director.running_scene()) walk(director.running_scene());
    if (director.notification_node()) walk(director.notification_node());
    return out;
}

std::optional<UiInspector::Entry> UiInspector::find(const std::string& name, int k) {
    // Some layouts name a widget with a leading blank (" button_buy"); a script line cannot
    // hold one, so the blanks around a name do not count.
    auto bare = [](const std::string& s) {
        // " buy " gives from = 1 and to = 3, so "buy"; a name of blanks alone becomes empty. The
        // name asked for isn't stripped.
        const auto from = s.find_first_not_of(' '), to = s.find_last_not_of(' ');
        return from == std::string::npos ? std::string() : s.substr(from, to - from + 1);
    };
    for (const Entry& e : widgets())
        if (bare(e.name) == name && --k == 0) return e;
    return std::nullopt;
}

// A repeated name is listed once for each widget, topmost first, so the k of NAME#k can be counted
// off in the message.
std::string UiInspector::names_on_screen() {
    std::string out;
    for (const Entry& e : widgets()) {
        if (e.name.empty()) continue;
        out += (out.empty() ? "" : ", ") + e.name;
    }
    return out.empty() ? "nothing" : out;
}

// The ordered JSON type writes keys in the order they are set here, so records of two moments can
// be compared line by line.
std::string UiInspector::dump(double clock) {
    nlohmann::ordered_json record;
    engine::Scene* scene = engine::Director::instance().running_scene();
    std::string scene_class = scene ? class_of(*scene) : "";
    // A level runs in an engine scene of its game scene's.
    if (auto* level = dynamic_cast<GameScene*>(GameGlobals::get().Scene.get()); level && level->engine_scene() == scene)
        scene_class = class_of(*level);
    // JSON null, not an empty string, when no scene is running.
    record["scene"] = scene ? nlohmann::ordered_json(scene_class) : nlohmann::ordered_json();
    record["clock"] = rounded(clock);
    record["layers"] = nlohmann::ordered_json::array();
    for (engine::Node* layer : LayerManager::getInstance().layers()) record["layers"].push_back(class_of(*layer));
    auto box_of = [](const engine::Rect& r) {
        // x and y are the middle of the box, as they are for the widgets, not its corner.
        return nlohmann::ordered_json{{"x", rounded(r.origin.x + r.size.width / 2)},
                                      {"y", rounded(r.origin.y + r.size.height / 2)},
                                      {"w", rounded(r.size.width)},
                                      {"h", rounded(r.size.height)}};
    };
    // Taken once for both arrays below, so that widget_places[i] describes widgets[i].
    const std::vector<Entry> shown = widgets();
    record["widgets"] = nlohmann::ordered_json::array();
    for (const Entry& e : shown)
        record["widgets"].push_back({{"name", e.name},
                                     {"text", e.text},
                                     {"x", rounded(e.centre.x)},
                                     {"y", rounded(e.centre.y)},
                                     {"w", rounded(e.size.width)},
                                     {"h", rounded(e.size.height)},
                                     {"enabled", e.enabled}});
    // Beside the widgets rather than in their records, which scripts match whole.
    record["widget_places"] = nlohmann::ordered_json::array();
    for (const Entry& e : shown)
        record["widget_places"].push_back({{"layer", e.layer},
                                           {"clip", e.clip ? box_of(*e.clip) : nlohmann::ordered_json()},
                                           {"holder_box", e.holder_box ? box_of(*e.holder_box) : nlohmann::ordered_json()}});
    record["texts"] = nlohmann::ordered_json::array();
    for (const TextBox& t : texts()) {
        nlohmann::ordered_json item = {{"text", t.text}};
        item.update(box_of(t.box));
        item["holder"] = t.holder;
        item["holder_box"] = t.holder_box ? box_of(*t.holder_box) : nlohmann::ordered_json();
        item["clip"] = t.clip ? box_of(*t.clip) : nlohmann::ordered_json();
        item["layer"] = t.layer;
        record["texts"].push_back(std::move(item));
    }
    // Screens above the dialogs that are not on the layer stack: the story player, the welcome
    // gift, the tutorial overlay.
    record["overlays"] = nlohmann::ordered_json::array();
    if (scene) {
        // Sorted first so that overlays are listed from the lowest to the topmost. Direct children
        // of the scene are looked at, not what lies deeper.
        scene->sort_children();
        for (const auto& child : scene->children())
            if (child->local_z_order() > LayerManager::kDialogZOrder && dynamic_cast<engine::Layer*>(child.get()) &&
                !LayerManager::getInstance().contains(child.get()))
                record["overlays"].push_back(class_of(*child));
    }
    // A text from a damaged save file or another outside source may not be UTF-8: shown as U+FFFD
    // rather than ending the run.
    return record.dump(1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
