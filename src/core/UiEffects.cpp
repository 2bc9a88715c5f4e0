/*
 * Keeps one process-wide player and hands it each requested key with its looked-up path.
 */
#include "core/UiEffects.h"

#include "core/ResourceManager.h"

namespace {
UiEffects::Player& player() {
    static UiEffects::Player p;
    return p;
}
}  // namespace

UiEffects::Player UiEffects::set_player(Player p) {
    Player old = std::move(player());
    player() = std::move(p);
    return old;
}

void UiEffects::play(const std::string& audio_key) {
    if (!player()) return;
    // Called through a copy, so a player may install another while it runs.
    auto p = player();
    p(audio_key, ResourceManager::getInstance().getAudioPathByKey(audio_key).value_or(""));
}
