#pragma once
#include "GameEx/Foundations/LevelStartRecord.h"

class LevelBuilder;
class LevelSession;

// Starts a level in the running level session. The loading scene hands it the level start
// record; the level starts once the builder's preload has completed. Ending the session ends
// the level (the scene off the screen, factory, cache and per-level configs cleared, sweep
// stopped).
class SceneBuilder {
public:
    static constexpr double kRecycleInterval = 0.2;
    static constexpr double kCleanupDelay = 0.1;

    // A campaign level, or a developer run when the record has a map: that map is read in place
    // of the level's own, and the level number still names its boss script and span file.
    static void build(const LevelStartRecord& record);
    // A weekly-challenge run: the record's board is the first board.
    static void build_tournament(const LevelStartRecord& record);

private:
    // After the preload: skills, board, "run", the sweep, the clean-up, the tutorial's
    // "GAME_START".
    static void start(LevelSession& session, LevelBuilder& builder, const LevelStartRecord& record);
};
