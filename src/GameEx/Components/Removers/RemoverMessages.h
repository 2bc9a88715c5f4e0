#pragma once
#include "GameEx/Foundations/Name.h"

// The names of the messages that the removers handle, declared once: senders and listener rows use
// these constants, and the name check of the tests reads them.
namespace msg {

inline const Name kAssignRemoveTask{"assign_remove_task"};
inline const Name kSelectContinue{"select_continue"};

}  // namespace msg
