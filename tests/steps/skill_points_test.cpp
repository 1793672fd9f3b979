/*
 * Plays assign_skill_points with one digit key for each skill and checks the message that follows
 * the last entry: the keep question, the error or the unused points warning. The step repeats
 * until an assignment is kept, so tests that stop earlier let the key script run out and expect
 * ScriptEnded. The messages are captured in on_wait while they are on the screen, at the wait
 * numbered one more than the count of skills.
 */
#include <gtest/gtest.h>

#include "rules/classes.h"
#include "steps/skill_points.h"
#include "tests/support/run_fixture.h"
#include "tests/support/screen_checks.h"

namespace gen {
namespace {

using testing::padded;

const char* const kKeepRows[] = {"Would you like to keep this assignment? (Y/N)",
                                 "(Y) = Go on, I am happy with this assignment",
                                 "(N) = No, wait, I have changed my mind.  Let me reassign the skillpoints"};
const char* const kErrorRows[] = {"ERROR:    Press Any Key to Reassign Skill Points",
                                  "You have either used more points than you were allowed, assigned more than",
                                  "8 points to a single skill, or not assigned at least 1 point to each skill."};
// The warning has two lines; the empty third one stands for a blank row 22 and keeps the array at
// the three entries expect_rows takes.
const char* const kWarningRows[] = {"HEY, you should use all your skillpoints. If you don't, they are wasted",
                                    "Press Any Key to Continue", ""};

// The leading :: reaches the test library's own namespace, whatever testing names inside gen.
struct SkillScreen : ::testing::Test {
    testing::RunFixture f{humangen_profile()};
    std::vector<std::string> rows_20_to_22;   // as seen at the first wait after the entries

