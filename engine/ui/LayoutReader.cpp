/*
 * Turns a layout's JSON into a widget tree and a timeline attached to it. load reads and parses
 * the file, and build then calls build_node, which makes each widget through make_widget and
 * recurses into its children, and build_timeline. The small field readers throw LayoutError on a
 * wrong type; build_node adds the node's path to the message, and build catches it and returns an
 * empty layout carrying the error. One bad field therefore fails the whole layout, not just its
 * node.
 */
#include "engine/ui/LayoutReader.h"

#include <stdexcept>

#include "engine/anim/Descriptor.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RadialProgress.h"
#include "engine/ui/TextField.h"

namespace engine {

namespace {

// A fault in the file, with where it is.
struct LayoutError : std::runtime_error {
    // The field readers throw with located false, as they do not know which node they read;
    // build_node puts the path in front once and sets it to true.
    explicit LayoutError(const std::string& what, bool located = false) : std::runtime_error(what), located(located) {}
    bool located;  // the text already names the node
};

// Nothing when the field is absent, so callers can keep a default; a field that is present but
// malformed throws. Arrays are indexed from 1 here, so [540, 960] is v[1] and v[2].
std::optional<Vec2> pair_of(const Value& node, const char* field) {
    Value v = node[field];
    if (v.is_nil()) return std::nullopt;
    if (!v.is_table() || !v[1].is_number() || !v[2].is_number())
        throw LayoutError(std::string("\"") + field + "\" must be a pair of numbers");
    return Vec2(v[1].as_number(), v[2].as_number());
}

double number_of(const Value& node, const char* field, double fallback) {
    Value v = node[field];
    if (v.is_nil()) return fallback;
    if (!v.is_number()) throw LayoutError(std::string("\"") + field + "\" must be a number");
    return v.as_number();
}

// An absent field and an empty text look the same to the caller.
std::string text_of(const Value& node, const char* field) {
    Value v = node[field];
    if (v.is_nil()) return "";
    if (!v.is_string()) throw LayoutError(std::string("\"") + field + "\" must be a text");
    return v.as_string();
}

// For fields that are present: callers test for nil first, so that an absent colour leaves the
// widget's own.
Rgba color_of(const Value& node, const char* field) {
    auto c = parse_color(node[field]);
    if (!c) throw LayoutError(std::string("\"") + field + "\" must be a colour (\"#rrggbb\" or \"#rrggbbaa\")");
    return *c;
}

Label::Align align_of(const std::string& a) {
    if (a.empty() || a == "center") return Label::Align::Center;
    if (a == "left") return Label::Align::Left;
    if (a == "right") return Label::Align::Right;
    throw LayoutError("\"align\" must be left, center or right");
}

// Makes the widget and applies the fields that belong to its type; the fields common to all nodes
// are set afterwards by build_node. A node without a type becomes a plain Widget.
Ptr<Widget> make_widget(const std::string& type, const Value& node) {
    if (type == "Node" || type.empty()) return Widget::create();
    if (type == "Panel") {
        auto p = Panel::create();
        if (!node["background"].is_nil()) p->set_background(color_of(node, "background"));
        return p;
    }
    if (type == "Image" || type == "Button") {
        auto v = make<ImageView>();
        if (auto size = pair_of(node, "size")) v->set_content_size(Size(size->x, size->y));
        v->load_texture(text_of(node, "image"), true);
        if (type == "Button") v->set_touch_enabled(true);
        return v;
    }
    if (type == "Text" || type == "BitmapText" || type == "TextField") {
        Ptr<Text> t = type == "Text" ? Ptr<Text>(make<Text>())
                      : type == "BitmapText" ? Ptr<Text>(make<BitmapText>())
                                             : Ptr<Text>(make<TextField>());
        t->set_font_size(number_of(node, "font_size", 36));
        t->set_alignment(align_of(text_of(node, "align")));
        if (auto area = pair_of(node, "area")) t->set_text_area(Size(area->x, area->y));
        if (auto* f = dynamic_cast<TextField*>(t.get())) {
            f->set_placeholder(text_of(node, "placeholder"));
            f->set_max_length(static_cast<int>(number_of(node, "max_length", 0)));
            f->set_text(text_of(node, "text"));
        } else {
            t->set_string(text_of(node, "text"));
        }
        return t;
    }
    if (type == "LoadingBar") {
        auto b = make<LoadingBar>();
        if (auto size = pair_of(node, "size")) b->set_content_size(Size(size->x, size->y));
        if (!text_of(node, "image").empty()) b->load_texture(text_of(node, "image"));
        b->set_percent(number_of(node, "percent", 0));
        std::string d = text_of(node, "direction");
        // Tested here so that a misspelt direction is reported instead of being taken for left.
        if (!d.empty() && d != "left" && d != "right") throw LayoutError("\"direction\" must be left or right");
        b->set_direction(d == "right" ? LoadingBar::Direction::Right : LoadingBar::Direction::Left);
        return b;
    }
    if (type == "RadialProgress") return RadialProgress::create(number_of(node, "percent", 0));
    if (type == "ScrollView" || type == "ListView") {
        // A ListView is also a ScrollView, so both share the direction handling and only the
        // margin needs the cast.
        Ptr<ScrollView> s = type == "ScrollView" ? make<ScrollView>() : Ptr<ScrollView>(make<ListView>());
        std::string d = text_of(node, "direction");
        if (!d.empty() && d != "vertical" && d != "horizontal")
            throw LayoutError("\"direction\" must be vertical or horizontal");
        s->set_direction(d == "horizontal" ? ScrollView::Direction::Horizontal : ScrollView::Direction::Vertical);
        if (auto* l = dynamic_cast<ListView*>(s.get())) l->set_items_margin(number_of(node, "margin", 0));
        return s;
    }
    if (type == "PageView") return PageView::create();
    throw LayoutError("unknown type \"" + type + "\"");
}

// Builds a node and everything below it. "where" is the parent's path and grows with each level: a
// bad size on image_dia under a root named root is reported as "root/root/image_dia: ...", the
// first "root" coming from build.
Ptr<Widget> build_node(const Value& node, const std::string& where) {
    if (!node.is_table()) throw LayoutError(where + ": a node must be an object", true);
    // A name that is missing or not a text is no error; it shows as "?" in messages.
    std::string name = node["name"].is_string() ? node["name"].as_string() : "";
    std::string at = where + "/" + (name.empty() ? "?" : name);
    try {
        Ptr<Widget> w = make_widget(text_of(node, "type"), node);
        w->set_name(name);
        if (auto a = pair_of(node, "anchor")) w->set_anchor_point(*a);
        // Applied again for types that read the size in make_widget. A node without the field
        // keeps the size its type gave it.
        if (auto s = pair_of(node, "size")) w->set_content_size(Size(s->x, s->y));
        if (auto p = pair_of(node, "position")) w->set_position(*p);
        if (auto s = pair_of(node, "scale")) {
            w->set_scale_x(s->x);
            w->set_scale_y(s->y);
        }
        w->set_rotation(number_of(node, "rotation", 0));
        w->set_opacity(static_cast<int>(number_of(node, "opacity", 255)));
        // Optional flags are tested for nil first, so an absent field leaves the widget's own
        // default rather than turning it off.
        if (!node["visible"].is_nil()) w->set_visible(node["visible"].truthy());
        if (!node["color"].is_nil()) {
            Rgba c = color_of(node, "color");
            w->set_color(Color3{c.r, c.g, c.b});
        }
        if (!node["tag"].is_nil()) w->set_tag(static_cast<int>(number_of(node, "tag", 0)));
        // An absent field passes on an empty optional.
        w->set_percent_position(pair_of(node, "percent_position"));
        w->set_percent_size(pair_of(node, "percent_size"));
        if (!node["touch"].is_nil()) w->set_touch_enabled(node["touch"].truthy());
        int z = static_cast<int>(number_of(node, "z", 0));
        Value children = node["children"];
        if (!children.is_nil() && !children.is_table()) throw LayoutError("\"children\" must be a list");
        // These casts choose how children are added. A list passes the scroll cast as well, so
        // list has to be tested before scroll.
        auto* list = dynamic_cast<ListView*>(w.get());
        auto* scroll = dynamic_cast<ScrollView*>(w.get());
        auto* pages = dynamic_cast<PageView*>(w.get());
        if (children.is_table()) {
            for (const Value& c : children.as_table().sequence()) {
                Ptr<Widget> child = build_node(c, at);
                // The parent reads the child's z because it is an argument of the adding call.
                // build_node has already thrown for a child whose z is not a number, so the
                // fallback 0 serves only an absent one.
                int cz = static_cast<int>(c["z"].to_number(0));
                if (list) list->push_back_item(child.get());
                else if (pages) pages->add_page(child.get());
                else if (scroll) scroll->add_content(child.get(), cz);
                else w->add_child(child.get(), cz);
            }
        }
        // A list is left out because it works out its inner size from its items.
        if (scroll && !list) {
            if (auto in = pair_of(node, "inner_size")) scroll->set_inner_size(Size(in->x, in->y));
        }
        w->set_local_z_order(z);
        return w;
    } catch (const LayoutError& e) {
        // An error from a child already carries its full path; adding this node's path would name
        // the place twice.
        if (e.located) throw;
        throw LayoutError(at + ": " + e.what(), true);
    }
}

Timeline::Property property_of(const std::string& p) {
    if (p == "position") return Timeline::Property::Position;
    if (p == "scale") return Timeline::Property::Scale;
    if (p == "rotation") return Timeline::Property::Rotation;
    if (p == "opacity") return Timeline::Property::Opacity;
    if (p == "visible") return Timeline::Property::Visible;
    throw LayoutError("timeline: unknown property \"" + p + "\"");
}

// Builds the timeline without looking at the widgets; build attaches it to the tree later. A
// document without a "timeline" still gets one, empty but with its fps set.
Ptr<Timeline> build_timeline(const Value& doc) {
    auto t = Timeline::create();
    t->set_fps(number_of(doc, "fps", Timeline::kDefaultFps));
    Value tl = doc["timeline"];
    if (tl.is_nil()) return t;
    if (!tl.is_table()) throw LayoutError("\"timeline\" must be an object");
    // An absent list counts as empty, so animations, events and tracks are each optional.
    auto rows = [&](const char* field) {
        Value v = tl[field];
        if (v.is_nil()) return std::vector<Value>{};
        if (!v.is_table()) throw LayoutError(std::string("timeline: \"") + field + "\" must be a list");
        return v.as_table().sequence();
    };
    for (const Value& a : rows("animations")) {
        std::string name = text_of(a, "name");
        if (name.empty()) throw LayoutError("timeline: an animation without a name");
        t->add_animation(name, static_cast<int>(number_of(a, "start", 0)), static_cast<int>(number_of(a, "end", 0)));
    }
    for (const Value& e : rows("events")) {
        std::string name = text_of(e, "name");
        if (name.empty()) throw LayoutError("timeline: a frame event without a name");
        t->add_frame_event(static_cast<int>(number_of(e, "frame", 0)), name);
    }
    for (const Value& tr : rows("tracks")) {
        std::string node = text_of(tr, "node");
        auto property = property_of(text_of(tr, "property"));
        std::vector<Timeline::Keyframe> frames;
        Value fs = tr["frames"];
        if (!fs.is_table()) throw LayoutError("timeline: the track of \"" + node + "\" has no frames list");
        for (const Value& f : fs.as_table().sequence()) {
            Timeline::Keyframe k;
            k.frame = static_cast<int>(number_of(f, "frame", 0));
            Value v = f["value"];
            // A number or a flag becomes one value and a pair becomes two: true gives {1}, [0.2,
            // 0.2] gives {0.2, 0.2}. pair_of throws on anything else, so the last branch is
            // reached only when "value" is absent.
            if (v.is_number() || v.is_bool()) k.value = {v.is_bool() ? (v.truthy() ? 1.0 : 0.0) : v.as_number()};
            else if (auto p = pair_of(f, "value")) k.value = {p->x, p->y};
            else throw LayoutError("timeline: a keyframe of \"" + node + "\" has no value");
            // Keyframes tween unless the file turns it off, except for visibility, which never
            // does.
            k.tween = property != Timeline::Property::Visible && (f["tween"].is_nil() || f["tween"].truthy());
            frames.push_back(k);
        }
        t->add_track(node, property, std::move(frames));
    }
    return t;
}

// Root and timeline are real, empty objects even on failure, so a caller that goes on without
// testing the layout does not meet null pointers.
LayoutReader::Layout failed(const std::string& name, const std::string& error) {
    log("layout " + name + ": " + error);
    LayoutReader::Layout l;
    l.root = Widget::create();
    l.root->set_anchor_point(Vec2(0, 0));
    l.timeline = Timeline::create();
    l.timeline->attach(l.root.get());
    l.error = error;
    return l;
}

}  // namespace

std::string LayoutReader::layout_path(const std::string& name) {
    std::string stem = name;
    // "item_info.csb" becomes "layouts/item_info.json". The size test leaves a name that is
    // nothing but ".csb" uncut.
    if (stem.size() > 4 && stem.compare(stem.size() - 4, 4, ".csb") == 0) stem.resize(stem.size() - 4);
    return "layouts/" + stem + ".json";
}

LayoutReader::Layout LayoutReader::load(const std::string& name) {
    std::string error;
    const std::optional<Value> doc = read(name, error);
    return doc ? build(name, *doc) : failed(name, error);
}

// Only fills in the error and logs nothing itself; load passes the error to failed, which logs it.
std::optional<Value> LayoutReader::read(const std::string& name, std::string& error) {
    std::string relative = layout_path(name);
    // Names holding ".." are refused because they could lead out of the layouts directory.
    if (name.empty() || name.find("..") != std::string::npos) {
        error = "not a layout name";
        return std::nullopt;
    }
    std::string path = FileUtils::instance().full_path_for_asset(relative);
    if (path.empty()) {
        error = relative + " not found";
        return std::nullopt;
    }
    auto text = FileUtils::read_file(path);
    if (!text) {
        error = path + " cannot be read";
        return std::nullopt;
    }
    std::string why;
    auto doc = parse_json(*text, &why);
    if (!doc) error = "bad JSON: " + why;
    return doc;
}

LayoutReader::Layout LayoutReader::parse(const std::string& name, const std::string& json_text) {
    std::string error;
    auto doc = parse_json(json_text, &error);
    if (!doc) return failed(name, "bad JSON: " + error);
    return build(name, *doc);
}

// Does not change the document, so one document from read can be built many times, each call
// giving a new tree. Only LayoutError is turned into a failed layout; other exceptions pass
// through to the caller.
LayoutReader::Layout LayoutReader::build(const std::string& name, const Value& doc) {
    try {
        if (!doc.is_table()) throw LayoutError("the file must hold an object");
        Layout l;
        l.root = build_node(doc["root"], "root");
        // Replaces whatever anchor the file gives the root.
        l.root->set_anchor_point(Vec2(0, 0));
        // The document's size comes after build_node and so wins over a size on the root node.
        if (auto s = pair_of(doc, "size")) l.root->set_content_size(Size(s->x, s->y));
        l.timeline = build_timeline(doc);
        l.timeline->attach(l.root.get());
        l.timeline->goto_frame_and_pause(0);
        return l;
    } catch (const LayoutError& e) {
        return failed(name, e.what());
    }
}

// Builds the whole layout, walks down to the wanted widget and detaches it; the rest goes when l
// does. For "node/list/panel_1" the steps are node, list and panel_1, the last found in the list's
// inner container. A step that finds nothing leaves n null and ends the walk.
Ptr<Widget> LayoutReader::load_part(const std::string& name, const std::string& path) {
    Layout l = load(name);
    // load has already logged the reason.
    if (!l) return nullptr;
    Node* n = l.root.get();
    std::size_t start = 0;
    while (n) {
        std::size_t slash = path.find('/', start);
        const std::string step = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        Node* next = n->child_by_name(step);
        // A list's rows stand in its inner container.
        if (auto* scroll = dynamic_cast<ScrollView*>(n); !next && scroll) next = scroll->inner_container()->child_by_name(step);
        n = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    // This Ptr has to be taken before remove_from_parent, since the tree may hold the only other
    // reference. The cast gives null both for a missing step and for a node that is not a Widget.
    Ptr<Widget> part(dynamic_cast<Widget*>(n));
    if (!part) {
        log("layout " + name + " has no widget \"" + path + "\"");
        return nullptr;
    }
    part->remove_from_parent();
    return part;
}

}  // namespace engine
