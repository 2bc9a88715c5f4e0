#pragma once
#include "GameEx/Foundations/Name.h"

// The names of the properties that the classes beside this file hold, declared once: holder rows,
// reads and writes use these constants, and the name check of the tests reads them.
namespace prop {

inline const Name kAddBomb{"add_bomb"};
inline const Name kAddLightning{"add_lightning"};
inline const Name kAddMove{"add_move"};
inline const Name kChangeNumber{"change_number"};
inline const Name kConchRewardNumber{"conch_reward_number"};
inline const Name kConchSkillVolume{"conch_skill_volume"};
inline const Name kPerTimeNumber{"per_time_number"};
inline const Name kPerformThreshold{"perform_threshold"};
inline const Name kSkillLevel{"skill_level"};

}  // namespace prop
