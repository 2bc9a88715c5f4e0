#pragma once
#include "GameEx/Foundations/Name.h"

// The names of the messages that the finders handle, declared once: senders and listener rows use
// these constants, and the name check of the tests reads them.
namespace msg {

inline const Name kCheckAvailable{"check_available"};
inline const Name kFindLink{"find_link"};
inline const Name kResetCounter{"reset_counter"};

}  // namespace msg
