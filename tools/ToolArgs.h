#pragma once
#include <charconv>
#include <string>

// A whole number from lo to hi that is the whole text: "12x", "" and a number past the range are
// refused, not read as another number, so a tool never runs with a count it was not given.
template <class T>
bool whole_number(const std::string& text, T lo, T hi, T& out) {
    T n{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || n < lo || n > hi) return false;
    out = n;
    return true;
}
