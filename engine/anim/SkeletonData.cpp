#include "engine/anim/SkeletonData.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Descriptor.h"
#include "engine/anim/FigurePainter.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

const char* kFolder = "skeletons";

bool read_pair(const Value& v, double* a, double* b) {
    if (v.is_number()) {
        *a = *b = v.as_number();
        return true;
    }
    if (!v.is_table() || v.len() != 2 || !v[1].is_number() || !v[2].is_number()) return false;
    *a = v[1].as_number();
    *b = v[2].as_number();
    return true;
}

// Each bad field is logged with where it stands; the rest of the entry still counts.
struct Reader {
    // Held by reference, so a Reader must not outlive the name it was made with.
    const std::string& file;
    void bad(const std::string& where, const std::string& why) const {
        log("skeleton " + file + ": " + where + " " + why + ", ignored");
    }
    // An absent field is silent and a wrong type is logged, but both come back empty; callers
    // treat empty as "not given".
    std::string text(const Value& entry, const char* key, const std::string& where) const {
        Value v = entry[key];
        if (v.is_nil()) return "";
        if (!v.is_string()) {
            bad(where + "." + key, "is not a text");
            return "";
        }
        return v.as_string();
    }
    double number(const Value& entry, const char* key, double fallback, const std::string& where) const {
        Value v = entry[key];
        if (v.is_nil()) return fallback;
        if (!v.is_number()) {
            bad(where + "." + key, "is not a number");
            return fallback;
        }
        return v.as_number();
    }
    std::optional<Rgba> color(const Value& entry, const char* key, const std::string& where) const {
        Value v = entry[key];
        if (v.is_nil()) return std::nullopt;
        auto c = parse_color(v);
        if (!c) bad(where + "." + key, "is not a colour");
        return c;
    }
};

// Starts from SkinLook's defaults and overwrites what passes its check, so every entry yields a
// look that can be drawn. Unknown shape and mark names are cleared here, which falls back to the
// kind's shape or to no mark.
SkinLook read_skin(const Reader& r, const Value& entry, const std::string& where) {
    SkinLook s;
    s.shape = r.text(entry, "shape", where);
    if (!s.shape.empty() && !FigurePainter::has_shape(s.shape)) {
        r.bad(where + ".shape", "names no shape (\"" + s.shape + "\")");
        s.shape.clear();
    }
    if (auto c = r.color(entry, "color", where)) s.color = *c;
    s.mark = r.text(entry, "mark", where);
    if (!s.mark.empty() && !FigurePainter::has_mark(s.mark)) {
        r.bad(where + ".mark", "names no mark (\"" + s.mark + "\")");
        s.mark.clear();
    }
    s.mark_color = r.color(entry, "mark_color", where);
    s.label = r.text(entry, "label", where);
    double scale = r.number(entry, "scale", 1, where);
    // Written as "above 0" so that NaN is refused along with zero and negatives.
    if (scale > 0) s.scale = scale;
    else r.bad(where + ".scale", "is not above 0");
    Value face = entry["face"];
    if (face.is_bool()) s.face = face.as_bool();
    else if (!face.is_nil()) r.bad(where + ".face", "is not true or false");
    return s;
}

