/*
 * Blends a node's colour channel by channel from its colour at the start.
 */
#include "engine/actions/TintTo.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

namespace {
// Clamping matters when an easing overshoots: 200 to 250 at t = 1.2 gives 260, which is set as 255
// instead of wrapping to 4.
unsigned char channel(double v) { return static_cast<unsigned char>(std::clamp(std::lround(v), 0L, 255L)); }

unsigned char channel(int v) { return static_cast<unsigned char>(std::clamp(v, 0, 255)); }

unsigned char blend(unsigned char from, unsigned char to, double t) {
    return channel(std::lerp(double(from), double(to), t));
}
}  // namespace

Ptr<TintTo> TintTo::create(double duration, int r, int g, int b) {
    // Out-of-range input is clamped before it is stored, so 300 becomes 255 and -5 becomes 0.
    return make<TintTo>(duration, Color3{channel(r), channel(g), channel(b)});
}

void TintTo::start_with_target(Node* target) {
    FiniteTimeAction::start_with_target(target);
    from_ = target->color();
}

void TintTo::update(double t) {
    if (!target_) return;
    target_->set_color(Color3{blend(from_.r, to_.r, t), blend(from_.g, to_.g, t), blend(from_.b, to_.b, t)});
}

TintTo* TintTo::do_clone() const { return new TintTo(duration_, to_); }

}  // namespace engine
