#pragma once
#include "GameEx/Foundations/Name.h"

// The names of the messages that the input handlers handle, declared once: senders and listener
// rows use these constants, and the name check of the tests reads them.
namespace msg {

inline const Name kRaisePriority{"raise_priority"};
inline const Name kResumePriority{"resume_priority"};
inline const Name kStopTouch{"stop_touch"};

}  // namespace msg
