/*
 * Decodes UTF-8 by its lead byte, which sets the number of continuation bytes, the first payload
 * bits and the smallest value that length may carry. A failed check yields kReplacement and
 * advances a single byte, so a loop over next always moves forward. Validation is built on the
 * same decoder.
 */
#include "engine/render/Utf8.h"

namespace engine {

// The caller keeps i below s.size(); the lead byte is read without a check.
std::size_t Utf8::next(const std::string& s, std::size_t i, char32_t& cp) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b0 = byte(i);
    int extra;
    char32_t value;
    char32_t min;
    if (b0 < 0x80) {
        cp = b0;
        return i + 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1, value = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2, value = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3, value = b0 & 0x07, min = 0x10000;
    } else {
        cp = kReplacement;
        return i + 1;
    }
    if (i + extra >= s.size()) {  // cut short at the end
        cp = kReplacement;
        return i + 1;
    }
    for (int k = 1; k <= extra; ++k) {
        unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) {
            cp = kReplacement;
            return i + 1;
        }
        // Six bits join per byte: E2 82 AC goes 0x2, 0x82, 0x20AC.
        value = (value << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not text.
    if (value < min || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        cp = kReplacement;
        return i + 1;
    }
    cp = value;
    return i + 1 + extra;
}

bool Utf8::valid(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        char32_t cp;
        const std::size_t after = next(s, i, cp);
        // A written U+FFFD spans three bytes and a failure one, so the bytes consumed tell them
        // apart.
        if (cp == kReplacement && s.compare(i, after - i, "\xEF\xBF\xBD") != 0) return false;
        i = after;
    }
    return true;
}

bool Utf8::is_wide(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) || (cp >= 0xAC00 && cp <= 0xD7A3) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
           (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x20000 && cp <= 0x3FFFD);
}

}  // namespace engine