// nullopt when the entry cannot be timed.
std::optional<AnimationInfo> read_animation(const Reader& r, const Value& entry, const std::string& where) {
    AnimationInfo a;
    Value d = entry["duration"];
    // The negated comparison also catches NaN, which a plain "<= 0" test would let through as a
    // duration.
    if (!d.is_number() || !(d.as_number() > 0)) {
        r.bad(where, "has no positive duration");
        return std::nullopt;
    }
    a.duration = d.as_number();
    Value scale = entry["scale"];
    // A refused pair leaves from and to at 1, so the animation still plays, without that change.
    if (!scale.is_nil() && !read_pair(scale, &a.scale_from, &a.scale_to)) r.bad(where + ".scale", "is not [from, to]");
    Value alpha = entry["alpha"];
    if (!alpha.is_nil() && !read_pair(alpha, &a.alpha_from, &a.alpha_to)) r.bad(where + ".alpha", "is not [from, to]");
    a.bounce = r.number(entry, "bounce", 0, where);
    a.blink = r.number(entry, "blink", 0, where);
    a.spin = r.number(entry, "spin", 0, where);
    a.shake = r.number(entry, "shake", 0, where);
    a.overlay = r.text(entry, "overlay", where);
    if (!a.overlay.empty() && !FigurePainter::has_overlay(a.overlay)) {
        r.bad(where + ".overlay", "names no overlay (\"" + a.overlay + "\")");
        a.overlay.clear();
    }
    a.tint = r.color(entry, "tint", where);
    a.color = r.color(entry, "color", where);
    a.label = r.text(entry, "label", where);
    Value events = entry["events"];
    if (!events.is_nil() && !events.is_table()) r.bad(where + ".events", "is not a list");
    // The list counts from 1, and so does the index in the log line. Testing is_table in the
    // condition makes an absent or wrongly typed list run zero times.
    for (int64_t i = 1; events.is_table() && i <= events.len(); ++i) {
        Value e = events[static_cast<int>(i)];
        std::string ew = where + ".events[" + std::to_string(i) + "]";
        // Both ends are included: with a duration of 0.2, events at 0 and 0.2 are kept and one at
        // 0.25 is dropped.
        if (!e["name"].is_string() || !e["time"].is_number() || e["time"].as_number() < 0 ||
            e["time"].as_number() > a.duration) {
            r.bad(ew, "needs a name and a time within the duration");
            continue;
        }
        FrameEvent fe;
        fe.name = e["name"].as_string();
        fe.time = e["time"].as_number();
        fe.number = r.number(e, "number", 0, ew);
        fe.text = r.text(e, "text", ew);
        a.events.push_back(fe);
    }
    // Puts the events in the time order that AnimationInfo promises. The sort is stable, so events
    // at the same time keep the descriptor's order: A at 0.1, B at 0.05, C at 0.1 become B, A, C.
    std::stable_sort(a.events.begin(), a.events.end(),
                     [](const FrameEvent& x, const FrameEvent& y) { return x.time < y.time; });
    return a;
}

}  // namespace

