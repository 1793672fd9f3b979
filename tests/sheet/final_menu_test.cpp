#include <gtest/gtest.h>

#include "sheet/final_menu.h"
#include "rules/paper_sheet.h"
#include "sheet/printing.h"
#include "tests/support/fixture_files.h"
#include "tests/support/sheet_characters.h"
#include "tests/support/run_fixture.h"

namespace gen {
namespace {

using pc::key::down;
using pc::key::enter;
using testing::padded;

const std::string kQuestion = "Are you sure you are done with this current character (Y/N)";

// Runs the menu until it starts another program; returns the page at every
// wait, as one text.
std::vector<std::string> run_menu(testing::RunFixture& f, const Character& ch) {
    std::vector<std::string> pages;
    f.host.on_wait = [&pages](const pc::Screen& s) { pages.push_back(testing::page_dump(s)); };
    EXPECT_THROW(final_menu(ch, f.kit, f.run.profile, f.run.list_choice), pc::ProgramStarted);
    return pages;
}

struct Menu : ::testing::Test {
    testing::RunFixture f{humangen_profile()};
    std::vector<std::string> pages;

    void run(const Character& ch) { pages = run_menu(f, ch); }
    const std::string& page(std::size_t wait) const { return pages.at(wait - 1); }
};

bool shows(const std::string& page, const std::string& text) { return page.find(text) != std::string::npos; }
// Row r of a page as page_dump writes it (80 columns and "|" per row).
std::string row_of(const std::string& page, int r) { return page.substr(static_cast<std::size_t>(r - 1) * 82, 80); }

TEST_F(Menu, NoticeAndEntriesWithAnEmptyName) {
    Character ch = testing::human_enforcer();
    ch.character_name = "";
    f.host.keys({down, down, enter}).keys("Y");
    run(ch);
    ASSERT_GE(pages.size(), 1u);
    EXPECT_TRUE(shows(page(1), padded("Returning to the Main Menu will erase  forever.") + "|"));
    EXPECT_TRUE(shows(page(1), padded("If you wish to keep it, be sure to print the character before you return") + "|"));
    EXPECT_TRUE(shows(page(1), padded("to the main menu to generate another one.") + "|"));
    // Window 50 x 8 centred: frame rows 9 to 16, columns 16 to 65.
    const std::string frame(1, '\xBA');
    EXPECT_EQ(row_of(page(1), 10),
              std::string(15, ' ') + frame + " " + padded("                  WHAT NOW?", 46) + " " + frame +
                  std::string(15, ' '));
    EXPECT_EQ(row_of(page(1), 12).substr(15, 49), frame + " " + padded("View  on the Screen", 46) + " ");
    EXPECT_TRUE(shows(page(1), "View  on the Screen"));
    EXPECT_TRUE(shows(page(1), "Print  to the Printer"));
    EXPECT_TRUE(shows(page(1), "Return to Main Character Generation Menu"));
    EXPECT_EQ(f.host.started_program, "VORLE");
}

// N redraws the whole menu; Y starts VORLE. Other keys leave the question
// waiting, with the menu window still on the screen above it.
TEST_F(Menu, LeavingAsksFirst) {
    f.host.keys({down, down, enter}).keys("xn").keys({down, down, enter}).keys("y");
    run(testing::human_enforcer());
    ASSERT_EQ(pages.size(), 9u);
    for (const std::size_t at_question : {4u, 5u, 9u}) {
        EXPECT_EQ(row_of(page(at_question), 20), padded(kQuestion)) << at_question;
        EXPECT_TRUE(shows(page(at_question), "WHAT NOW?")) << at_question;
    }
    EXPECT_FALSE(shows(page(6), kQuestion));   // the menu again, from a cleared screen
    EXPECT_TRUE(shows(page(6), "Returning to the Main Menu will erase Jorin Ashwalker forever."));
    EXPECT_EQ(f.host.started_program, "VORLE");
    EXPECT_EQ(f.kit.record(2), winkit::WindowRecord{});   // killed after every pick
}

// A failing printer shows the PRINTER ERROR box; Enter leads back to the menu
// with the highlight on the first entry, and the next printing is complete.
TEST(MenuPrinting, PrinterFailureAndRecovery) {
    const Character ch = testing::human_enforcer();
    const std::vector<std::string> lines = paper_sheet_lines(ch, humangen_profile());
    std::string sheet;
    for (const std::string& line : lines) sheet += line + "\r\n";
    sheet += "\f\r\n";
    for (const int failing : {1, 12}) {
        testing::RunFixture f{humangen_profile()};
        f.host.fail_print_at = failing;
        f.host.keys({down, enter})               // print: fails
            .key(enter)                          // the PRINTER ERROR box
            .key(enter).keys("x")                // entry 1: the sheet on screen
            .keys({down, enter})                 // print again: complete
            .key(enter).keys("x")                // still entry 1 first
            .keys({down, down, enter}).keys("Y");
        const std::vector<std::string> pages = run_menu(f, ch);
        const auto page = [&pages](std::size_t wait) { return pages.at(wait - 1); };
        ASSERT_EQ(pages.size(), 13u) << failing;
        EXPECT_TRUE(shows(page(3), "PRINTER ERROR")) << failing;
        EXPECT_TRUE(shows(page(3), "Check the Printer and Press Enter to Continue")) << failing;
        EXPECT_FALSE(shows(page(3), "Printing Character")) << failing;
        EXPECT_TRUE(shows(page(4), "WHAT NOW?")) << failing;
        EXPECT_TRUE(shows(page(5), "Press any key to continue")) << failing;
        EXPECT_TRUE(shows(page(9), "Press any key to continue")) << failing;
        std::string broken;
        for (int i = 0; i < failing - 1; ++i) broken += lines[static_cast<std::size_t>(i)] + "\r\n";
        EXPECT_EQ(f.host.printed, broken + sheet) << failing;
        EXPECT_EQ(f.host.started_program, "VORLE") << failing;
        const winkit::WindowRecord& box = f.kit.record(0);   // 50 x 8, centred
        EXPECT_EQ(box.row, 9) << failing;
        EXPECT_EQ(box.col, 16) << failing;
    }
}

// The box's only item sits under the bar; its first letter takes the hot
// colour in ALTERGEN and BEASTGEN only.
TEST(MenuPrinting, PrinterErrorBoxHotLetter) {
    struct Case {
        const GenotypeProfile& (*profile)();
        Character (*character)();
        int first_letter_attr;
    };
    const Case cases[] = {{humangen_profile, testing::human_enforcer, 97},
                          {altergen_profile, testing::altered_scout, 110},
                          {beastgen_profile, testing::animal_examiner, 110}};
    for (const Case& c : cases) {
        testing::RunFixture f{c.profile()};
        f.host.printer_off = true;
        f.host.keys({down, enter}).key(enter).keys({down, down, enter}).keys("Y");
        int attr = -1;
        f.host.on_wait = [&](const pc::Screen& s) {
            if (f.host.waits != 3) return;
            for (int r = 1; r <= pc::kRows; ++r) {
                const std::size_t col = pc::row_text(s, r).find("Check the Printer and Press Enter to Continue");
                if (col != std::string::npos) attr = s.at(r, static_cast<int>(col) + 1).attr;
            }
        };
        EXPECT_THROW(final_menu(c.character(), f.kit, f.run.profile, f.run.list_choice), pc::ProgramStarted);
        EXPECT_EQ(attr, c.first_letter_attr) << f.run.profile.program_name;
        EXPECT_EQ(f.host.printed, "") << f.run.profile.program_name;
    }
}

}  // namespace
}  // namespace gen
