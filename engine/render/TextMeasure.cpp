/*
 * Answers text sizes through one replaceable process-wide measurer, falling back to a
 * per-character estimate.
 */
#include "engine/render/TextMeasure.h"

#include "engine/render/Utf8.h"

namespace engine {

namespace {
TextMeasure::Measurer& current() {
    // Built on first use, so it is ready even during static initialization.
    static TextMeasure::Measurer m;
    return m;
}
}  // namespace

Size TextMeasure::measure(const std::string& utf8, double size) {
    return current() ? current()(utf8, size) : estimate(utf8, size);
}

Size TextMeasure::estimate(const std::string& utf8, double size) {
    double ems = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp;
        i = Utf8::next(utf8, i, cp);
        ems += Utf8::is_wide(cp) ? 1.0 : (cp == U' ' ? 0.3 : 0.55);
    }
    // "a b" at size 20 is 0.55 + 0.3 + 0.55 = 1.4 ems: 28 wide, 24 high.
    return Size(ems * size, 1.2 * size);
}

void TextMeasure::set_measurer(Measurer m) { current() = std::move(m); }

}  // namespace engine
