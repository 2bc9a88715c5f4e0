/*
 * Turns resource paths into descriptor stems and files, and reads colours and JSON text into
 * checked values. descriptor_stem() yields the key that find_descriptor() extends to a file path
 * and initials_of() shortens to a few letters. Colours and JSON that do not fit come back as
 * nullopt.
 */
#include "engine/anim/Descriptor.h"

#include <cctype>

#include "engine/base/Json.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {
bool ends_with(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::string descriptor_stem(const std::string& path) {
    std::string s = path;
    while (s.rfind("./", 0) == 0) s.erase(0, 2);
    // Comes after the "./" loop, so "./res/spine/a.json" gives "spine/a".
    if (s.rfind("res/", 0) == 0) s.erase(0, 4);
    // At most one extension is cut: "a.skel.json" gives "a.skel".
    for (const char* ext : {".json", ".atlas", ".plist", ".skel"}) {
        if (ends_with(s, ext)) {
            s.resize(s.size() - std::string(ext).size());
            break;
        }
    }
    return s;
}

std::string find_descriptor(const std::string& folder, const std::string& stem) {
    if (stem.empty()) return "";
    return FileUtils::instance().full_path_for_asset(folder + "/" + stem + ".json");
}

uint64_t stable_hash(const std::string& text) {
    uint64_t h = 14695981039346656037ULL;
    // Reading bytes as unsigned keeps those above 127 from being sign-extended where plain char is
    // signed, which would make the hash differ between machines.
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    return h;
}

std::optional<Rgba> parse_color(const Value& v) {
    if (v.is_string()) {
        const std::string& s = v.as_string();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
        unsigned char c[4] = {0, 0, 0, 255};
        // For "#ff8000", i = 1, 3, 5 fills c with 255, 128, 0 and alpha keeps its 255. The size
        // check above leaves an even number of digits, so s[i + 1] is in range.
        for (std::size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
            int hi = hex_digit(s[i]), lo = hex_digit(s[i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            c[k] = static_cast<unsigned char>(hi * 16 + lo);
        }
        return Rgba{c[0], c[1], c[2], c[3]};
    }
    if (v.is_table()) {
        int64_t n = v.len();
        if (n != 3 && n != 4) return std::nullopt;
        unsigned char c[4] = {0, 0, 0, 255};
        for (int i = 0; i < n; ++i) {
            // Table elements count from 1, hence i + 1.
            Value part = v[i + 1];
            if (!part.is_number() || part.as_number() < 0 || part.as_number() > 255) return std::nullopt;
            // The fraction is cut off, so 127.9 gives 127.
            c[i] = static_cast<unsigned char>(part.as_number());
        }
        return Rgba{c[0], c[1], c[2], c[3]};
    }
    return std::nullopt;
}

std::string initials_of(const std::string& stem) {
    std::size_t slash = stem.find_last_of('/');
    std::string base = slash == std::string::npos ? stem : stem.substr(slash + 1);
    std::string out;
    bool word_start = true;
    for (char c : base) {
        if (c == '_' || c == '-' || c == ' ' || c == '.') {
            word_start = true;
        } else if (word_start) {
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            word_start = false;
        }
    }
    // At most three initials are kept, so "a_b_c_d" gives "ABC"; a part that is empty or all
    // separators gives "?".
    return out.empty() ? "?" : out.substr(0, 3);
}

std::optional<Value> parse_descriptor_object(const std::string& text, std::string* error) {
    std::string why;
    auto doc = parse_json(text, &why);
    // A JSON array reads as a sequence table: no descriptor either.
    if (!doc || !doc->is_table() || doc->len() > 0) {
        if (error) *error = doc ? "the descriptor is not an object" : why;
        return std::nullopt;
    }
    return doc;
}

}  // namespace engine