std::shared_ptr<SkeletonData> SkeletonData::parse(const std::string& name, const std::string& text,
                                                  std::string* error) {
    auto doc = parse_descriptor_object(text, error);
    if (!doc) return nullptr;
    const Value& v = *doc;
    Reader r{name};
    auto d = std::make_shared<SkeletonData>();
    d->name_ = name;
    std::string kind = r.text(v, "kind", "descriptor");
    // An absent or unknown kind leaves kind_ at "piece".
    if (!kind.empty()) {
        if (FigurePainter::has_kind(kind)) d->kind_ = kind;
        else r.bad("kind", "names no figure kind (\"" + kind + "\")");
    }
    d->shape_ = r.text(v, "shape", "descriptor");
    if (!d->shape_.empty() && !FigurePainter::has_shape(d->shape_)) {
        r.bad("shape", "names no shape (\"" + d->shape_ + "\")");
        d->shape_.clear();
    }
    Value size = v["size"];
    double w = 0, h = 0;
    // Read into locals first, because a pair can be well formed and still be refused for its
    // values; size_ then keeps 128 by 128. A single number makes a square.
    if (read_pair(size, &w, &h) && w > 0 && h > 0) d->size_ = Size(w, h);
    else if (!size.is_nil()) r.bad("size", "is not [width, height] above 0");
    Value offset = v["offset"];
    double x = 0, y = 0;
    // An offset may have either sign, so finiteness is the only limit on its values.
    if (read_pair(offset, &x, &y) && std::isfinite(x) && std::isfinite(y)) d->offset_ = Vec2(x, y);
    else if (!offset.is_nil()) r.bad("offset", "is not [x, y]");

    Value skins = v["skins"];
    if (skins.is_table()) {
        for (auto& [key, entry] : skins.as_table().entries()) {
            std::string where = "skin \"" + key.to_string() + "\"";
            if (!entry.is_table()) {
                r.bad(where, "is not an object");
                continue;
            }
            d->skins_.emplace(key.to_string(), read_skin(r, entry, where));
            // The default is taken during the walk, because skins_ is sorted by name and could not
            // tell afterwards which entry came first.
            if (d->default_skin_.empty()) d->default_skin_ = key.to_string();
        }
    } else if (!skins.is_nil()) {
        r.bad("skins", "is not an object");
    }
    // From here on skins_ has at least one entry and default_skin_ is a key of it. Entries that
    // were not objects do not count, so a table of only those also ends up here.
    if (d->skins_.empty()) {
        log("skeleton " + name + ": no skins; drawing a grey one");
        SkinLook grey;
        grey.label = initials_of(name);
        d->skins_.emplace("default", grey);
        d->default_skin_ = "default";
    }
    // Has to come after the skins are read, since the name is checked against them; an unknown one
    // keeps the default chosen above.
    std::string first = r.text(v, "skin", "descriptor");
    if (!first.empty()) {
        if (d->skins_.count(first)) d->default_skin_ = first;
        else r.bad("skin", "names no skin of the descriptor (\"" + first + "\")");
    }

    Value animations = v["animations"];
    if (animations.is_table()) {
        for (auto& [key, entry] : animations.as_table().entries()) {
            std::string where = "animation \"" + key.to_string() + "\"";
            if (!entry.is_table()) {
                r.bad(where, "is not an object");
                continue;
            }
            // An animation that cannot be timed is left out altogether, so looking it up later
            // gives null like any unknown name.
            if (auto a = read_animation(r, entry, where)) d->animations_.emplace(key.to_string(), *a);
        }
    } else if (!animations.is_nil()) {
        r.bad("animations", "is not an object");
    }
    return d;
}

// Leaves the maps and default_skin_ empty: skin and animation test stand_in_ before searching, so
// even the empty name resolves. any_animation_ keeps its defaults, which are one second long and
// change nothing in the figure.
std::shared_ptr<SkeletonData> SkeletonData::stand_in(const std::string& name) {
    auto d = std::make_shared<SkeletonData>();
    d->name_ = name;
    d->stand_in_ = true;
    d->any_skin_.color = Rgba{150, 150, 150, 255};
    d->any_skin_.label = initials_of(name);
    return d;
}

std::shared_ptr<const SkeletonData> SkeletonData::load(const std::string& path) {
    return load_descriptor<SkeletonData>("skeleton", kFolder, path, &SkeletonData::parse, &SkeletonData::stand_in);
}

// The pointer leads into this object, so it is good only while the caller keeps the data alive.
const SkinLook* SkeletonData::skin(const std::string& name) const {
    if (stand_in_) return &any_skin_;
    auto it = skins_.find(name);
    return it == skins_.end() ? nullptr : &it->second;
}

const AnimationInfo* SkeletonData::animation(const std::string& name) const {
    if (stand_in_) return &any_animation_;
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : &it->second;
}

std::vector<std::string> SkeletonData::animation_names() const {
    std::vector<std::string> out;
    for (auto& [k, v] : animations_) out.push_back(k);
    return out;
}

// The newline keeps the two parts apart, so skin "a" and animation "a" are logged separately. The
// set belongs to the shared data, so nodes sharing it produce one line per name between them.
void SkeletonData::warn_unknown(const std::string& what, const std::string& name) const {
    if (warned_.insert(what + "\n" + name).second)
        log("skeleton " + name_ + ": no " + what + " \"" + name + "\", ignored");
}

}  // namespace engine
