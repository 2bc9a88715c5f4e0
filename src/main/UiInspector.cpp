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
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

namespace {
double rounded(double v) { return std::round(v * 1000) / 1000; }

// The first label at or under the node, depth first.
std::string label_of(engine::Node* node) {
    if (auto* field = dynamic_cast<engine::TextField*>(node)) return field->text();
    if (auto* text = dynamic_cast<engine::Text*>(node)) return text->string();
    for (const auto& child : node->children())
        if (std::string found = label_of(child.get()); !found.empty()) return found;
    return "";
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
    e.centre = {(x0 + x1) / 2, (y0 + y1) / 2};
    e.size = {x1 - x0, y1 - y0};
    if (auto* button = dynamic_cast<ButtonWrap*>(w->extension())) e.enabled = !button->isDarkButton();
    return e;
}
}  // namespace

std::string UiInspector::class_of(const engine::Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string out = status == 0 && name ? name.get() : mangled;
    const auto colon = out.rfind("::");
    return colon == std::string::npos ? out : out.substr(colon + 2);
}

std::vector<UiInspector::Entry> UiInspector::widgets() {
    // Drawing order, as the event router walks it; the last drawn is asked first.
    std::vector<engine::Widget*> drawn;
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
    if (director.notification_node()) walk(director.notification_node());
    std::vector<Entry> out;
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) out.push_back(entry_of(*it));
    return out;
}

std::optional<UiInspector::Entry> UiInspector::find(const std::string& name, int k) {
    // Some layouts name a widget with a leading blank (" button_buy"); a script line cannot
    // hold one, so the blanks around a name do not count.
    auto bare = [](const std::string& s) {
        const auto from = s.find_first_not_of(' '), to = s.find_last_not_of(' ');
        return from == std::string::npos ? std::string() : s.substr(from, to - from + 1);
    };
    for (const Entry& e : widgets())
        if (bare(e.name) == name && --k == 0) return e;
    return std::nullopt;
}

std::string UiInspector::names_on_screen() {
    std::string out;
    for (const Entry& e : widgets()) {
        if (e.name.empty()) continue;
        out += (out.empty() ? "" : ", ") + e.name;
    }
    return out.empty() ? "nothing" : out;
}

std::string UiInspector::dump(double clock) {
    nlohmann::ordered_json record;
    engine::Scene* scene = engine::Director::instance().running_scene();
    std::string scene_class = scene ? class_of(*scene) : "";
    // A level runs in an engine scene of its game scene's.
    if (auto* level = dynamic_cast<GameScene*>(GameGlobals::get().Scene.get()); level && level->engine_scene() == scene)
        scene_class = class_of(*level);
    record["scene"] = scene ? nlohmann::ordered_json(scene_class) : nlohmann::ordered_json();
    record["clock"] = rounded(clock);
    record["layers"] = nlohmann::ordered_json::array();
    for (engine::Node* layer : LayerManager::getInstance().layers()) record["layers"].push_back(class_of(*layer));
    record["widgets"] = nlohmann::ordered_json::array();
    for (const Entry& e : widgets())
        record["widgets"].push_back({{"name", e.name},
                                     {"text", e.text},
                                     {"x", rounded(e.centre.x)},
                                     {"y", rounded(e.centre.y)},
                                     {"w", rounded(e.size.width)},
                                     {"h", rounded(e.size.height)},
                                     {"enabled", e.enabled}});
    // Screens above the dialogs that are not on the layer stack: the story player, the welcome
    // gift, the tutorial overlay.
    record["overlays"] = nlohmann::ordered_json::array();
    if (scene) {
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
