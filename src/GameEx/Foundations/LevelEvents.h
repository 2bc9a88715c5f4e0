#pragma once
#include "GameEx/Foundations/Name.h"

// The names of the events a level fires, declared once: the tutorial's triggers (TRIGGER_EVENT),
// which its steps and hooks wait for, and the board's custom events for game-wide listeners.
// Senders and listeners use these constants, and the name check of the tests reads them.
namespace evt {

// Tutorial triggers.
inline const Name kBossAttackPrepare{"BOSS_ATTACK_PREPARE"};
inline const Name kCollectFinish{"COLLECT_FINISH"};
inline const Name kGameReady{"GAME_READY"};
inline const Name kGameStart{"GAME_START"};
inline const Name kItemSkillFinish{"ITEM_SKILL_FINISH"};
inline const Name kItemSkillStart{"ITEM_SKILL_START"};
inline const Name kLinkGenerateTrigger{"LINK_GENERATE"};
inline const Name kRemoveStart{"REMOVE_START"};
inline const Name kSugarRemove{"SUGAR_REMOVE"};

// The board's custom events.
inline const Name kBombTriggered{"bomb_triggered"};
inline const Name kGamePlayStart{"game_play_start"};
inline const Name kLinkCombine{"link_combine"};
inline const Name kLinkGenerate{"link_generate"};
inline const Name kLinkRemove{"link_remove"};
inline const Name kSpecialRemove{"special_remove"};

}  // namespace evt
