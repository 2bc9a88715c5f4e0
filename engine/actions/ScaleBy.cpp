/*
 * Turns factors into end scales: scale 2 with factor 1.5 ends at 3. The base call must come first,
 * as it reads from_x_ and from_y_.
 */
#include "engine/actions/ScaleBy.h"

namespace engine {

void ScaleBy::start_with_target(Node* target) {
    ScaleTo::start_with_target(target);
    to_x_ = from_x_ * sx_;
    to_y_ = from_y_ * sy_;
}

ScaleBy* ScaleBy::do_clone() const { return new ScaleBy(duration_, sx_, sy_); }

}  // namespace engine
