#include <gtest/gtest.h>

#include <vector>

#include "rules/classes.h"
#include "steps/class_pick.h"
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

// The class list per program: its window, where the highlight starts, Escape
// taking the highlighted class like Enter, and the Esper rule.
TEST(ChooseClass, WindowHighlightAndEsperRule) {
    using pc::key::down;
    using pc::key::enter;
    using pc::key::escape;
    struct Case {
        const char* what;
        const GenotypeProfile& (*profile)();
        bool no_mental_power;
        i16 choice_before;          // list_choice as the earlier steps left it
        std::vector<std::uint16_t> keys;
        i16 class_number;
        const char* class_name;
        int window, col, width;     // the window's full rectangle: frame and shadow
        bool refused;
    };
    const Case cases[] = {
        {"HUMANGEN: reset to 1, Escape takes entry 2", humangen_profile, true, 3, {down, escape}, 2, "Examiner", 1, 31,
         22, false},
        {"ALTERGEN: Esper with a power score", altergen_profile, false, 4, {down, enter}, 2, "Esper", 0, 30, 23, false},
        {"ALTERGEN: Esper refused, the list opens on it again", altergen_profile, true, 1, {down, enter, down, enter},
         3, "Examiner", 0, 30, 23, true},
        {"BEASTGEN: opens on the stock's number", beastgen_profile, false, 3, {escape}, 3, "Examiner", 0, 30, 23,
         false},
    };
    for (const Case& c : cases) {
        testing::RunFixture f{c.profile()};
        f.ch.no_mental_power = c.no_mental_power;
        f.run.list_choice = c.choice_before;
        for (const std::uint16_t k : c.keys) f.host.key(k);
        choose_class(f.ch, f.kit, f.run.profile, f.run.list_choice);
        EXPECT_EQ(f.host.events_left(), 0u) << c.what;
        EXPECT_EQ(f.ch.class_number, c.class_number) << c.what;
        EXPECT_EQ(f.ch.class_name, c.class_name) << c.what;
        EXPECT_EQ(f.run.list_choice, c.class_number) << c.what;
        const winkit::WindowRecord& w = f.kit.record(c.window);
        EXPECT_EQ(w.row, 16) << c.what;
        EXPECT_EQ(w.col, c.col) << c.what;
        EXPECT_EQ(w.width, c.width) << c.what;
        EXPECT_EQ(w.height, 9) << c.what;
        const char* const refusal[] = {"You do not have a Mental", "Mutation with a power   ",
                                       "score, so you cannot be ", "an Esper! (Choose Again)"};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(pc::cells_text(f.screen(), 14 + i, 1, 24), c.refused ? refusal[i] : std::string(24, ' '))
                << c.what;
    }
}

TEST(ApplyClass, EnforcerHitPointBonusUsesFinalConstitution) {
    for (const auto& [cn, bonus] : {std::pair<i16, i16>{21, 26}, {7, 6}, {14, 15}}) {
        Character ch;
        ch.class_name = "Enforcer";
        ch.attributes[CN] = cn;
        apply_class(ch);
        EXPECT_EQ(ch.hit_point_bonus, bonus) << "CN " << cn;
    }
}

TEST(ApplyClass, ExaminerRaisesTheGenotypeBases) {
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
