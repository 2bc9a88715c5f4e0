#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameEx/Resources/ConfigRegistry/ConfigRegistry.h"

namespace testenv {

// Fresh temporary writable directory, package root at the source tree, a reset director; the
// classes bound during the test are unbound after it.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Steps the director n frames of dt simulated seconds.
    void step_frames(int n, double dt = 1.0 / 60);
    // Steps frames until done(), asked after each frame, answers true; at most max_frames. Before
    // each frame the picture worker finishes what it was asked, so loading takes frames, never
    // wall-clock time.
    bool step_until(const std::function<bool()>& done, int max_frames = 600);
    // Log lines written since SetUp.
    const std::vector<std::string>& log_lines() const { return logs_; }
    bool logged(const std::string& part) const;
    // Writes a data module into the writable "src/", where it shadows the packaged one.
    void write_module(const std::string& module, const std::string& text);
    std::string data_dir_;

private:
    std::vector<std::string> logs_;
    ConfigRegistry::Bindings classes_;
};

// A level session owned by the running test: begin_session() ends the one before and starts a
// fresh one; end_session() ends it (EngineTest's tear-down does, after the navigator's level).
void begin_session();
void end_session();

// A unique empty directory under the system temp dir.
std::string make_temp_dir();

}  // namespace testenv
