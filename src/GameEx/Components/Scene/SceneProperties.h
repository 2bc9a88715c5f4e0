#pragma once
#include "GameEx/Foundations/Name.h"

// The names of the properties that the classes beside this file hold, declared once: holder rows,
// reads and writes use these constants, and the name check of the tests reads them.
namespace prop {

inline const Name kAvailableLinkCheckDelay{"available_link_check_delay"};
inline const Name kBonusScoreA{"bonus_score_a"};
inline const Name kConchCollected{"conch_collected"};
inline const Name kDebugDraw{"debug_draw"};
inline const Name kFrameRate{"frame_rate"};
inline const Name kGravity{"gravity"};
inline const Name kHasBoss{"has_boss"};
inline const Name kIsTournament{"is_tournament"};
inline const Name kIteration{"iteration"};
inline const Name kLevelConfig{"level_config"};
inline const Name kNormalDamageB{"normal_damage_b"};
inline const Name kNormalDamageC{"normal_damage_c"};
inline const Name kNormalScoreA{"normal_score_a"};
inline const Name kNormalScoreB{"normal_score_b"};
inline const Name kNormalScoreC{"normal_score_c"};
inline const Name kPlayerDamageBonus{"player_damage_bonus"};
inline const Name kPlayerScoreBonus{"player_score_bonus"};
inline const Name kSpecialScoreA{"special_score_a"};
inline const Name kSpecialScoreB{"special_score_b"};
inline const Name kSpecialScoreC{"special_score_c"};
inline const Name kSugarVolume{"sugar_volume"};

}  // namespace prop
