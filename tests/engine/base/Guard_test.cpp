#include "engine/base/Guard.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/TestEnv.h"

class GuardTest : public testenv::EngineTest {};

// The loop goes on after an error, and whoever watches learns of it (a level being prepared
// stops at once instead of waiting for a start that cannot come).
TEST_F(GuardTest, AnErrorIsLoggedAndToldToTheObserverAndTheLoopGoesOn) {
    std::vector<std::string> told;
    engine::set_error_observer([&](const std::string& where, const std::string& what) { told.push_back(where + "|" + what); });
    bool after = false;
    engine::guarded("preload", [] { throw std::invalid_argument("bad radius"); });
    engine::guarded("preload", [] { throw 7; });
    engine::guarded("next", [&] { after = true; });
    EXPECT_TRUE(after);
    EXPECT_EQ(told, (std::vector<std::string>{"preload|bad radius", "preload|unknown exception"}));
    EXPECT_TRUE(logged("error in preload: bad radius"));
    const engine::ErrorObserver previous = engine::set_error_observer(nullptr);
    EXPECT_TRUE(previous);
    engine::guarded("alone", [] { throw std::runtime_error("nobody listens"); });
    EXPECT_EQ(told.size(), 2u);
}
