/*
 * Turns descriptor text into a ParticleData, field by field, so that one bad value costs only that
 * field. parse() starts from the defaults of the class and lets a Reader overwrite those fields
 * the text gives properly, logging the rest. load() hands parse() and make_stand_in() to the
 * shared descriptor loader.
 */
#include "engine/anim/ParticleData.h"


#include "engine/anim/Descriptor.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/NumberRange.h"

namespace engine {

namespace {

const char* kFolder = "particles";

// Keeps references to the parsed document and the name, so it must not outlive the parse() call
// that makes it.
struct Reader {
    const Value& v;
    const std::string& name;
    void bad(const std::string& key, const std::string& why) const {
        log("particle " + name + ": " + key + " " + why + ", ignored");
    }
    // An absent key keeps the default silently; a wrong type, or a negative value where signed_ok
    // is false, keeps it with a log line.
    void number(const char* key, double* out, bool signed_ok = false) const {
        Value x = v[key];
        if (x.is_nil()) return;
        if (!x.is_number() || (!signed_ok && x.as_number() < 0)) bad(key, signed_ok ? "is not a number" : "is not a number from 0");
        else *out = x.as_number();
    }
    void whole(const char* key, int* out) const {
        // Seeding d with the current value means an absent or rejected key writes the same number
        // back.
        double d = *out;
        number(key, &d);
        // Casting a double that int cannot hold is undefined, so a count of 1e12 has to be caught
        // before the cast.
        if (fits_int(d)) *out = static_cast<int>(d);
        else bad(key, "is out of range");
    }
    void pair(const char* key, Vec2* out) const {
        Value x = v[key];
        if (x.is_nil()) return;
        // Value arrays are indexed from 1, so x is at 1 and y at 2.
        if (!x.is_table() || x.len() != 2 || !x[1].is_number() || !x[2].is_number()) bad(key, "is not [x, y]");
        else *out = Vec2(x[1].as_number(), x[2].as_number());
    }
    // Returns true only if a colour was stored; parse() uses this to decide on the end colour.
    bool color(const char* key, Rgba* out) const {
        Value x = v[key];
        if (x.is_nil()) return false;
        auto c = parse_color(x);
        if (!c) {
            bad(key, "is not a colour");
            return false;
        }
        *out = *c;
        return true;
    }
};

}  // namespace

std::shared_ptr<ParticleData> ParticleData::parse(const std::string& name, const std::string& text,
                                                  std::string* error) {
    auto doc = parse_descriptor_object(text, error);
    if (!doc) return nullptr;
    auto d = std::make_shared<ParticleData>();
    d->name = name;
    Reader r{*doc, name};
    Value duration = (*doc)["duration"];
    // Read by hand because number() would either refuse -1, which means endless, or let through
    // other negatives such as -0.5.
    if (duration.is_number() && (duration.as_number() >= 0 || duration.as_number() == -1)) d->duration = duration.as_number();
    else if (!duration.is_nil()) r.bad("duration", "is neither -1 nor a number from 0");
    r.whole("count", &d->count);
    r.number("rate", &d->rate);
    r.whole("burst", &d->burst);
    r.number("life", &d->life);
    r.number("life_var", &d->life_var);
    r.number("speed", &d->speed, true);
    r.number("speed_var", &d->speed_var);
    r.number("angle", &d->angle, true);
    r.number("spread", &d->spread);
    r.pair("gravity", &d->gravity);
    r.number("size", &d->size);
    r.number("size_end", &d->size_end);
    r.number("size_var", &d->size_var);
    r.pair("position_var", &d->position_var);
    bool has_color = r.color("color", &d->color);
    // Without a usable end colour, particles fade out in their own colour: 255, 0, 0, 255 ends at
    // 255, 0, 0, 0. Otherwise they would drift towards the white default.
    if (!r.color("color_end", &d->color_end) && has_color) {
        d->color_end = d->color;
        d->color_end.a = 0;
    }
    Value type = (*doc)["position_type"];
    if (type.is_string() && (type.as_string() == "free" || type.as_string() == "grouped"))
        d->grouped = type.as_string() == "grouped";
    else if (!type.is_nil()) r.bad("position_type", "is neither \"free\" nor \"grouped\"");
    return d;
}

std::shared_ptr<ParticleData> ParticleData::make_stand_in(const std::string& name) {
    auto d = std::make_shared<ParticleData>();
    d->name = name;
    d->stand_in = true;
    d->duration = 0.3;
    d->count = 12;
    d->burst = 8;
    d->life = 0.4;
    d->life_var = 0.1;
    d->speed = 80;
    d->color = Rgba{170, 170, 170, 230};
    d->color_end = Rgba{170, 170, 170, 0};
    return d;
}

std::shared_ptr<const ParticleData> ParticleData::load(const std::string& path) {
    return load_descriptor<ParticleData>("particle", kFolder, path, &ParticleData::parse, &ParticleData::make_stand_in);
}

}  // namespace engine
