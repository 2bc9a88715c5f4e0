#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <string>

#include "support/TestEnv.h"

class LogTest : public testenv::EngineTest {};

// A normal run's console shows warnings and errors; routine detail only when asked for. The
// sink (what tests and tools read) gets every line.
TEST_F(LogTest, DetailLinesReachTheConsoleOnlyWhenVerbose) {
    engine::set_log_console(true);
    testing::internal::CaptureStderr();
    engine::log("a warning");
    engine::log_detail("pool refilled");
    engine::logf_detail("%s:%d, [loaded]", "spark", 3);
    engine::set_log_verbose(true);
    engine::log_detail("shown now");
    engine::set_log_verbose(false);
    const std::string console = testing::internal::GetCapturedStderr();
    EXPECT_NE(console.find("a warning"), std::string::npos);
    EXPECT_EQ(console.find("pool refilled"), std::string::npos);
    EXPECT_EQ(console.find("[loaded]"), std::string::npos);
    EXPECT_NE(console.find("shown now"), std::string::npos);
    EXPECT_TRUE(logged("pool refilled"));
    EXPECT_TRUE(logged("spark:3, [loaded]"));
}
