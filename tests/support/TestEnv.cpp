/*
 * Gives each engine test a reset director, its own writable folder and a captured log, and undoes
 * this afterwards. The level session sits in one static shared by all tests, so setup ends a
 * leftover one as well as teardown. Both clear the navigator first, then the session, then the
 * director. Class bindings are copied at setup and put back at the end.
 */
#include "support/TestEnv.h"

#include <stdlib.h>

#include <filesystem>

#include "GameEx/Foundations/LevelSession.h"
#include "UI/Scene/SceneNavigator.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Worker.h"
#include "engine/scene/Director.h"
#include "engine/scene/TextureCache.h"

namespace testenv {

namespace {
std::unique_ptr<LevelSession>& test_session() {
    static std::unique_ptr<LevelSession> session;
    return session;
}
}  // namespace

void begin_session() {
    // Destroys the old session before the new one is built; assignment alone would have both alive
    // for a moment.
    test_session().reset();
    test_session() = std::make_unique<LevelSession>();
}

void end_session() { test_session().reset(); }

std::string make_temp_dir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "sugar-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so it needs the string's own buffer. The added
    // slash lets callers append a relative path directly; a failure gives an empty string.
    char* p = mkdtemp(tmpl.data());
    return p ? std::string(p) + "/" : std::string();
}

void EngineTest::SetUp() {
    SceneNavigator::instance().reset();
    end_session();
    engine::Director::instance().reset();
    data_dir_ = make_temp_dir();
    engine::FileUtils::instance().set_package_root(SOURCE_ROOT);
    engine::FileUtils::instance().set_writable_dir(data_dir_);
    engine::KeyValueStore::instance().reload();
    logs_.clear();
    // The sink captures this fixture, so TearDown has to clear it.
    engine::set_log_sink([this](const std::string& s) { logs_.push_back(s); });
    classes_ = ConfigRegistry::get_instance().bindings();
}

void EngineTest::TearDown() {
    engine::Worker::instance().finish();  // nothing writes into the folder once it is gone
    SceneNavigator::instance().reset();
    end_session();
    engine::Director::instance().reset();
    engine::set_log_sink(nullptr);
    std::error_code ec;
    // With an error code a failed removal does not throw, and the bindings below are still
    // restored.
    std::filesystem::remove_all(data_dir_, ec);
    // A scene built by a later test attaches every bound class: one left bound changes it.
    ConfigRegistry::get_instance().restore(std::move(classes_));
}

void EngineTest::step_frames(int n, double dt) {
    for (int i = 0; i < n; ++i) engine::Director::instance().step(dt);
}

bool EngineTest::step_until(const std::function<bool()>& done, int max_frames) {
    for (int i = 0; i < max_frames; ++i) {
        // Pending reads are completed before each frame, so the number of frames needed does not
        // hang on disk speed. The condition is asked only after a frame: one step runs even if it
        // already holds.
        engine::TextureCache::instance().finish_reads();
        step_frames(1);
        if (done()) return true;
    }
    return false;
}

void EngineTest::write_module(const std::string& module, const std::string& text) {
    const std::string path = data_dir_ + "src/" + engine::module_relative_path(module);
    // A failed ASSERT leaves only this function; the calling test is marked as failed but runs on.
    ASSERT_TRUE(engine::FileUtils::write_file_atomic(path, text));
}

bool EngineTest::logged(const std::string& part) const {
    for (auto& l : logs_)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace testenv
