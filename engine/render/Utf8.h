#pragma once
#include <cstddef>
#include <string>

namespace engine {

// Walks UTF-8 text one code point at a time. A malformed byte reads as U+FFFD and moves on by
// one byte, so broken text still lays out instead of stopping.
class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;
    // Decodes the code point starting at byte i into cp; returns the byte index after it.
    static std::size_t next(const std::string& s, std::size_t i, char32_t& cp);
    // Whether s is UTF-8 throughout (a written U+FFFD counts as text).
    static bool valid(const std::string& s);
    // East Asian wide characters (CJK, kana, hangul, full-width forms) take a full em.
    static bool is_wide(char32_t cp);
};

}  // namespace engine
