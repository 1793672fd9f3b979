#include <gtest/gtest.h>

#include "rules/classes.h"
#include "rules/paper_sheet.h"
#include "sheet/printing.h"
#include "tests/support/fixture_files.h"
#include "tests/support/sheet_characters.h"
#include "tests/support/run_fixture.h"

namespace gen {
namespace {

struct PaperCase {
    const char* program;
    const GenotypeProfile& (*profile)();
    Character (*character)();
    const char* fixture;
};

const PaperCase kCases[] = {
    {"HUMANGEN", humangen_profile, testing::human_enforcer, "paper_humangen.txt"},
    {"ALTERGEN", altergen_profile, testing::altered_scout, "paper_altergen.txt"},
    {"BEASTGEN", beastgen_profile, testing::animal_examiner, "paper_beastgen.txt"},
};

// The bytes of a whole sheet: CR LF after every line, a form feed and a line
// end at the end; each line is one printer output.
TEST(PaperSheet, BytesMatchTheFixture) {
    for (const PaperCase& c : kCases) {
        testing::RunFixture f{c.profile()};
        const Character ch = c.character();
        print_sheet(ch, f.pc, f.run.profile);
        EXPECT_EQ(f.host.printed, testing::fixture_bytes(c.fixture)) << c.program;
        EXPECT_EQ(f.host.print_calls, static_cast<int>(paper_sheet_lines(ch, f.run.profile).size()) + 1) << c.program;
        EXPECT_EQ(f.row(1), testing::padded("Printing Character")) << c.program;
        EXPECT_EQ(f.row(2), testing::padded("")) << c.program;
    }
}

// Whatever the class and its skill names, every right-hand label of the
// paper ends in column 67 and its number starts in column 68.
TEST(PaperSheet, RightHandLabelsEndInColumn67ForEveryClass) {
    for (const char* class_name : {"Enforcer", "Esper", "Examiner", "Scout"}) {
        Character ch = testing::altered_scout();
        ch.class_name = class_name;
        apply_class(ch);
        for (i16& rating : ch.skill_ratings) rating = 8;
        const std::vector<std::string> lines = paper_sheet_lines(ch, altergen_profile());
        for (std::size_t n = 10; n <= 22; ++n)
            EXPECT_EQ(lines[n - 1].substr(65, 2), ": ") << class_name << " line " << n << ": " << lines[n - 1];
    }
}

// A failing output ends the printing at once; what was sent stays sent and
// nothing is tried again.
TEST(PaperSheet, FailingOutputStopsThePrinting) {
    for (const int failing : {1, 9, 23}) {   // 23: the form feed
        testing::RunFixture f{humangen_profile()};
        f.host.fail_print_at = failing;
        const Character ch = testing::human_enforcer();
        EXPECT_THROW(print_sheet(ch, f.pc, f.run.profile), PrinterFailure) << failing;
        EXPECT_EQ(f.host.print_calls, failing);
        std::string sent;
        const std::vector<std::string> lines = paper_sheet_lines(ch, humangen_profile());
        for (int i = 0; i < failing - 1; ++i) sent += lines[static_cast<std::size_t>(i)] + "\r\n";
        EXPECT_EQ(f.host.printed, sent) << failing;
    }
}

}  // namespace
}  // namespace gen
