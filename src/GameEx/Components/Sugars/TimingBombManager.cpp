/*
 * Registers the inherited relay for "round_finish"; the base class handles only arrivals and
 * departures.
 */
#include "GameEx/Components/Sugars/TimingBombManager.h"

#include "GameEx/Foundations/ObjectMessages.h"

TimingBombManager::TimingBombManager() : SugarKindManager("timing_bomb") {
    register_listeners_with_config({{msg::kRoundFinish, {handler_of<&TimingBombManager::on_relay>(), nullptr}}});
}
