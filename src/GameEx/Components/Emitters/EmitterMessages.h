#pragma once
#include "GameEx/Foundations/Name.h"

// The names of the messages that the emitters handle, declared once: senders and listener rows use
// these constants, and the name check of the tests reads them.
namespace msg {

inline const Name kAssignTask{"assign_task"};
inline const Name kDirectAssign{"direct_assign"};
inline const Name kDispatchTask{"dispatch_task"};
inline const Name kDrawColor{"draw_color"};
inline const Name kLaunch{"launch"};

}  // namespace msg
