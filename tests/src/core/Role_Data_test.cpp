/*
 * Pins the role, skill and skin tables to fixed rules and numbers. The tests read rows through the
 * getInstance() singletons, and an unknown id gives a nil Value or an empty optional instead of an
 * error. The tables are linked by ids: a role row names its skill, whose level follows from the
 * role's level, and a skin leads back to the role that owns it. The tests only read, so none
 * depends on another having run.
 */
#include "core/Role_Data.h"

#include <gtest/gtest.h>

#include "core/Skill_Data.h"
#include "core/Skin_Data.h"
#include "support/TestEnv.h"

using engine::Value;

namespace {

using RoleDataTest = testenv::EngineTest;

const char* const kRoles[] = {"role_101", "role_201", "role_301", "role_401", "role_501"};

TEST_F(RoleDataTest, EveryRoleLevelRowFollowsThePriceAndBonusRules) {
    Role_Data& roles = Role_Data::getInstance();
    for (const char* role : kRoles) {
        for (int level = 1; level <= 20; ++level) {
            SCOPED_TRACE(std::string(role) + " level " + std::to_string(level));
            Value row = roles.get_role_level_by_id_level(role, level);
            ASSERT_TRUE(row.is_table());
            EXPECT_EQ(row["level"].as_int(), level);
            EXPECT_EQ(row["gold_cost"].as_int(), 500 * level);
            // Jewels are charged from level 10 to level 19 only: level 10 costs 15, level 19 costs
            // 150, and level 20, the last one, costs none.
            EXPECT_EQ(row["jewel_cost"].as_int(), level >= 10 && level <= 19 ? 15 * (level - 9) : 0);
            EXPECT_EQ(row["atk_add"].as_int(), 10 * level);
            // The halving is an integer division done before the division by 100.0, so the two
            // bonuses grow on alternate levels. Level 7 gives 7 / 2 = 3, a score bonus of 0.03,
            // and 8 / 2 = 4, a gold bonus of 0.04.
            EXPECT_DOUBLE_EQ(row["score_add"].as_number(), (level / 2) / 100.0);
            EXPECT_DOUBLE_EQ(row["gold_add"].as_number(), ((level + 1) / 2) / 100.0);
        }
        EXPECT_TRUE(roles.get_role_level_by_id_level(role, 21).is_nil());
    }
}

TEST_F(RoleDataTest, LevelBelowOneReadsAsOneAndUnknownRoleHasNoRows) {
    Role_Data& roles = Role_Data::getInstance();
    EXPECT_EQ(roles.get_role_level_by_id_level("role_301", 0), roles.get_role_level_by_id_level("role_301", 1));
    EXPECT_EQ(roles.get_role_level_by_id_level("role_301", 0)["gold_cost"].as_int(), 500);
    EXPECT_TRUE(roles.get_role_level_by_id_level("role_601", 1).is_nil());
    EXPECT_TRUE(roles.get_role_info_by_id("role_601").is_nil());
}

TEST_F(RoleDataTest, RaisePrices) {
    Role_Data& roles = Role_Data::getInstance();
    Value nine = roles.get_role_level_by_id_level("role_101", 9);
    EXPECT_EQ(nine["gold_cost"].as_int(), 4500);
    EXPECT_EQ(nine["jewel_cost"].as_int(), 0);
    Value ten = roles.get_role_level_by_id_level("role_101", 10);
    EXPECT_EQ(ten["gold_cost"].as_int(), 5000);
    EXPECT_EQ(ten["jewel_cost"].as_int(), 15);
    EXPECT_EQ(roles.get_role_info_by_id("role_101")["max_level"].as_int(), 20);
}

TEST_F(RoleDataTest, SkillLevelsByRoleLevel) {
    Skill_Data& skills = Skill_Data::getInstance();
    struct Case {
        int role_level, skill_level;
    } cases[] = {{1, 1}, {4, 1}, {5, 2}, {9, 2}, {10, 3}, {14, 3}, {15, 4}, {19, 4}, {20, 5}};
    for (const char* role : kRoles) {
        std::string skill = Role_Data::getInstance().get_role_info_by_id(role)["skill_id"].as_string();
        for (auto c : cases) EXPECT_EQ(skills.get_skill_level(skill, c.role_level), c.skill_level) << skill;
    }
    Value tovik = skills.get_skill_info_by_id("skill_03");
    int k = skills.get_skill_level("skill_03", 15);
    // The skill level is used directly as the index into the per-level lists: role level 15 gives
    // k = 4, the fourth entry.
    EXPECT_EQ(tovik["trigger_condition"][k].as_int(), 50);
    EXPECT_EQ(tovik["change_num"][k].as_int(), 2);
    EXPECT_EQ(skills.get_skill_level("skill_09", 20), 0);
}

TEST_F(RoleDataTest, WornSkinAndRoleLevelGiveTheRoleNumbers) {
    Value skin = Skin_Data::getInstance().get_skin_info_by_id("skin_105");
    Value level = Role_Data::getInstance().get_role_level_by_id_level("role_101", 7);
    // Level 7 adds 10 * 7 = 70, so the skin itself brings 160.
    EXPECT_EQ(skin["init_atk"].as_int() + level["atk_add"].as_int(), 230);
    EXPECT_DOUBLE_EQ(skin["init_score_add"].as_number() + level["score_add"].as_number(), 0.14 + 0.03);
    EXPECT_DOUBLE_EQ(skin["init_gold_add"].as_number() + level["gold_add"].as_number(), 0.14 + 0.04);
}

TEST_F(RoleDataTest, FirstSkinAndRoleOfASkin) {
    Role_Data& roles = Role_Data::getInstance();
    Skin_Data& skins = Skin_Data::getInstance();
    const std::pair<const char*, const char*> first[] = {{"role_101", "skin_101"}, {"role_201", "skin_201"},
                                                         {"role_301", "skin_301"}, {"role_401", "skin_401"},
                                                         {"role_501", "skin_501"}};
    for (auto [role, skin] : first) {
        EXPECT_EQ(roles.get_first_skin_id_by_role_id(role), std::optional<std::string>(skin));
        EXPECT_EQ(skins.get_role_by_skin_id(skin), roles.get_role_info_by_id(role));
    }
    EXPECT_EQ(roles.get_first_skin_id_by_role_id("role_601"), std::nullopt);
    EXPECT_EQ(skins.get_role_by_skin_id("skin_203")["role_id"].as_string(), "role_201");
    // These skins have a row of their own but no role that owns them, so code that goes from a
    // skin to its role must be ready for nil.
    for (const char* orphan : {"skin_204", "skin_304", "skin_404", "skin_503"}) {
        EXPECT_TRUE(skins.get_skin_info_by_id(orphan).is_table()) << orphan;
        EXPECT_TRUE(skins.get_role_by_skin_id(orphan).is_nil()) << orphan;
    }
    EXPECT_EQ(skins.get_skin_info_vector().len(), 20);
}

}  // namespace
