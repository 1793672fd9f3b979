/*
 * Checks the dice at their edges: that a roll stays within its range whatever the source gives,
 * that it reaches each value in it, and that scores turn into the right modifiers. The sources
 * stand in for chance, one stuck at its top value and one seeded.
 */
#include <gtest/gtest.h>

#include <set>

#include "rules/dice.h"

namespace gen {
namespace {

// A source stuck at the largest value below 1 that 24 bits can give.
struct TopSource final : UniformSource {
    float next() override { return 1.0f - 1.0f / 16777216.0f; }
};

TEST(RollRange, NeverReturnsHighPlusOneEvenForTheLargestDraw) {
    TopSource top;
    Dice dice(top);
    // With range 18 to 3, a sum in single precision would go wrong: 16 times the draw, plus 3,
    // rounds to 19.
    for (const auto& [high, low] : {std::pair<i16, i16>{100, 1}, {6, 1}, {95, 1}, {18, 3}, {18, 4}, {8, 2}})
        EXPECT_EQ(dice.roll_range(high, low), high) << high << "," << low;
}

TEST(RollRange, CoversEveryValueAndNothingElse) {
    SeededSource source(7);
    Dice dice(source);
    for (const auto& [high, low] : {std::pair<i16, i16>{6, 1}, {100, 1}, {18, 3}}) {
        std::set<int> seen;
        // Enough draws to meet each of up to 100 values; the fixed seed makes the outcome
        // repeatable.
        for (int i = 0; i < 20000; ++i) {
            const int v = dice.roll_range(high, low);
            ASSERT_GE(v, low);
            ASSERT_LE(v, high);
            seen.insert(v);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), high - low + 1);
    }
}

TEST(AttributeModifier, FollowsTheScoreTable) {
    // Indexed by score. Scores 0 and 27 lie outside the table and give 0, as does -5 below.
    const int expected[28] = {0, -4, -3, -3, -2, -2, -1, -1, 0, 0, 0, 0, 0, 1,
                              1, 2,  2,  3,  3,  4,  4,  5,  5, 6, 6, 7, 7, 0};
    for (int score = 0; score <= 27; ++score)
        EXPECT_EQ(attribute_modifier(static_cast<i16>(score)), expected[score]) << "score " << score;
    EXPECT_EQ(attribute_modifier(-5), 0);
}

}  // namespace
}  // namespace gen
