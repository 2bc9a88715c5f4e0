/*
 * Checks how Mission_Data looks up level rows by number, by id and by position within a section,
 * and how it answers for levels the table lacks. The tests read through one shared accessor and
 * change nothing, so their order doesn't matter. Two kinds of equality carry the checks: ==
 * between two table values asks whether they are the same table, deep_equals whether their
 * contents match. The expected figures, such as 160 levels, come from the loaded tables, so an
 * edit of those tables has to be matched here.
 */
#include "core/Mission_Data.h"

#include <gtest/gtest.h>

#include "core/Section_Data.h"
#include "support/TestEnv.h"

using engine::Value;

namespace {

using MissionDataTest = testenv::EngineTest;

TEST_F(MissionDataTest, GetInstanceReturnsOneAccessorWhoseRowsAreTheStoredOnes) {
    Mission_Data& data = Mission_Data::getInstance();
    EXPECT_EQ(&data, &Mission_Data::getInstance());
    EXPECT_EQ(data.get_mission_info_by_level(5), data.get_mission_info_by_level(5));
    // The vector is keyed by level number, with the weekly row at key 0, so index 5 is level 5 and
    // not the sixth level.
    EXPECT_EQ(data.get_mission_info_by_id("mission_005"), data.get_mission_info_vector()[5]);
}

TEST_F(MissionDataTest, WeeklyChallengeRowIsKeyZero) {
    Mission_Data& data = Mission_Data::getInstance();
    Value row = data.get_mission_info_by_level(0);
    ASSERT_TRUE(row.is_table());
    EXPECT_EQ(row["mission_id"].as_string(), "mission_0");
    EXPECT_TRUE(row["star_goal"].deep_equals(Value::list({26780, 40171, 53561})));
    // Stored, not made up.
    EXPECT_EQ(data.get_mission_info_by_id("mission_0"), row);
    // Keys run from 0 to 160. One step past either end gives nil; a lookup by number makes up no
    // row.
    EXPECT_TRUE(data.get_mission_info_by_level(-1).is_nil());
    EXPECT_TRUE(data.get_mission_info_by_level(161).is_nil());
}

TEST_F(MissionDataTest, UnknownIdentifierMakesUpAFreshRowFromLevelOne) {
    Mission_Data& data = Mission_Data::getInstance();
    Value first = data.get_mission_info_by_level(1);
    Value made = data.get_mission_info_by_id("mission_170");
    EXPECT_EQ(made["mission_id"].as_string(), "mission_170");
    EXPECT_EQ(made["mission_level"].as_int(), 170);
    // Sections of made-up rows fit twenty levels each: (170 - 1) / 20 + 1 = 9 in whole numbers,
    // and likewise 9 for both 161 and 180, the two ends of that section.
    EXPECT_EQ(made["mission_section"].as_int(), 9);
    for (const char* field : {"star_goal", "reward_rate", "reward_gold", "second_gold", "third_gold"})
        EXPECT_EQ(made[field], first[field]) << field;
    for (const char* field : {"new_system", "random_seed", "tutorial_config"}) EXPECT_TRUE(made[field].is_nil());
    Value again = data.get_mission_info_by_id("mission_170");
    // Each lookup of an unknown id builds a new table, so the two rows match in content but are
    // not the same one. The row isn't stored either: level 170 is still nil below.
    EXPECT_NE(again, made);
    EXPECT_TRUE(again.deep_equals(made));
    EXPECT_EQ(data.get_mission_info_by_id("mission_161")["mission_section"].as_int(), 9);
    EXPECT_EQ(data.get_mission_info_by_id("mission_180")["mission_section"].as_int(), 9);
    EXPECT_TRUE(data.get_mission_info_by_level(170).is_nil());
}

TEST_F(MissionDataTest, NextAndLastLevel) {
    Mission_Data& data = Mission_Data::getInstance();
    EXPECT_EQ(data.get_next_mission_info_by_level(159)["mission_level"].as_int(), 160);
    // The last level is its own successor, so a caller that steps forward stays on level 160 and
    // needs is_last_level to notice the end.
    EXPECT_EQ(data.get_next_mission_info_by_level(160), data.get_mission_info_by_level(160));
    EXPECT_EQ(data.is_last_level(160), std::optional<bool>(true));
    EXPECT_EQ(data.is_last_level(159), std::optional<bool>(false));
    EXPECT_TRUE(data.get_next_mission_info_by_level(0).is_nil());
    // Level 0 has a row but no place in the sequence. The empty optional keeps "no such level"
    // apart from "not the last".
    EXPECT_EQ(data.is_last_level(0), std::nullopt);
    EXPECT_EQ(data.is_last_level(200), std::nullopt);
}

TEST_F(MissionDataTest, SectionCountsAndPositions) {
    Mission_Data& data = Mission_Data::getInstance();
    // The counts add up to the 160 levels: five sections of 20 and two of 30. Section 8 has none.
    const int counts[] = {20, 20, 20, 20, 20, 30, 30, 0};
    for (int s = 1; s <= 8; ++s) EXPECT_EQ(data.get_section_mission_count(s), counts[s - 1]) << "section " << s;
    struct Case {
        int position, section, level;
    } cases[] = {{1, 1, 1}, {5, 3, 45}, {20, 5, 100}, {1, 6, 101}, {30, 6, 130}, {30, 7, 160}};
    // Positions count from 1 within their section: position 5 of section 3 is 20 + 20 + 5 = 45.
    for (auto c : cases) EXPECT_EQ(data.get_mission_level(c.position, c.section), c.level);
    // Round trip over the whole table: level 45 lies in section 3, whose first level is 41, so its
    // position is 5, which must lead back to 45.
    for (int level = 1; level <= 160; ++level) {
        Value row = data.get_mission_info_by_level(level);
        int s = row["mission_section"].as_int();
        int first = data.get_mission_level(1, s);
        EXPECT_EQ(data.get_mission_level(level - first + 1, s), level);
    }
}

TEST_F(MissionDataTest, SectionCountFollowsTheLevelTableNotTheSectionTable) {
    EXPECT_EQ(Section_Data::getInstance().get_section_info_by_id(8)["mission_count"].as_int(), 20);
    // The section table promises 20 levels for section 8, but the count is taken from level rows,
    // and none belongs to it.
    EXPECT_EQ(Mission_Data::getInstance().get_section_mission_count(8), 0);
    EXPECT_EQ(Section_Data::getInstance().get_section_info_vector().len(), 8);
    EXPECT_TRUE(Section_Data::getInstance().get_section_info_by_id(9).is_nil());
}

TEST_F(MissionDataTest, LevelCardsFollowTheAlbum) {
    Mission_Data& data = Mission_Data::getInstance();
    EXPECT_EQ(data.get_generate_card_by_mission("mission_008")["book_id"].as_string(), "book_006");
    EXPECT_EQ(data.get_generate_card_by_mission("mission_040")["book_id"].as_string(), "book_009");
    EXPECT_TRUE(data.get_generate_card_by_mission("mission_001").is_nil());
}

TEST_F(MissionDataTest, FeatureAndGiftLevels) {
    const std::pair<int, const char*> opens[] = {
        {7, "sign"},      {12, "task"},     {16, "invite_reward"}, {18, "weekgame"}, {10, "gift_1"},
        {15, "gift_2"},   {20, "gift_3"},   {30, "gift_4"},        {40, "gift_5"},   {55, "gift_6"},
        {65, "gift_7"},   {75, "gift_8"},   {90, "gift_9"},        {100, "gift_10"}, {125, "gift_11"},
        {135, "gift_12"}, {145, "gift_13"}, {160, "gift_14"}};
    Mission_Data& data = Mission_Data::getInstance();
    int marked = 0;
    // Counting the marked levels first closes the list: with 18 marks and 18 pairs, a mark on a
    // level missing from the pairs would fail here.
    for (int level = 1; level <= 160; ++level)
        if (!data.get_mission_info_by_level(level)["new_system"].is_nil()) ++marked;
    EXPECT_EQ(marked, 18);
    for (auto [level, what] : opens)
        EXPECT_EQ(data.get_mission_info_by_level(level)["new_system"].to_string(), what) << "level " << level;
}

}  // namespace
