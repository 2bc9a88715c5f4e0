#pragma once
#include "GameEx/Foundations/Name.h"

// The names of the messages that the rearranger handle, declared once: senders and listener rows
// use these constants, and the name check of the tests reads them.
namespace msg {

inline const Name kRearrange{"rearrange"};

}  // namespace msg
