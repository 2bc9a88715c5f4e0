#include "GameEx/Foundations/GameGlobals.h"

GameGlobals& GameGlobals::get() {
    // Never destroyed: releasing the scene at exit would reach an engine already torn down.
    static auto* globals = new GameGlobals();
    return *globals;
}
