/*
 * Opens the level session inside the engine's set-up and closes it before the engine's tear-down,
 * with program paths that list the map fixtures second.
 */
#include "support/LevelTest.h"

#include "engine/platform/FileUtils.h"

namespace testenv {

void LevelTest::SetUp() {
    EngineTest::SetUp();
    begin_session();
    engine::FileUtils::instance().set_program_paths(
        {data_dir_ + "src/", FIXTURE_DIR "/maps/", std::string(SOURCE_ROOT) + "/src/"});
}

void LevelTest::TearDown() {
    end_session();
    EngineTest::TearDown();
}

}  // namespace testenv
