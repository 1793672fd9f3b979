/*
 * Checks the seven attribute rolls at two levels: through attribute_screen, with its rows and its
 * keep question, and through roll_attributes alone, with the adjustments of each genotype. Draws
 * are queued in the order the rules ask for them, each with the limits it is expected to have, so
 * a change in the order of rolling means changing the queues too. The last test covers wait_yes_no
 * by itself.
 */
#include <gtest/gtest.h>

#include "rules/attributes.h"
#include "steps/attribute_screen.h"
#include "winkit/keyboard.h"
#include "tests/support/run_fixture.h"
#include "tests/support/screen_checks.h"

namespace gen {
namespace {

using testing::padded;
using testing::RunFixture;

// Queues draws from the range 4 to 18, the upper limit given first. A Mutated Animal's first three
// attributes use the range 2 to 8 and cannot be queued with this.
void queue_attribute_draws(testing::ForcedDraws& draws, std::initializer_list<int> values) {
    for (const int v : values) draws.then(v, 18, 4);
}

TEST(AttributeScreen, ShowsLabelRowsAndPromptThenKeepsOnY) {
    RunFixture f(humangen_profile());
    f.ch.genotype_label = "Pure Strain Human";
    f.pc.set_colours(14, 0, 1);
    // The order is that of the rows, 5 to 11. A Pure Strain Human gets 3 more on the third, fifth
    // and sixth value.
    queue_attribute_draws(f.draws, {12, 5, 18, 4, 9, 10, 17});
    f.host.keys("xY");   // a wrong key first: the question waits
    attribute_screen(f.ch, f.pc, f.run.profile, f.dice);

    EXPECT_EQ(f.row(1), padded(""));
    EXPECT_EQ(f.row(2), padded("Pure Strain Human"));
    EXPECT_EQ(f.row(5), padded("Physical Strength:  12 "));
    EXPECT_EQ(f.row(6), padded("        Dexterity:  5 "));   // a one-digit value ends at column 21
    EXPECT_EQ(f.row(7), padded("     Constitution:  21 "));  // 18 + 3
    EXPECT_EQ(f.row(8), padded("  Mental Strength:  4 "));
    EXPECT_EQ(f.row(9), padded("     Intelligence:  12 "));  // 9 + 3
    EXPECT_EQ(f.row(10), padded("         Charisma:  13 "));  // 10 + 3
    EXPECT_EQ(f.row(11), padded("           Senses:  17 "));
    EXPECT_EQ(f.row(14), padded("Keep These Statistics (Y/N)"));
    EXPECT_EQ(f.pc.cursor_row(), 15);
    EXPECT_EQ(f.pc.cursor_col(), 1);
    // Column 21 of row 5 holds the first digit of 12, so this reads the colour of the number,
    // which must be the foreground set above.
    EXPECT_EQ(f.screen().at(5, 21).attr, 14);
    EXPECT_EQ(f.ch.use_artifacts_bonus, 2);
}

TEST(AttributeScreen, NRollsAllSevenAgain) {
    RunFixture f(humangen_profile());
    // The first seven draws are thrown away by "n". The carriage return between the answers is
    // ignored and uses up no draw.
    queue_attribute_draws(f.draws, {4, 4, 4, 4, 4, 4, 4, 18, 18, 18, 18, 18, 18, 18});
    f.host.keys("n\rY");
    attribute_screen(f.ch, f.pc, f.run.profile, f.dice);
    EXPECT_EQ(f.ch.attributes, (std::array<i16, 7>{18, 18, 21, 18, 21, 21, 18}));
    EXPECT_EQ(f.row(5), padded("Physical Strength:  18 "));
}

TEST(AttributeRules, GenotypeAdjustmentsAndBases) {
    struct Case {
        const GenotypeProfile& profile;
        std::array<int, 7> draws;   // in draw order; Mutated Animal: three 2..8 additions first
        std::array<i16, 7> expected;
        i16 use_artifacts, robot_recognition, stealth;
    };
    // In ALTERGEN the third attribute has a floor of 8: draws of 7 and 4 both become 8, and 15
    // stays. In BEASTGEN the first three draws are added to the stock's bases, 18 + 8 = 26, 3 + 2
    // = 5 and 6 + 5 = 11, and the other four stand as drawn.
    const Case cases[] = {
        {humangen_profile(), {4, 4, 4, 4, 4, 4, 4}, {4, 4, 7, 4, 7, 7, 4}, 2, 0, 0},
        {altergen_profile(), {9, 9, 7, 9, 9, 9, 9}, {9, 9, 8, 9, 9, 9, 9}, 0, -2, 0},
        {altergen_profile(), {9, 9, 4, 9, 9, 9, 9}, {9, 9, 8, 9, 9, 9, 9}, 0, -2, 0},
        {altergen_profile(), {9, 9, 15, 9, 9, 9, 9}, {9, 9, 15, 9, 9, 9, 9}, 0, -2, 0},
        {beastgen_profile(), {8, 2, 5, 10, 11, 12, 13}, {26, 5, 11, 10, 11, 12, 13}, 0, -6, 2},
    };
    for (const Case& c : cases) {
        RunFixture f(c.profile);
        // The bases are set for every case; the HUMANGEN and ALTERGEN results show that they play
        // no part there.
        f.ch.stock.ps_base = 18;
        f.ch.stock.dx_base = 3;
        f.ch.stock.cn_base = 6;
        const bool animal = is_animal(c.profile);
        for (int i = 0; i < 7; ++i) {
            if (animal && i < 3)
                f.draws.then(c.draws[static_cast<std::size_t>(i)], 8, 2);
            else
                f.draws.then(c.draws[static_cast<std::size_t>(i)], 18, 4);
        }
        roll_attributes(f.ch, c.profile, f.dice);
        EXPECT_EQ(f.ch.attributes, c.expected) << c.profile.program_name;
        EXPECT_EQ(f.ch.use_artifacts_bonus, c.use_artifacts);
        EXPECT_EQ(f.ch.robot_recognition_bonus, c.robot_recognition);
        EXPECT_EQ(f.ch.stealth_bonus, c.stealth);
    }
}

TEST(WaitYesNo, TakesBothCasesAndIgnoresEverythingElse) {
    RunFixture f(humangen_profile());
    f.host.keys({13, 27, '1', pc::key::up, 'y'});
    EXPECT_EQ(winkit::wait_yes_no(f.pc), 'Y');
    // Nothing is left in the queue, so the four wrong keys were read and dropped before the "y".
    EXPECT_EQ(f.host.events_left(), 0u);
    f.host.keys("qn");
    EXPECT_EQ(winkit::wait_yes_no(f.pc), 'N');
}

}  // namespace
}  // namespace gen
