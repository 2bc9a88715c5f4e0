#pragma once
#include "GameEx/Foundations/Name.h"

// The names of the properties that the classes beside this file hold, declared once: holder rows,
// reads and writes use these constants, and the name check of the tests reads them.
namespace prop {

inline const Name kAccumulateLunet{"accumulate_lunet"};
inline const Name kAccumulateNormal{"accumulate_normal"};
inline const Name kAccumulateSpecial{"accumulate_special"};
inline const Name kAddMoveNumber{"add_move_number"};
inline const Name kAffectRadius{"affect_radius"};
inline const Name kAttackConfig{"attack_config"};
inline const Name kAttackCooldown{"attack_cooldown"};
inline const Name kAttackNumber{"attack_number"};
inline const Name kBanIgnite{"ban_ignite"};
inline const Name kBombNumber{"bomb_number"};
inline const Name kColorSeq{"color_seq"};
inline const Name kCrossNumber{"cross_number"};
inline const Name kDizzleDuration{"dizzle_duration"};
inline const Name kDizzleThreshold{"dizzle_threshold"};
inline const Name kFenced{"fenced"};
inline const Name kHp{"hp"};
inline const Name kHpStageConfig{"hp_stage_config"};
inline const Name kId{"id"};
inline const Name kIgniteDelay{"ignite_delay"};
inline const Name kIgniteRadius{"ignite_radius"};
inline const Name kLevel{"level"};
inline const Name kMaxHp{"max_hp"};
inline const Name kNormalRadius{"normal_radius"};
inline const Name kProperties{"properties"};
inline const Name kRef{"ref"};
inline const Name kSelectWidth{"select_width"};
inline const Name kStartDelay{"start_delay"};
inline const Name kTagged{"tagged"};

}  // namespace prop
