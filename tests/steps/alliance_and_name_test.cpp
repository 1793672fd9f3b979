/*
 * Drives choose_alliance and enter_name with scripted keys, then checks the character, the window
 * record and the screen cells. The keys are queued before each call, because a step runs to its
 * end inside that call and takes its input from the queue. The alliance tests pass run.list_choice
 * in as the opening entry and read the chosen number back from it. The name test checks rows
 * captured while the step waits for a key, not the screen left after it returns.
 */
#include <gtest/gtest.h>

#include "steps/alliance_and_name.h"
#include "tests/support/fixture_files.h"
#include "tests/support/run_fixture.h"

namespace gen {
namespace {

using pc::key::down;
using pc::key::enter;
using pc::key::up;
using testing::padded;

// The list opens on the entry whose number is the class number, so Enter at
// once takes that entry; entries 1 and 3 raise Robot Recognition by 3 in
// HUMANGEN and ALTERGEN only.
TEST(Alliance, OpensOnTheClassNumberAndRaisesRobotRecognition) {
    struct Case {
        const GenotypeProfile& (*profile)();
        i16 class_number;
        std::vector<std::uint16_t> keys;
        i16 alliance;
        const char* name;
        int raise;
    };
    // The arrow keys count from class_number: 3 and three downs give 6, 4 and three ups give 1, 4
    // and seven downs give 11. The BEASTGEN rows take entries 1 and 3 as well, to show that the
    // raise stays 0 there.
    const Case cases[] = {
        {humangen_profile, 1, {enter}, 1, "The Archivists", 3},
        {humangen_profile, 2, {enter}, 2, "Brotherhood of Thought", 0},
        {humangen_profile, 3, {enter}, 3, "The Followers of the Voice", 3},
        {humangen_profile, 3, {down, down, down, enter}, 6, "Knights of Genetic Purity", 0},
        {altergen_profile, 3, {enter}, 3, "The Followers of the Voice", 3},
        {altergen_profile, 4, {enter}, 4, "The Friends of Entropy", 0},
        {altergen_profile, 4, {up, up, up, enter}, 1, "The Archivists", 3},
        {beastgen_profile, 1, {enter}, 1, "The Archivists", 0},
        {beastgen_profile, 3, {enter}, 3, "The Followers of the Voice", 0},
        {beastgen_profile, 4, {down, down, down, down, down, down, down, enter}, 11, "Zoopremists", 0},
    };
    for (const Case& c : cases) {
        testing::RunFixture f{c.profile()};
        // The class step does not run here, so the number it would leave is set by hand.
        f.run.list_choice = c.class_number;
        // A start other than zero tells adding from overwriting: a raise of 3 must give 23, and no
        // raise must leave 20.
        f.ch.robot_recognition = 20;
        for (const std::uint16_t k : c.keys) f.host.key(k);
        choose_alliance(f.ch, f.kit, f.run.profile, f.run.list_choice);
        const std::string what = std::string(f.run.profile.program_name) + " -> " + c.name;
        EXPECT_EQ(f.ch.alliance_number, c.alliance) << what;
        EXPECT_EQ(f.ch.alliance_name, c.name) << what;
        EXPECT_EQ(f.ch.robot_recognition, 20 + c.raise) << what;
        // The choice goes back through the same variable that set the opening entry.
        EXPECT_EQ(f.run.list_choice, c.alliance) << what;
    }
}

// The window: number 3, centred, 31 wide, at row 3 and 15 high in HUMANGEN,
// row 2 and 16 high in the others; it is left on the screen.
TEST(Alliance, WindowPlacement) {
    struct Case {
        const GenotypeProfile& (*profile)();
        int row;
        int height;
    };
    for (const Case& c : {Case{humangen_profile, 3, 15}, Case{altergen_profile, 2, 16}, Case{beastgen_profile, 2, 16}}) {
        testing::RunFixture f{c.profile()};
        f.host.key(enter);
        choose_alliance(f.ch, f.kit, f.run.profile, f.run.list_choice);
        const winkit::WindowRecord& w = f.kit.record(3);
        const std::string what(f.run.profile.program_name);
        EXPECT_EQ(w.row, c.row) << what;
        // On an 80-column screen a box 31 wide at column 25 covers columns 25 to 55, with 24
        // columns free on the left and 25 on the right.
        EXPECT_EQ(w.col, 25) << what;
        EXPECT_EQ(w.width, 33) << what;          // frame and shadow
        EXPECT_EQ(w.height, c.height + 1) << what;
        EXPECT_EQ(w.frame, 112) << what;
        // Code 201 is the double-line top left corner in code page 437, and 0xBA below is the
        // double vertical line.
        EXPECT_EQ(f.screen().at(c.row, 25).ch, 201) << what;   // the frame's corner is still there
        // The title row adds up to the box width: 2 cells of border and blank, 27 of text, 2 of
        // blank and border, 31 in all.
        EXPECT_EQ(pc::cells_text(f.screen(), c.row + 1, 25, 31),
                  "\xBA " + padded(" CHOOSE A CRYPTIC ALLIANCE", 27) + " \xBA")
            << what;
    }
}

// The name entry's rows, with the typed line as the user left it: HUMANGEN
// keeps it, the others wipe its first 34 columns.
TEST(NameEntry, RowsAndTheCutToTwentyCharacters) {
    struct Case {
        const GenotypeProfile& (*profile)();
        std::string typed;
        std::string name;
        int prompt_row;
        std::string input_row_after;
    };
    const std::string letters25 = "ABCDEFGHIJKLMNOPQRSTUVWXY";
    const std::string letters40 = letters25 + "abcdefghijklmno";
    // With 40 letters typed, wiping 34 columns leaves letters 35 to 40, which are "jklmno". With
    // 25 letters nothing is left over, so the ALTERGEN row is blank.
    const Case cases[] = {
        {humangen_profile, letters25, "ABCDEFGHIJKLMNOPQRST", 18, letters25},
        {altergen_profile, letters25, "ABCDEFGHIJKLMNOPQRST", 19, ""},
        {beastgen_profile, letters40, "ABCDEFGHIJKLMNOPQRST", 19, std::string(34, ' ') + "jklmno"},
        {humangen_profile, "", "", 18, ""},
        {beastgen_profile, "Coil", "Coil", 19, ""},
    };
    for (const Case& c : cases) {
        testing::RunFixture f{c.profile()};
        std::vector<std::string> rows;
        // Each wait overwrites rows, so after the call it holds the page at the last wait, the one
        // for "Press Any Key to Continue".
        f.host.on_wait = [&](const pc::Screen& s) { rows = testing::page_rows(s); };
        f.host.keys(c.typed).key(enter).keys("x");
        enter_name(f.ch, f.pc, f.run.profile);
        const std::string what = std::string(f.run.profile.program_name) + " typed '" + c.typed + "'";
        EXPECT_EQ(f.ch.character_name, c.name) << what;
        EXPECT_EQ(f.host.events_left(), 0u) << what;
        ASSERT_EQ(rows.size(), 25u);
        const auto row = [&](int r) { return rows[static_cast<std::size_t>(r - 1)]; };
        EXPECT_EQ(row(c.prompt_row), padded("Enter a name for your character (Up to 20 Characters in length)")) << what;
        EXPECT_EQ(row(c.prompt_row + 1), padded(c.input_row_after)) << what;
        // Row 20 is checked only for HUMANGEN, where the input is on row 19. With the prompt on
        // row 19, row 20 is the input row and was compared just above.
        if (c.prompt_row == 18) {
            EXPECT_EQ(row(20), padded("")) << what;
        }
        EXPECT_EQ(row(21), padded("Then you shall be called " + c.name)) << what;
        EXPECT_EQ(row(22), padded("")) << what;
        EXPECT_EQ(row(23), padded("Press Any Key to Continue")) << what;
    }
}

}  // namespace
}  // namespace gen
