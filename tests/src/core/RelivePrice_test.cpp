/*
 * Checks that RelivePrice::row prices an offer by its number: offers 1, 7 and 15 take the row of
 * that number from the table of their kind, while offers 16 and 40 stay on row 15.
 */
#include "core/RelivePrice.h"

#include <gtest/gtest.h>

#include "core/ConfigTable.h"
#include "support/TestEnv.h"

using engine::Value;

namespace {

using RelivePriceTest = testenv::EngineTest;

TEST_F(RelivePriceTest, OfferNumberPicksItsRowAndLaterOffersKeepTheLastRow) {
    using Kind = RelivePrice::Kind;
    Value moves = ConfigTable::load("script/relive_info");
    Value bomb = ConfigTable::load("script/relive_bomb_info");
    // The cases below take 15 as the last row, so a table of another length stops the test here.
    ASSERT_EQ(moves.len(), 15);
    ASSERT_EQ(bomb.len(), 15);
    struct Case {
        Kind kind;
        int offer, row;
    } cases[] = {{Kind::OutOfMoves, 1, 1}, {Kind::Bomb, 1, 1},  {Kind::OutOfMoves, 7, 7},
                 {Kind::OutOfMoves, 15, 15}, {Kind::OutOfMoves, 16, 15}, {Kind::Bomb, 40, 15}};
    for (auto c : cases) {
        Value expected = (c.kind == Kind::Bomb ? bomb : moves)[c.row];
        EXPECT_EQ(RelivePrice::row(c.kind, c.offer), expected) << "offer " << c.offer;
    }
    // If both kinds shared a first row, reading the wrong table would go unnoticed for offer 1.
    EXPECT_NE(RelivePrice::row(Kind::Bomb, 1), RelivePrice::row(Kind::OutOfMoves, 1));
    Value first = RelivePrice::row(Kind::OutOfMoves, 1);
    EXPECT_EQ(first["currency"].as_string(), "rmb");
    EXPECT_EQ(first["cost"].as_int(), 6);
}

}  // namespace
