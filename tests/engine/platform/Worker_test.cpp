/*
 * Tests that jobs run in order on another thread while their completions wait for a frame on the
 * main thread. finish() brings about the first half and step_frames() the second, so the checks
 * between the two calls see jobs done but not yet reported.
 */
#include "engine/platform/Worker.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/TestEnv.h"

namespace {

class WorkerTest : public testenv::EngineTest {};

TEST_F(WorkerTest, JobsRunOffTheMainThreadInOrderAndCompleteOnItAtTheNextFrame) {
    const auto main_thread = std::this_thread::get_id();
    std::vector<std::string> ran;  // written by the worker, read after finish()
    std::vector<std::string> done;
    struct Case {
        const char* name;
        bool result;
        bool throws;
    };
    // The throwing job has true as its result, so its ":failed" can come only from the exception.
    const Case cases[] = {{"first", true, false}, {"refused", false, false}, {"thrown", true, true}};
    for (const Case& c : cases)
        engine::Worker::instance().run(
            [&ran, &main_thread, c] {
                EXPECT_NE(std::this_thread::get_id(), main_thread);
                ran.push_back(c.name);
                if (c.throws) throw std::runtime_error("broken job");
                return c.result;
            },
            [&done, &main_thread, c](bool ok) {
                EXPECT_EQ(std::this_thread::get_id(), main_thread);
                done.push_back(std::string(c.name) + (ok ? ":ok" : ":failed"));
            });
    engine::Worker::instance().finish();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "refused", "thrown"}));
    EXPECT_TRUE(done.empty()) << "completions wait for a frame";
    step_frames(1);
    EXPECT_EQ(done, (std::vector<std::string>{"first:ok", "refused:failed", "thrown:failed"}));
}

TEST_F(WorkerTest, AJobWithoutACompletionJustRuns) {
    bool ran = false;
    // The assignment is also the job's return value, so the job reports success.
    engine::Worker::instance().run([&ran] { return ran = true; });
    engine::Worker::instance().finish();
    EXPECT_TRUE(ran);
    // The frame after a job that has no completion must pass without trying to call one.
    step_frames(1);
}

}  // namespace
