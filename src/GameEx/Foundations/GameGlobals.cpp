#include "GameEx/Foundations/GameGlobals.h"

#include "GameEx/Foundations/LevelSession.h"

GameGlobals& GameGlobals::get() {
    if (LevelSession* session = LevelSession::current()) return session->globals();
    return none();
}

GameGlobals& GameGlobals::none() {
    // Never destroyed, and emptied at every call: between levels there is nothing to answer.
    static auto* nothing = new GameGlobals();
    *nothing = GameGlobals();
    return *nothing;
}
