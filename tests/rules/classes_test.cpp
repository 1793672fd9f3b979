/*
 * Checks what apply_class() puts on a character: skills, chances and bonuses. It goes by the class
 * name, so each test sets that first, along with the values the class builds on: Constitution for
 * the Enforcer's hit points, the genotype's bases for the Examiner. Each case starts from a fresh
 * Character, so nothing carries over.
 */
#include <gtest/gtest.h>

#include "rules/classes.h"
#include "tests/support/run_fixture.h"

namespace gen {
namespace {

TEST(ApplyClass, SkillsChancesAndBonuses) {
    struct Case {
        const char* name;
        i16 count, points;
        const char* first_skill;
        i16 rw, swim, ride, thac, md, perception, stealth, unseen;
    };
    const Case cases[] = {
        {"Enforcer", 3, 12, "Combat Leadership", 10, 50, 100, 1, 0, 0, 2, 0},
        {"Esper", 4, 16, "Hypnosis", 50, 25, 10, 0, 1, 0, 2, 0},
        {"Examiner", 4, 16, "Avoid Aritfact Disaster", 100, 10, 25, 0, 0, 0, 2, 0},
        {"Scout", 5, 20, "Detect Ambush/Trap", 20, 100, 50, 0, 0, 1, 1, 1},
    };
    for (const Case& c : cases) {
        Character ch;
        ch.class_name = c.name;
        ch.stealth_bonus = 2;   // a Mutated Animal's base: only the Scout replaces it
        apply_class(ch);
        EXPECT_EQ(ch.skill_count, c.count) << c.name;
        EXPECT_EQ(ch.skill_points, c.points) << c.name;
        // Ties the two columns together: four points a skill, as in 5 skills and 20 points for the
        // Scout.
        EXPECT_EQ(ch.skill_points, 4 * ch.skill_count) << c.name;
        EXPECT_EQ(ch.skill_names[0], c.first_skill) << c.name;
        EXPECT_EQ(ch.read_write_chance, c.rw) << c.name;
        EXPECT_EQ(ch.swim_chance, c.swim) << c.name;
        EXPECT_EQ(ch.ride_chance, c.ride) << c.name;
        EXPECT_EQ(ch.thac_bonus, c.thac) << c.name;
        EXPECT_EQ(ch.md_bonus, c.md) << c.name;
        EXPECT_EQ(ch.perception_bonus, c.perception) << c.name;
        EXPECT_EQ(ch.stealth_bonus, c.stealth) << c.name;
        EXPECT_EQ(ch.remain_unseen_bonus, c.unseen) << c.name;
    }
}

TEST(ApplyClass, EnforcerHitPointBonusUsesFinalConstitution) {
    // The bonus is CN plus its attribute modifier: 21 + 5, 7 - 1 and 14 + 1.
    for (const auto& [cn, bonus] : {std::pair<i16, i16>{21, 26}, {7, 6}, {14, 15}}) {
        Character ch;
        ch.class_name = "Enforcer";
        ch.attributes[CN] = cn;
        apply_class(ch);
        EXPECT_EQ(ch.hit_point_bonus, bonus) << "CN " << cn;
    }
}

TEST(ApplyClass, ExaminerRaisesTheGenotypeBases) {
    // Negative bases show that the class adds 1 to what is there and does not set a value: -8
    // becomes -7.
    for (const auto& [ua, rr] : {std::pair<i16, i16>{2, 0}, {0, -2}, {0, -6}, {0, -8}}) {
        Character ch;
        ch.class_name = "Examiner";
        ch.use_artifacts_bonus = ua;
        ch.robot_recognition_bonus = rr;
        apply_class(ch);
        EXPECT_EQ(ch.use_artifacts_bonus, ua + 1);
        EXPECT_EQ(ch.robot_recognition_bonus, rr + 1);
    }
}

}  // namespace
}  // namespace gen
