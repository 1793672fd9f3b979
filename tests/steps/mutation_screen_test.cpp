/*
 * Checks where show_mutations puts the two mutation lists, how names are shortened for narrow
 * columns, and how mutation_screen joins drawing and showing. The layout tests fill the left of
 * the screen, call show_mutations and compare all 25 rows with an expected page, so a stray
 * character anywhere fails. The layout depends on the list lengths: one list under the other while
 * they fit, with a smaller gap if one line is too many, and side by side beyond that.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "rules/mutation_tables.h"
#include "rules/mutations.h"
#include "steps/mutation_screen.h"
#include "tests/support/run_fixture.h"
#include "tests/support/screen_checks.h"
#include "tests/support/test_host.h"

namespace gen {
namespace {

// Draw 35 of the mental table is "Duality": no power, no defect.
constexpr int kDualityEntry = 35;

using Page = std::array<std::string, pc::kRows + 1>;   // rows 1..25

// The left part of the screen as the earlier steps leave it: texts up to
// column 33 on every row (the attributes, the questions, the label).
std::string left_text(int row) { return std::string(33, static_cast<char>('a' + row % 26)); }

// A console and the page it should show, built side by side. The constructor writes the same left
// text to both, and the expect functions then change only the expected page. The host is declared
// before pc because pc is constructed from it.
struct Screen {
    pc::TestHost host;
    pc::Pc pc{host};
    Page expected;

    // The left text ends in column 33, so it also shows that lists starting in column 35 or 50
    // leave it alone.
    Screen() {
        pc.set_colours(14, 0, 1);
        pc.clear_screen();
        for (int row = 1; row <= pc::kRows; ++row) {
            pc.locate(row, 1);
            pc.print(left_text(row));
            expected[static_cast<std::size_t>(row)] = testing::padded(left_text(row));
        }
    }
    // Row and column count from 1. The text must end within the row, as replace would otherwise
    // make the expected string longer than the screen is wide.
    void expect_text(int row, int col, const std::string& text) {
        expected[static_cast<std::size_t>(row)].replace(static_cast<std::size_t>(col - 1), text.size(), text);
    }
    // A list block: header, dashes, then one line per name (or "None").
    void expect_list(int row, int col, const std::string& header, const std::vector<std::string>& lines) {
        // A block of n names takes n + 2 rows, with the first name two rows below the header.
        expect_text(row, col, header);
        expect_text(row + 1, col, std::string(header.size(), '-'));
        for (std::size_t i = 0; i < lines.size(); ++i) expect_text(row + 2 + static_cast<int>(i), col, lines[i]);
    }
    void check_page(const char* what) {
        for (int row = 1; row <= pc::kRows; ++row)
            EXPECT_EQ(pc::row_text(pc.screen(), row), expected[static_cast<std::size_t>(row)])
                << what << ", row " << row << "\n"
                << testing::page_dump(pc.screen());
    }
};

// Brings a name to the 30 characters used in the mutation entries, by adding blanks or cutting.
std::string column30(const std::string& name) {
    std::string s = name;
    s.resize(30, ' ');
    return s;
}

// Sets only the names and the count, leaving the other fields of each entry as they were. There
// must be no more names than kMutationSlots.
void fill(std::array<MutationEntry, kMutationSlots>& slots, i16& count, const std::vector<std::string>& names) {
    count = static_cast<i16>(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) slots[i].name = column30(names[i]);
}

Character with_lists(const std::vector<std::string>& physical, const std::vector<std::string>& mental) {
    Character ch;
    fill(ch.physical_mutations, ch.physical_count, physical);
    fill(ch.mental_mutations, ch.mental_count, mental);
    return ch;
}

// No name may be longer than width: the subtraction is unsigned and would wrap round to a huge
// count.
std::vector<std::string> in_columns(const std::vector<std::string>& names, std::size_t width) {
    std::vector<std::string> out;
    for (const auto& n : names) out.push_back(n + std::string(width - n.size(), ' '));
    return out;
}

std::vector<std::string> repeated(const std::string& name, int n) {
    return std::vector<std::string>(static_cast<std::size_t>(n), name);
}

TEST(MutationLists, NoPhysicalPutsMentalMutationsOnRowSeven) {
    Screen s;
    const std::vector<std::string> mental = {"Duality", "Beguiling", "Hostility Field (D)", "Telepathy",
                                             "Heightened Mental Attribute"};
    show_mutations(with_lists({}, mental), s.pc);
    // "None" takes one line, on row 4, so the mental header lands on row 7, just as it would after
    // a single name.
    s.expect_list(2, 50, "Physical Mutations", {"None"});
    s.expect_list(7, 50, "Mental Mutations", in_columns(mental, 30));
    s.check_page("0/5");
    // Written in the console's colours.
    EXPECT_EQ(testing::row_attributes(s.pc.screen(), 7, 50, 16), std::string(16, '\x0e'));
}

TEST(MutationLists, StandardLayoutUpToTheLastRow) {
    struct Case {
        const char* what;
        std::vector<std::string> physical, mental;
        int mental_row;
    };
    // The mental header stands two blank rows below the physical list, on row n + 6 for n names: 5
    // gives 11, 2 gives 8 and 15 gives 21. With 15/3 the mental names fill rows 23 to 25, the last
    // that fit.
    const Case cases[] = {
        {"5/0", {"Gills", "Wings", "Sonar", "Poison", "Heightened Physical Attribute"}, {}, 11},
        {"2/3", {"Gills", "Wings"}, {"Duality", "Empathy", "Telepathy"}, 8},
        {"15/3, ending on row 25", repeated("Gills", 15), {"Duality", "Empathy", "Telepathy"}, 21},
        {"0/0", {}, {}, 7},
    };
    for (const Case& c : cases) {
        Screen s;
        show_mutations(with_lists(c.physical, c.mental), s.pc);
        s.expect_list(2, 50, "Physical Mutations", c.physical.empty() ? std::vector<std::string>{"None"} : in_columns(c.physical, 30));
        s.expect_list(c.mental_row, 50, "Mental Mutations", c.mental.empty() ? std::vector<std::string>{"None"} : in_columns(c.mental, 30));
        s.check_page(c.what);
    }
}

TEST(MutationLists, OneLineTooManyClosesTheGapToOneRow) {
    Screen s;
    // With two blank rows the fourth name would need row 26. The physical names end on row 18, so
    // one blank row puts the header on 20 and the names on rows 22 to 25.
    const std::vector<std::string> mental = {"Duality", "Empathy", "Telepathy", "Levitation"};
    show_mutations(with_lists(repeated("Wings", 15), mental), s.pc);
    s.expect_list(2, 50, "Physical Mutations", in_columns(repeated("Wings", 15), 30));
    s.expect_list(20, 50, "Mental Mutations", in_columns(mental, 30));
    s.check_page("15/4");
}

TEST(MutationLists, LongerListsStandSideBySideWithEveryName) {
    const std::vector<std::string> physical = {
        "Chemical Susceptibility (D)", "Heightened Physical Attribute", "Electrical Generation", "Gills",
        "Skin Structure Change (D)", "Energy Sensitivity (D)", "Density Control(Self)", "Wings", "Sonar",
        "Heightened Physical Attribute", "Poison", "Carapace", "Immunity", "Regeneration", "Transfusion"};
    const std::vector<std::string> mental = {
        "Heightened Mental Attribute", "Mentally Defenseless (D)", "Density Control(Others)", "Death Field Generation",
        "Force Field Generation", "Plant/Animal Control", "Duality", "Empathy", "Telepathy", "Levitation",
        "Mass Mind", "Mental Blast", "Photokinesis", "Telekinesis", "Total Healing"};
    // Only names longer than 21 characters change. "Electrical Generation" and "Density
    // Control(Self)" have exactly 21 and stay whole. The same name occurs twice, at 1 and 9, and
    // must be shortened both times.
    std::vector<std::string> physical_shown = physical;
    physical_shown[0] = "Chemical Suscept. (D)";
    physical_shown[1] = physical_shown[9] = "Heightened Phys. Att.";
    physical_shown[4] = "Skin Struct. Chg. (D)";
    physical_shown[5] = "Energy Sensitiv. (D)";
    std::vector<std::string> mental_shown = mental;
    mental_shown[0] = "Heightened Ment. Att.";
    mental_shown[1] = "Mentally Defens. (D)";
    mental_shown[2] = "Density Ctrl(Others)";
    mental_shown[3] = "Death Field Gen.";
    mental_shown[4] = "Force Field Gen.";

    struct Case {
        const char* what;
        int physical, mental;
    };
    // 15/5 is the nearest case to the limit: even with one blank row its last name would need row
    // 26. 5/15 shows that a long mental list alone is enough to change the layout.
    for (const Case c : {Case{"15/15", 15, 15}, {"15/5", 15, 5}, {"5/15", 5, 15}}) {
        const std::vector<std::string> p(physical.begin(), physical.begin() + c.physical);
        const std::vector<std::string> m(mental.begin(), mental.begin() + c.mental);
        Screen s;
        show_mutations(with_lists(p, m), s.pc);
        // The columns are 21 wide: 35 to 55 for the physical list and 59 to 79 for the mental one.
        s.expect_list(2, 35, "Physical Mutations",
                      in_columns({physical_shown.begin(), physical_shown.begin() + c.physical}, 21));
        s.expect_list(2, 59, "Mental Mutations", in_columns({mental_shown.begin(), mental_shown.begin() + c.mental}, 21));
        s.check_page(c.what);
    }
}

TEST(MutationLists, EveryNameHasAFormForTheNarrowColumns) {
    // Goes through both tables in full, so a name added later without a short form that fits fails
    // here. Entries count from 1, as the draws do.
    for (const auto& [entry, entries] : {std::pair{&physical_mutation, kPhysicalEntries}, std::pair{&mental_mutation, kMentalEntries}}) {
        for (int k = 1; k <= entries; ++k) {
            const std::string name = entry(k).name;
            // The table names may end in blanks, which must not count towards the 21.
            const std::string text = name.substr(0, name.find_last_not_of(' ') + 1);
            const std::string shown = short_mutation_name(name, 21);
            EXPECT_LE(shown.size(), 21u) << text;
            if (text.size() <= 21) {
                EXPECT_EQ(shown, text);
            }
            // A shortened defect still says so.
            if (text.find("(D)") != std::string::npos) {
                EXPECT_NE(shown.find("(D)"), std::string::npos) << text;
            }
        }
    }
}

TEST(MutationStep, DrawsThenShowsTheLists) {
    testing::RunFixture f(altergen_profile());
    // The queue follows the order of drawing: 1 out of 1 to 6, then the physical table entry out
    // of 1 to 95, then its power score out of 3 to 18, which comes back as physical_mp[0]. Duality
    // has no power, so each of the four mental entries needs one draw only.
    f.draws.then(1, 6, 1).then(39, 95, 1).then(14, 18, 3);
    for (int i = 0; i < 4; ++i) f.draws.then(kDualityEntry, 95, 1);
    mutation_screen(f.ch, f.pc, f.dice);
    EXPECT_EQ(f.ch.physical_mp[0], 14);
    EXPECT_EQ(pc::cells_text(f.screen(), 4, 50, 30), f.ch.physical_mutations[0].name);
    EXPECT_EQ(pc::cells_text(f.screen(), 7, 50, 16), "Mental Mutations");
    // One physical name puts the mental header on row 7 and its names from row 9, so row 12 shows
    // the fourth Duality.
    EXPECT_EQ(pc::cells_text(f.screen(), 12, 50, 7), "Duality");
}


}  // namespace
}  // namespace gen
