#pragma once
#include "GameEx/Foundations/Name.h"

// The names of the messages that every game object and component handle, declared once: senders and
// listener rows use these constants, and the name check of the tests reads them.
namespace msg {

inline const Name kAssemble{"assemble"};
inline const Name kDestroy{"destroy"};
inline const Name kDisassemble{"disassemble"};
inline const Name kGet{"get"};
inline const Name kRemoveSugar{"remove_sugar"};
inline const Name kReset{"reset"};
inline const Name kRoundFinish{"round_finish"};
inline const Name kRoundStart{"round_start"};
inline const Name kRun{"run"};
inline const Name kSet{"set"};
inline const Name kTouchCancel{"touch_cancel"};
inline const Name kTouchDown{"touch_down"};
inline const Name kTouchUp{"touch_up"};

}  // namespace msg
