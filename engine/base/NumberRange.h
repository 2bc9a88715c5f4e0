#pragma once
#include <charconv>
#include <string_view>

namespace engine {

// Whether a double converts to the integer type without leaving its range (a conversion toward
// zero; NaN and the infinities never fit). A cast outside the range is undefined behaviour.
inline bool fits_int(double d) { return d > -2147483649.0 && d < 2147483648.0; }
inline bool fits_int64(double d) { return d >= -9223372036854775808.0 && d < 9223372036854775808.0; }

// A number that is the whole text: "12x", "" and a number past T's range are refused, not read
// as another number. out is left as it was on a refusal.
template <class T>
bool whole_number(std::string_view text, T& out) {
    T n{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return false;
    out = n;
    return true;
}

// The same, from lo to hi.
template <class T>
bool whole_number(std::string_view text, T lo, T hi, T& out) {
    T n{};
    if (!whole_number(text, n) || n < lo || n > hi) return false;
    out = n;
    return true;
}

}  // namespace engine
