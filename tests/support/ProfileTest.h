#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "support/TestEnv.h"

namespace testenv {

// A signed-in profile on a fresh device: a clock that only moves when the test moves it (UTC
// dates), the protocol offline, the account "p1" restored from its save files (none: a fresh
// profile), and every profile event and sound recorded.
class ProfileTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Signs in again, as a restart of the game would (the profile is rebuilt from the files).
    void sign_in_again();
    // Moves the test clock; the director's own time does not follow.
    void advance_clock(double seconds) { now_ += seconds; }
    // Dispatches of an event name since SetUp or the last clear.
    int events(const std::string& name) const;
    void clear_records();
    std::string save_path(const std::string& group) const;
    // An empty scene made the running one, for screens of the profile that need no hub.
    engine::Ptr<engine::Scene> run_empty_scene();
    // Levels 1..n passed with `stars` each and their marker walks shown; the walk to level n + 1
    // shown too when next_walk_shown, pending otherwise.
    static void pass_levels(int n, int stars = 3, bool next_walk_shown = false);

    double now_ = 1'800'000'000;  // 2027-01-15 08:00 UTC
    std::vector<std::string> sounds_;
    std::vector<std::string> collects_;

private:
    std::map<std::string, int> events_;
};

}  // namespace testenv
