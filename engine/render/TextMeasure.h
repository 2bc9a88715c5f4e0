#pragma once
#include <functional>
#include <string>

#include "engine/base/Geometry.h"

namespace engine {

// Sizes one line of text for layout, before anything is drawn. Without a font the size is
// estimated from the characters, so layouts work headless and the same on every machine; the
// window backend installs its font's metrics.
class TextMeasure {
public:
    using Measurer = std::function<Size(const std::string& utf8, double size)>;

    static Size measure(const std::string& utf8, double size);
    // Wide characters a full em, spaces 0.3 em, the rest 0.55 em; lines 1.2 em high.
    static Size estimate(const std::string& utf8, double size);
    // An empty measurer restores the estimate.
    static void set_measurer(Measurer m);
};

}  // namespace engine
