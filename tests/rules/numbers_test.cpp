/*
 * Pins the exact spacing of numbers and texts: a blank in place of a plus sign, numbers set to the
 * right of their field, texts cut or filled on the right.
 */
#include <gtest/gtest.h>

#include "rules/numbers.h"

namespace gen {
namespace {

TEST(Numbers, NumberTextAndFixedNumber) {
    EXPECT_EQ(number_text(15), " 15 ");
    EXPECT_EQ(number_text(0), " 0 ");
    // The minus sign takes the place of the leading blank; the trailing blank stays.
    EXPECT_EQ(number_text(-2), "-2 ");
    EXPECT_EQ(fixed_number(5, 2), " 5");
    EXPECT_EQ(fixed_number(12, 2), "12");
    EXPECT_EQ(fixed_number(-3, 2), "-3");
    EXPECT_EQ(fixed_number(15, 3), " 15");
}

TEST(Numbers, FittedCutsOrFills) {
    EXPECT_EQ(fitted("Wings", 8), "Wings   ");
    EXPECT_EQ(fitted("Heightened Strength", 10), "Heightened");
    EXPECT_EQ(fitted("", 3), "   ");
    EXPECT_EQ(fitted("abc", 0), "");
}


}  // namespace
}  // namespace gen
