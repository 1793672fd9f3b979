/*
 * Tests the four yes/no questions put to a Mutated Animal after its attributes are kept. The
 * fixture first runs the real attribute screen, since the questions are written over its lower
 * rows and change the robot bonus it has set. One test follows the answers into the character, the
 * other compares the screen at each wait and at the end.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "steps/attribute_screen.h"
#include "rules/profile.h"
#include "steps/human_characteristics.h"
#include "rules/stock_table.h"
#include "tests/support/run_fixture.h"
#include "tests/support/screen_checks.h"
#include "tests/support/test_host.h"

namespace gen {
namespace {

using testing::padded;

// A Mutated Animal whose attributes were just kept: the attribute screen is
// up with its keep prompt on row 14 and the cursor on row 15.
struct AfterAttributes : testing::RunFixture {
    // Holds one copy of the screen for each wait during the questions.
    std::vector<pc::Screen> pages_at_waits;

    // The order matters: "Y" must be the only key queued while attribute_screen runs, and on_wait
    // is set after it so that its wait is not recorded. The callback keeps a pointer to this
    // object, so a fixture must not be copied or moved once built.
    explicit AfterAttributes(const std::vector<std::uint16_t>& answers) : RunFixture(beastgen_profile()) {
        ch.genotype_label = "Mutated " + stock_row(1).name;
        ch.stock = stock_row(1);
        host.key('Y');
        attribute_screen(ch, pc, run.profile, dice);
        for (const std::uint16_t k : answers) host.key(k);
        host.on_wait = [this](const pc::Screen& s) { pages_at_waits.push_back(s); };
    }
    void ask() { ask_human_characteristics(ch, pc); }
};

TEST(HumanCharacteristics, AnswersDecideTheExtraMutationAndTheRobotBonus) {
    using namespace pc::key;
    struct Case {
        const char* what;
        std::vector<std::uint16_t> keys;
        std::array<const char*, 4> answers;
        int extra_physical;
        int robot_bonus;
    };
    // Only four times No gives the extra physical mutation and takes 2 more off the robot bonus,
    // from -6 to -8. A single Yes, whichever question it answers, leaves -6 and no extra. The last
    // case has eleven keys, of which four are an n in either case.
    const Case cases[] = {
        {"four N", {'n', 'n', 'n', 'n'}, {"No", "No", "No", "No"}, 1, -8},
        {"speech only", {'Y', 'N', 'N', 'N'}, {"Yes", "No", "No", "No"}, 0, -6},
        {"size change only", {'n', 'n', 'n', 'y'}, {"No", "No", "No", "Yes"}, 0, -6},
        {"two Y", {'n', 'y', 'Y', 'n'}, {"No", "Yes", "Yes", "No"}, 0, -6},
        {"four Y", {'y', 'Y', 'y', 'Y'}, {"Yes", "Yes", "Yes", "Yes"}, 0, -6},
        {"other keys are ignored",
         {enter, escape, '5', 'n', 'x', up, 'N', ' ', 'n', function(1), 'n'},
         {"No", "No", "No", "No"},
         1,
         -8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AfterAttributes t(c.keys);
        // Checked before asking, so that a -8 afterwards is known to come from the questions.
        EXPECT_EQ(t.ch.robot_recognition_bonus, -6);   // the attribute step's base
        t.ask();
        EXPECT_EQ(t.host.events_left(), 0u);
        EXPECT_EQ(t.ch.speech, c.answers[0]);
        EXPECT_EQ(t.ch.bipedal, c.answers[1]);
        EXPECT_EQ(t.ch.manipulate, c.answers[2]);
        EXPECT_EQ(t.ch.size_change, c.answers[3]);
        EXPECT_EQ(t.ch.extra_physical, c.extra_physical);
        EXPECT_EQ(t.ch.robot_recognition_bonus, c.robot_bonus);
    }
}

TEST(HumanCharacteristics, QuestionsAppearOneByOneOverTheKeepPrompt) {
    AfterAttributes t({'n', 'y', 'n', 'n'});
    // A copy, not a reference: the questions change the live screen, and the rows are compared
    // with this state later.
    const pc::Screen before = t.pc.screen();
    t.ask();
    const int question_rows[] = {16, 18, 20, 22};
    const char* questions[] = {"Humanoid Speech (Y/N)", "Bipedal Stance (Y/N)", "Manipulate Tools/Objects (Y/N)",
                               "Size Change (Y/N)"};

    // At the wait for question q, questions 1..q are shown and the later ones not.
    ASSERT_EQ(t.pages_at_waits.size(), 4u);
    // At question 2, for example, rows 16 and 18 hold text while rows 20 and 22 must still be
    // blank.
    for (int q = 0; q < 4; ++q)
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(pc::row_text(t.pages_at_waits[static_cast<std::size_t>(q)], question_rows[i]),
                      padded(i <= q ? questions[i] : ""))
                << "at question " << q + 1 << ", row " << question_rows[i];

    const pc::Screen& s = t.pc.screen();
    EXPECT_EQ(pc::row_text(before, 14), padded("Keep These Statistics (Y/N)"));
    // The heading takes the place of the keep prompt on the same row, and the longer text must
    // leave nothing of the old one.
    EXPECT_EQ(pc::row_text(s, 14), padded("Do you want any of the following?"));
    for (const int blank_row : {15, 17, 19, 21, 23})
        EXPECT_EQ(pc::row_text(s, blank_row), padded("")) << "row " << blank_row;
    // The attributes above stay as they were.
    for (int row = 1; row <= 13; ++row) EXPECT_EQ(pc::row_text(s, row), pc::row_text(before, row)) << "row " << row;
}

}  // namespace
}  // namespace gen
