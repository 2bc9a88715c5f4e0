#pragma once
#include "GameEx/Foundations/Name.h"

// The names of the messages that the skills handle, declared once: senders and listener rows use
// these constants, and the name check of the tests reads them.
namespace msg {

inline const Name kCancel{"cancel"};
inline const Name kConchSkillStart{"conch_skill_start"};
inline const Name kFillSkill{"fill_skill"};
inline const Name kPerform{"perform"};
inline const Name kPlayerSkillStart{"player_skill_start"};
inline const Name kStartSkillStart{"start_skill_start"};
inline const Name kTouchMove{"touch_move"};
inline const Name kTournamentRewardStart{"tournament_reward_start"};
inline const Name kDispatchReward{"dispatch_reward"};

}  // namespace msg
