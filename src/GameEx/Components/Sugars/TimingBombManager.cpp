#include "GameEx/Components/Sugars/TimingBombManager.h"

TimingBombManager::TimingBombManager() : SugarKindManager("timing_bomb") {
    register_listeners_with_config({{"round_finish", {handler_of<&TimingBombManager::on_relay>(), nullptr}}});
}