    // The apply_class call must come after class_name is set and before skill_count is read, since
    // the capture depends on that count. A test that needs its own on_wait must set it after
    // start, which replaces it.
    void start(const char* class_name, const std::string& keys) {
        f.ch.class_name = class_name;
        apply_class(f.ch);
        f.host.keys(keys);
        const std::size_t entries = static_cast<std::size_t>(f.ch.skill_count);
        f.host.on_wait = [this, entries](const pc::Screen& s) {
            if (f.host.waits == static_cast<int>(entries) + 1)
                for (int r = 20; r <= 22; ++r) rows_20_to_22.push_back(pc::row_text(s, r));
        };
    }
    void expect_rows(const char* const (&rows)[3]) {
        ASSERT_EQ(rows_20_to_22.size(), 3u);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(rows_20_to_22[static_cast<std::size_t>(i)], padded(rows[i])) << i;
    }
};

TEST_F(SkillScreen, FirstPassLayout) {
    start("Enforcer", "");
    // Runs at the first wait. No key is queued, so that wait also ends the call.
    f.host.on_wait = [](const pc::Screen& s) {
        EXPECT_EQ(pc::row_text(s, 1), padded("You have 3 skills, and you have 12 points to distribute among them."));
        EXPECT_EQ(pc::row_text(s, 3), padded("Points Left:  12 "));
        EXPECT_EQ(pc::row_text(s, 8), padded("Combat Leadership:  0 "));
        EXPECT_EQ(pc::row_text(s, 10), padded("Size-Up Opponent:  0 "));
        EXPECT_EQ(pc::row_text(s, 12), padded("You must assign at least 1 point to each skill."));
        EXPECT_EQ(pc::row_text(s, 13), padded("You may not assign more than 8 points to any one skill."));
        EXPECT_EQ(s.cursor_row, 8);
        EXPECT_EQ(s.cursor_col, 30);
        EXPECT_EQ(s.cursor_shape, pc::CursorShape::block);
    };
    EXPECT_THROW(assign_skill_points(f.ch, f.pc), pc::ScriptEnded);
}

TEST_F(SkillScreen, ValidAssignmentsReachTheKeepQuestion) {
    for (const char* keys : {"444Y", "831Y"}) {
        // Both resets are needed because start runs twice on one fixture: old rows would make six
        // instead of three, and the wait count would go past the capture point.
        rows_20_to_22.clear();
        f.host.waits = 0;
        start("Enforcer", keys);
        assign_skill_points(f.ch, f.pc);
        expect_rows(kKeepRows);
        EXPECT_EQ(f.row(3), padded("Points Left:  0 "));
    }
    EXPECT_EQ(f.ch.skill_ratings[0], 8);
    // A rating just typed is shown with one blank before the digit, while one not yet entered in
    // this pass has two.
    EXPECT_EQ(f.row(8), padded("Combat Leadership: 8 "));
}

TEST_F(SkillScreen, PointsLeftOverWarnAndStartANewPassShowingTheOldRatings) {
    start("Enforcer", "111");
    // Waits 1 to 3 take the ratings and wait 4 is the warning, which "x" dismisses. Wait 5 opens
    // the new pass and finds no key.
    f.host.on_wait = [this](const pc::Screen& s) {
        if (f.host.waits == 4)
            for (int r = 20; r <= 22; ++r) rows_20_to_22.push_back(pc::row_text(s, r));
        if (f.host.waits == 5) {   // the new pass
            EXPECT_EQ(pc::row_text(s, 8), padded("Combat Leadership:  1 "));
            EXPECT_EQ(pc::row_text(s, 20), padded(""));
        }
    };
    f.host.key('x');
    EXPECT_THROW(assign_skill_points(f.ch, f.pc), pc::ScriptEnded);
    expect_rows(kWarningRows);
    // All 12 points are available again, although the old ratings are still shown.
    EXPECT_EQ(f.row(3).substr(0, 17), "Points Left:  12 ");
}

TEST_F(SkillScreen, InvalidAssignmentsShowTheError) {
    struct Case {
        const char* keys;
        const char* points_left;
    };
    // The cases break different rules: 921 spends exactly 12 but has a 9, 840 leaves one skill at
    // 0, 999 spends 27 and shows 12 - 27 = -15, and a93 has both a zero and a 9.
    for (const Case& c : {Case{"921", " 0 "}, Case{"840", " 0 "}, Case{"999", "-15 "}, Case{"a93", " 0 "}}) {
        // A new fixture for each case, so neither ratings nor the wait count carry over.
        testing::RunFixture fresh{humangen_profile()};
        std::vector<std::string> rows;
        std::string points;
        fresh.ch.class_name = "Enforcer";
        apply_class(fresh.ch);
        fresh.host.keys(c.keys);
        fresh.host.on_wait = [&](const pc::Screen& s) {
            if (fresh.host.waits == 4) {
                for (int r = 20; r <= 22; ++r) rows.push_back(pc::row_text(s, r));
                // Column 14 is the sign position of the number: blank for 0, the minus for -15.
                points = pc::cells_text(s, 3, 14, static_cast<int>(std::string(c.points_left).size()));
            }
        };
        EXPECT_THROW(assign_skill_points(fresh.ch, fresh.pc), pc::ScriptEnded) << c.keys;
        ASSERT_EQ(rows.size(), 3u) << c.keys;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(rows[static_cast<std::size_t>(i)], padded(kErrorRows[i])) << c.keys;
        EXPECT_EQ(points, c.points_left) << c.keys;
    }
}

TEST_F(SkillScreen, ALetterCountsAsZeroAndLeavesPointsOver) {
    // 0 + 4 + 4 leaves 4 points. The first skill has no point either, yet the warning appears and
    // not the error, so points left over are looked at first.
    start("Enforcer", "q44");
    f.host.key(' ');
    EXPECT_THROW(assign_skill_points(f.ch, f.pc), pc::ScriptEnded);
    expect_rows(kWarningRows);
    EXPECT_EQ(f.ch.skill_ratings[0], 0);
}

TEST_F(SkillScreen, ScoutNAtTheKeepQuestionStartsAgain) {
    // Scout has five skills and 20 points. The first pass spends them evenly and "N" rejects it;
    // the second spends 5 + 3 + 4 + 4 + 4 and is kept. The rows checked below are from wait 6, the
    // first keep question.
    start("Scout", "44444N53444Y");
    assign_skill_points(f.ch, f.pc);
    expect_rows(kKeepRows);
    EXPECT_EQ(f.ch.skill_ratings, (std::array<i16, 5>{5, 3, 4, 4, 4}));
    EXPECT_EQ(f.row(12), padded("Wilderness Survival: 4 "));
}

}  // namespace
}  // namespace gen
