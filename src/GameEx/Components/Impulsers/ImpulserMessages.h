#pragma once
#include "GameEx/Foundations/Name.h"

// The names of the messages that the impulser handle, declared once: senders and listener rows use
// these constants, and the name check of the tests reads them.
namespace msg {

inline const Name kApplyImpulse{"apply_impulse"};

}  // namespace msg
