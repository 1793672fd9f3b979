/*
 * Checks the last step of the rules, where attributes, genotype bases, class bonuses and stock
 * become the final scores. classed() prepares a character up to that step, then
 * compute_derived_values() runs on draws fixed in advance. The dice are taken in a set order,
 * three percentile rolls and then one six-sided die per point of Constitution, so the queued draws
 * must follow it.
 */
#include <gtest/gtest.h>

#include "rules/classes.h"
#include "rules/derived_values.h"
#include "tests/support/forced_draws.h"

namespace gen {
namespace {

using testing::ForcedDraws;

// A character as the steps before leave it: attributes, the genotype's bases,
// then the class.
Character classed(const GenotypeProfile& p, const char* class_name, std::array<i16, 7> attributes) {
    // The bases go in before apply_class(), which changes them: the Examiner adds 1 to two of them
    // and the Scout replaces stealth. The stock is left for the caller to set.
    Character ch;
    ch.attributes = attributes;
    ch.use_artifacts_bonus = p.use_artifacts_base;
    ch.robot_recognition_bonus = p.robot_recognition_base;
    ch.stealth_bonus = p.stealth_base;
    ch.class_name = class_name;
    apply_class(ch);
    return ch;
}

// The worked example: a Pure Strain Human Enforcer, PS 15, DX 12, CN 14, MS 9,
// IN 16, SN 10. The three percentile draws come first, then fourteen dice.
TEST(DerivedValues, WorkedExample) {
    Character ch = classed(humangen_profile(), "Enforcer", {15, 12, 14, 9, 16, 11, 10});
    ForcedDraws draws;
    // The arguments are the value, then the high and low ends of the range asked for. 51 is one
    // above the swimming chance of 50 and fails; the others equal their chances.
    draws.then(10, 100, 1).then(51, 100, 1).then(100, 100, 1);   // Enforcer: 10, 50, 100
    // One die for each point of CN 14, adding up to 54.
    const int dice[14] = {1, 2, 3, 4, 5, 6, 6, 5, 4, 3, 2, 1, 6, 6};
    for (const int d : dice) draws.then(d, 6, 1);
    Dice d(draws);
    compute_derived_values(ch, humangen_profile(), d);

    // Three percentile draws and fourteen hit dice, with none beyond them.
    EXPECT_EQ(draws.taken(), 17);
    EXPECT_EQ(ch.read_write_result, "Yes");
    EXPECT_EQ(ch.swim_result, "No ");
    EXPECT_EQ(ch.ride_result, "Yes");
    // The dice total plus the Enforcer's bonus for CN 14, which is 14 + 1.
    EXPECT_EQ(ch.hit_points, 54 + 15);
    const std::pair<const char*, i16> expected[] = {
        {"thac_melee", 3},     {"thac_ranged", 1},   {"ac", 10},           {"md", 10},
        {"health", 11},        {"use_artifacts", 4}, {"perception", 12},   {"stealth", 0},
        {"remain_unseen", 2},  {"walking_speed", 12}, {"swimming_speed", 3}, {"robot_recognition", 20},
        {"bipedal_speed", 0},
    };
    const i16 got[] = {ch.thac_melee,    ch.thac_ranged,   ch.ac,         ch.md,
                       ch.health,        ch.use_artifacts, ch.perception, ch.stealth,
                       ch.remain_unseen, ch.walking_speed, ch.swimming_speed, ch.robot_recognition,
                       ch.bipedal_speed};
    // The arrays are matched by position, so a new value must go at the same place in both; the
    // names serve only the failure message.
    for (std::size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(got[i], expected[i].second) << expected[i].first;
}

// A draw equal to the chance succeeds; "No " keeps its blank.
TEST(DerivedValues, PercentileBoundary) {
    struct Case {
        i16 chance;
        int draw;
        const char* result;
    };
    // Chance 0 fails even on the lowest draw, 1, and chance 100 succeeds on the highest.
    const Case cases[] = {{10, 10, "Yes"}, {10, 11, "No "}, {100, 100, "Yes"}, {0, 1, "No "}, {1, 1, "Yes"}};
    for (const Case& c : cases) {
        Character ch;
        ch.attributes = {10, 10, 0, 10, 10, 10, 10};   // CN 0: no hit dice
        ch.read_write_chance = ch.swim_chance = ch.ride_chance = c.chance;
        ForcedDraws draws;
        // The three chances are equal here, so the same draw is queued for each roll.
        for (int i = 0; i < 3; ++i) draws.then(c.draw, 100, 1);
        Dice d(draws);
        compute_derived_values(ch, humangen_profile(), d);
        EXPECT_EQ(draws.taken(), 3);
        for (const std::string* r : {&ch.read_write_result, &ch.swim_result, &ch.ride_result})
            EXPECT_EQ(*r, c.result) << "chance " << c.chance << " draw " << c.draw;
    }
}

// Sets just the stock fields these cases depend on; the others keep their defaults.
StockRecord stock(i16 ac, i16 robot, i16 walk, i16 bipedal, i16 swim) {
    StockRecord s;
    s.ac_base = ac;
    s.robot_adjust = robot;
    s.walk_base = walk;
    s.bipedal_base = bipedal;
    s.swim_base = swim;
    return s;
}

// The values that depend on genotype and class. DX 16 and IN 16 give +2.
TEST(DerivedValues, GenotypeAndClassDifferences) {
    struct Case {
        const char* what;
        const GenotypeProfile& (*profile)();
        const char* class_name;
        StockRecord stock;
        // stealth, use artifacts, robot recognition, ac, walk, bipedal, swim, md
        std::array<int, 8> expected;
    };
    const StockRecord anaconda = stock(10, 0, 8, 0, 10);
    const StockRecord gorilla = stock(10, 2, 15, 14, 3);
    // Worked for the gorilla: walking 15 + 2 = 17, bipedal 14 + 2 = 16, swimming 3 + 2 = 5. The
    // animal Scout has stealth 1 + 2 = 3, below the Enforcer's 2 + 2 = 4, because the Scout's 1
    // replaces the animal's base of 2.
    const Case cases[] = {
        {"human examiner", humangen_profile, "Examiner", {}, {2, 5, 21, 12, 14, 0, 5, 10}},
        {"altered examiner", altergen_profile, "Examiner", {}, {2, 3, 19, 12, 14, 0, 5, 10}},
        {"altered esper", altergen_profile, "Esper", {}, {2, 2, 18, 12, 14, 0, 5, 11}},
        {"animal scout", beastgen_profile, "Scout", anaconda, {3, 2, 14, 12, 10, 2, 12, 10}},
        {"animal enforcer", beastgen_profile, "Enforcer", anaconda, {4, 2, 14, 12, 10, 2, 12, 10}},
        {"gorilla examiner", beastgen_profile, "Examiner", gorilla, {4, 3, 17, 12, 17, 16, 5, 10}},
    };
    for (const Case& c : cases) {
        Character ch = classed(c.profile(), c.class_name, {10, 16, 3, 10, 16, 10, 10});
        ch.stock = c.stock;
        // Nothing is queued, as none of the values compared below comes from the dice.
        ForcedDraws draws;
        Dice d(draws);
        compute_derived_values(ch, c.profile(), d);
        const std::array<int, 8> got = {ch.stealth,       ch.use_artifacts, ch.robot_recognition,
                                        ch.ac,            ch.walking_speed, ch.bipedal_speed,
                                        ch.swimming_speed, ch.md};
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

// Perception adds the Senses score itself and may pass 20.
TEST(DerivedValues, PerceptionAddsSensesItself) {
    Character ch = classed(humangen_profile(), "Scout", {10, 10, 3, 10, 18, 10, 18});
    ForcedDraws draws;
    Dice d(draws);
    compute_derived_values(ch, humangen_profile(), d);
    // Senses 18, plus 3 as the modifier of IN 18, plus 1 for the Scout.
    EXPECT_EQ(ch.perception, 22);
}

}  // namespace
}  // namespace gen
