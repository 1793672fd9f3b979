#include <gtest/gtest.h>

#include "sheet/screen_sheet.h"
#include "tests/support/fixture_files.h"
#include "tests/support/sheet_characters.h"
#include "tests/support/run_fixture.h"

namespace gen {
namespace {

using testing::fixture_page;
using testing::page_rows;

struct SheetCase {
    const char* program;
    const GenotypeProfile& (*profile)();
    Character (*character)();
    std::vector<const char*> pages;   // fixture of each page, in order
};

// Runs view_sheet and keeps the screen as it is at each page's wait.
std::vector<std::vector<std::string>> shown_pages(const SheetCase& c, Character ch) {
    testing::RunFixture f{c.profile()};
    std::vector<std::vector<std::string>> seen;
    f.host.on_wait = [&](const pc::Screen& s) { seen.push_back(page_rows(s)); };
    f.host.keys(std::string(c.pages.size(), 'x'));
    view_sheet(ch, f.pc, f.run.profile);
    EXPECT_EQ(f.host.events_left(), 0u) << c.program << ": a page did not wait for its key";
    return seen;
}

void expect_pages(const SheetCase& c, const std::vector<std::vector<std::string>>& seen) {
    ASSERT_EQ(seen.size(), c.pages.size()) << c.program;
    for (std::size_t p = 0; p < seen.size(); ++p) {
        const std::vector<std::string> want = fixture_page(c.pages[p]);
        for (std::size_t r = 0; r < want.size(); ++r)
            EXPECT_EQ(seen[p][r], want[r]) << c.program << " page " << p + 1 << " row " << r + 1;
    }
}

const SheetCase kCases[] = {
    {"HUMANGEN", humangen_profile, testing::human_enforcer, {"sheet_humangen.txt"}},
    {"ALTERGEN", altergen_profile, testing::altered_scout, {"sheet_altergen.txt", "sheet_altergen_mutations.txt"}},
    {"BEASTGEN",
     beastgen_profile,
     testing::animal_examiner,
     {"sheet_beastgen.txt", "sheet_beastgen_abilities.txt", "sheet_beastgen_mutations.txt"}},
};

TEST(ScreenSheet, EveryPageCellForCell) {
    for (const SheetCase& c : kCases) expect_pages(c, shown_pages(c, c.character()));
}

// On screen every right-hand label ends in column 68 and its number starts in
// column 69, whatever stands on the left.
TEST(ScreenSheet, RightHandLabelsEndInColumn68) {
    for (const SheetCase& c : kCases) {
        const auto seen = shown_pages(c, c.character());
        ASSERT_FALSE(seen.empty());
        const int last_row = c.profile().genotype == Genotype::mutated_animal ? 23 : 22;
        for (int r = 10; r <= last_row; ++r) {
            const std::string& row = seen[0][static_cast<std::size_t>(r - 1)];
            EXPECT_EQ(row.substr(66, 2), ": ") << c.program << " row " << r;
        }
    }
}

// A long mutation list scrolls the page: the prompt ends up on the last row
// and the top lines are gone from view.
TEST(ScreenSheet, LongMutationListScrollsThePage) {
    Character ch = testing::altered_scout();
    ch.physical_count = 15;
    ch.mental_count = 15;
    for (std::size_t i = 0; i < 15; ++i) {
        ch.physical_mutations[i] = testing::mutation("Physical " + std::to_string(i + 1), 'N');
        ch.mental_mutations[i] = testing::mutation("Mental " + std::to_string(i + 1), 'N');
    }
    const SheetCase c{"ALTERGEN", altergen_profile, nullptr, {"", ""}};
    const auto seen = shown_pages(c, ch);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1][24], testing::padded("Press Any Key to Return to the Previous Menu"));
    EXPECT_EQ(seen[1][21], testing::padded("Mental 15"));
    EXPECT_EQ(seen[1][0], testing::padded("Physical 13"));
}

}  // namespace
}  // namespace gen
