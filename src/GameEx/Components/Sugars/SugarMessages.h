/*
 * Spells each message name once as a constant, so that a mistyped name fails to compile instead of
 * going unheard. The namespace is shared with other message headers, so a class often includes
 * several of them.
 */
#pragma once
#include "GameEx/Foundations/Name.h"

// The names of the messages that the pieces handle, declared once: senders and listener rows use
// these constants, and the name check of the tests reads them.
namespace msg {

inline const Name kAddDamage{"add_damage"};
inline const Name kAddSugar{"add_sugar"};
inline const Name kAffect{"affect"};
inline const Name kAffectStart{"affect_start"};
inline const Name kAppendTo{"append_to"};
inline const Name kBossDisappeared{"boss_disappeared"};
inline const Name kBossMoveStart{"boss_move_start"};
inline const Name kBossSkillFinish{"boss_skill_finish"};
inline const Name kColorDefined{"color_defined"};
inline const Name kColorUndefined{"color_undefined"};
inline const Name kCombine{"combine"};
inline const Name kDropBag{"drop_bag"};
inline const Name kEnter{"enter"};
inline const Name kEnterAttack{"enter_attack"};
inline const Name kEnterDead{"enter_dead"};
inline const Name kEnterDizzle{"enter_dizzle"};
inline const Name kEnterIdle{"enter_idle"};
inline const Name kEnterTransform{"enter_transform"};
inline const Name kExit{"exit"};
// Begins the end of a special's blast and carries the list of pieces taken; the piece answers it
// by sending itself "remove_finished", a different message.
inline const Name kFinishRemove{"finish_remove"};
inline const Name kFinishTransform{"finish_transform"};
inline const Name kGiftCheck{"gift_check"};
// The request to light the fuse, which "ban_ignite" can refuse; "ignited" follows once the state
// is entered and starts the wait.
inline const Name kIgnite{"ignite"};
inline const Name kIgnited{"ignited"};
inline const Name kLightningRemoveBegin{"lightning_remove_begin"};
inline const Name kLightningRemoveFinish{"lightning_remove_finish"};
inline const Name kLinkRemoveStart{"link_remove_start"};
inline const Name kLock{"lock"};
inline const Name kOpen{"open"};
inline const Name kRemoveFinish{"remove_finish"};
inline const Name kRemoveFinished{"remove_finished"};
inline const Name kRemoveSugarSilent{"remove_sugar_silent"};
// Sent to a piece it changes the state; sent to a "selector" part it asks for pieces, answered in
// x_result.
inline const Name kSelect{"select"};
inline const Name kSpecialLinkTriggered{"special_link_triggered"};
inline const Name kSpecialTriggered{"special_triggered"};
inline const Name kStartRemove{"start_remove"};
inline const Name kSugarRemove{"sugar_remove"};
inline const Name kTransform{"transform"};
inline const Name kTriggerIndicate{"trigger_indicate"};
// Takes an optional point as its parameter and returns the previewed pieces in x_result.
inline const Name kTriggerSelector{"trigger_selector"};
inline const Name kUnselect{"unselect"};

}  // namespace msg
