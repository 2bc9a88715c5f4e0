#pragma once
#include "GameEx/Foundations/Name.h"

// The names of the properties that the classes beside this file hold, declared once: holder rows,
// reads and writes use these constants, and the name check of the tests reads them.
namespace prop {

inline const Name kEnableRemove{"enable_remove"};
inline const Name kRemoveInterval{"remove_interval"};
inline const Name kRemoveTriggerThreshold{"remove_trigger_threshold"};

}  // namespace prop
