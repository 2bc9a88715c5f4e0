#include "support/LevelTest.h"

#include "GameEx/Foundations/Level.h"
#include "GameEx/Foundations/LevelBuilder.h"
#include "GameEx/Foundations/LevelBuilderTournament.h"
#include "GameEx/SceneBuilder/SceneBuilder.h"
#include "engine/platform/FileUtils.h"

namespace testenv {

void LevelTest::SetUp() {
    EngineTest::SetUp();
    Level::begin();
    engine::FileUtils::instance().set_program_paths(
        {data_dir_ + "src/", FIXTURE_DIR "/maps/", std::string(SOURCE_ROOT) + "/src/"});
}

void LevelTest::TearDown() {
    SceneBuilder::clearGameScene();
    LevelBuilder::new_instance();
    LevelBuilderTournament::new_instance();
    Level::end();
    EngineTest::TearDown();
}

}  // namespace testenv
