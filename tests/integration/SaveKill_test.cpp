// A writer process stopped at any point of a save leaves a whole group behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>

#include "GameEx/Foundations/Utils/SafeRequire.h"
#include "core/AppGlobals.h"
#include "core/GameKernel.h"
#include "core/Player.h"
#include "core/RPC.h"
#include "engine/base/Log.h"
#include "support/TestEnv.h"

using engine::Value;

namespace {

constexpr const char* kNick = "writer \"under\" fire";
constexpr int kKills = 200;

class SaveKillTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::set_log_console(false);
        RPC::get_instance().init();
        AppGlobals::instance().set_player_id("k1");
        GameKernel::getInstance().readPlayerData();
        Player::getInstance().set_player_nick_name(kNick);
    }
    void TearDown() override {
        engine::set_log_console(true);
        EngineTest::TearDown();
    }
};

// The child goes on from the profile it inherits from the test and keeps saving: each round one
// more gold in the base group and one more failure on the first level, until it is killed.
[[noreturn]] void write_forever() {
    Player& p = Player::getInstance();
    for (;;) {
        p.add_player_gold(1);
        p.add_player_mission_fail_times("mission_001");
    }
}

TEST_F(SaveKillTest, AKilledWriterLeavesTheNewOrThePreviousGeneration) {
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delay_us(0, 8000);
    double last_gold = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int kills = 0;
    for (; kills < kKills && std::chrono::steady_clock::now() < deadline; ++kills) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) write_forever();
        usleep(static_cast<useconds_t>(delay_us(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        Value base = SAFE_REQUIRE_WITH_ID("player_base_data");
        ASSERT_TRUE(base.get("player_nick_name").is_string()) << "kill " << kills;
        ASSERT_EQ(base.get("player_nick_name").as_string(), kNick) << "kill " << kills;
        double gold = base.get("player_gold").to_number(-1);
        ASSERT_GE(gold, last_gold - 1) << "kill " << kills;  // at most one generation back
        last_gold = std::max(last_gold, gold);
        Value missions = SAFE_REQUIRE_WITH_ID("player_mission_data");
        ASSERT_EQ(missions.len(), Player::getInstance().get_player_mission_info_vector().len()) << "kill " << kills;
        ASSERT_TRUE(missions.get(1).get("fail_times").is_number()) << "kill " << kills;
        // The next writer goes on from what the files hold.
        Player::getInstance().init_player_gold(gold);
        Player::getInstance().get_player_mission_info_by_id("mission_001").set("fail_times", missions.get(1).get("fail_times"));
    }
    EXPECT_EQ(kills, kKills) << "ran out of time";
    EXPECT_GT(last_gold, 0);
    RecordProperty("saves_seen", static_cast<int>(last_gold));
    // A restart after the last kill finds the writer's profile, not a new player's.
    GameKernel::getInstance().readPlayerData();
    EXPECT_EQ(Player::getInstance().get_player_nick_name(), kNick);
}

}  // namespace
