#pragma once
#include "GameEx/Foundations/Name.h"

// The names of the messages that the pieces' visuals handle, declared once: senders and listener
// rows use these constants, and the name check of the tests reads them.
namespace msg {

inline const Name kAccumulate{"accumulate"};
inline const Name kAffectAnimation{"affect_animation"};
inline const Name kAllTargetAnimationFinish{"all_target_animation_finish"};
inline const Name kAttackMove{"attack_move"};
inline const Name kDisable{"disable"};
inline const Name kEnable{"enable"};
inline const Name kFillColor{"fill_color"};
inline const Name kHighlightOff{"highlight_off"};
inline const Name kHighlightOn{"highlight_on"};
inline const Name kLayerReduce{"layer_reduce"};
inline const Name kReduceCount{"reduce_count"};
inline const Name kRemoveStarted{"remove_started"};
inline const Name kSelected{"selected"};
inline const Name kStartTransform{"start_transform"};
inline const Name kTargetAnimation{"target_animation"};
inline const Name kUnselected{"unselected"};
inline const Name kUpdateFill{"update_fill"};
inline const Name kUpdateVisual{"update_visual"};

}  // namespace msg
