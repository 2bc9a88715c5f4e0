/*
 * Escapes text byte by byte for writing into one line.
 */
#include "LogText.h"

#include <cstdio>

namespace server {

std::string LogText::one_line(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const unsigned char b = static_cast<unsigned char>(c);
        if (b == '\\') out += "\\\\";
        else if (b < 0x20 || b == 0x7f) {
            // Four characters and the terminator: byte 0x0a gives \x0a, byte 0x7f gives \x7f.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", b);
            out += hex;
        } else out += c;
    }
    return out;
}

}  // namespace server
