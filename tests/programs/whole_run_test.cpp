// HUMANGEN from start-up to VORLE on the test host.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "programs/driver.h"
#include "tests/support/forced_draws.h"
#include "tests/support/screen_checks.h"
#include "tests/support/test_host.h"

namespace gen {
namespace {

using testing::padded;

// Records the page at every wait, so a test can look at each prompt.
struct WholeRun {
    pc::TestHost host;
    pc::Pc pc{host};
    testing::ForcedDraws draws;
    std::vector<pc::Screen> waits;

    WholeRun() {
        host.on_wait = [this](const pc::Screen& s) { waits.push_back(s); };
    }
    // Runs the program to its end; returns the program it started ("" if the
    // script ran out first).
    std::string run(const GenotypeProfile& profile) {
        try {
            run_generator(profile, pc, draws);
        } catch (const pc::ProgramStarted& started) {
            return started.file_name;
        } catch (const pc::ScriptEnded&) {
        }
        return "";
    }
    // The first recorded page whose row `row` starts with `text`.
    const pc::Screen* find(int row, const std::string& text) const {
        for (const pc::Screen& s : waits)
            if (pc::row_text(s, row).compare(0, text.size(), text) == 0) return &s;
        return nullptr;
    }
};

// PS 15, DX 12, CN 11 (+3), MS 9, IN 13 (+3), CH 8 (+3), SN 10.
void humangen_attributes(testing::ForcedDraws& d) {
    for (const int v : {15, 12, 11, 9, 13, 8, 10}) d.then(v, 18, 4);
}

TEST(HumangenRun, FromStartToVorle) {
    WholeRun r;
    humangen_attributes(r.draws);
    r.host.keys("Y");                       // keep the attributes
    r.host.together({pc::InputEvent::press(pc::MouseButton::right),
                     pc::InputEvent::release(pc::MouseButton::right)});   // Enforcer, as Escape
    r.host.keys("444Y");                    // skill points
    r.host.key(13);                         // alliance: opens on entry 1
    r.host.keys("Thorn Ironhand\r").key(' ');
    r.host.key(13).key(' ');                // view the sheet, one page
    r.host.keys({pc::key::end, 13}).keys("n");       // leave? N: the menu again
    r.host.keys({pc::key::up, 13}).keys("xy");        // Up wraps to the third entry; Y leaves
    EXPECT_EQ(r.run(humangen_profile()), "VORLE");

    // The kit's settings show on the class list: shadows in colour 7 and the
    // position mark on the frame's right edge.
    const auto class_list = std::find_if(r.waits.begin(), r.waits.end(), [](const pc::Screen& s) {
        return pc::cells_text(s, 17, 31, 20) == "\xBA  CHOOSE A CLASS  \xBA";
    });
    ASSERT_NE(class_list, r.waits.end());
    EXPECT_EQ(class_list->at(17, 51).attr, 7);
    EXPECT_EQ(class_list->at(24, 33).attr, 7);
    int marks = 0;
    for (int row = 19; row <= 22; ++row) marks += class_list->at(row, 50).ch != 186;
    EXPECT_EQ(marks, 1);

    const pc::Screen* sheet = r.find(1, "Genotype: Pure Strain Human");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(pc::row_text(*sheet, 1), padded("Genotype: Pure Strain Human" + std::string(20, ' ') + "Name: Thorn Ironhand"));
    EXPECT_EQ(pc::row_text(*sheet, 3).substr(0, 23), "Physical Strength:  15 ");
    EXPECT_EQ(pc::row_text(*sheet, 4).substr(46), padded("Class: Enforcer", 34));
    EXPECT_EQ(pc::row_text(*sheet, 5).substr(35), padded("Cryptic Alliance: The Archivists", 45));
    EXPECT_EQ(pc::row_text(*sheet, 17).substr(0, 21), "Combat Leadership: 4 ");

    const pc::Screen* menu = r.find(1, "Returning to the Main Menu will erase Thorn Ironhand forever.");
    ASSERT_NE(menu, nullptr);
}

// The dice are seeded from the time of day: runs started at different times
// roll different attributes, runs started at the same time the same ones.
TEST(HumangenRun, TheTimeOfDaySeedsTheRolls) {
    const auto attribute_rows = [](double clock) {
        pc::TestHost host;
        host.clock = clock;
        pc::Pc pc(host);
        EXPECT_THROW(run_generator(humangen_profile(), pc), pc::ScriptEnded);
        std::string rows;
        for (int row = 5; row <= 11; ++row) rows += pc::row_text(pc.screen(), row);
        return rows;
    };
    EXPECT_EQ(attribute_rows(36000.25), attribute_rows(36000.25));
    EXPECT_NE(attribute_rows(36000.25), attribute_rows(36000.75));
    EXPECT_NE(attribute_rows(36000.25), attribute_rows(50400.25));
}

// ALTERGEN: five physical mutations and no mental one, so the Esper is refused
// and the Examiner taken; the sheet is printed, then VORLE started.
TEST(AltergenRun, EsperRefusedThenPrintedAndLeft) {
    WholeRun r;
    for (int i = 0; i < 7; ++i) r.draws.then(10, 18, 4);
    r.draws.then(5, 6, 1);                                    // split: 5 physical, 0 mental
    for (const int d : {17, 17, 18, 19, 21}) r.draws.then(d, 95, 1);   // Gills .. Horns (all without MP)
    r.host.keys("Y").key(' ');                                // keep; the pause
    r.host.keys({pc::key::down, 13});                         // Esper: refused
    r.host.keys({pc::key::down, 13});                         // Examiner
    r.host.keys("4444Y").key(13).keys("Vessa\r").key(' ');
    r.host.keys({pc::key::down, 13});                         // print
    r.host.keys({pc::key::end, 13}).keys("Y");
    EXPECT_EQ(r.run(altergen_profile()), "VORLE");

    const pc::Screen* refused = r.find(14, "You do not have a Mental");
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(pc::row_text(*refused, 17).substr(0, 24), "an Esper! (Choose Again)");
    EXPECT_EQ(pc::row_text(*refused, 11).substr(49, 16), "Mental Mutations");
    EXPECT_EQ(pc::row_text(*refused, 13).substr(49, 4), "None");
    EXPECT_NE(r.host.printed.find("Class: Examiner"), std::string::npos);
    EXPECT_NE(r.host.printed.find("Gills                         \r\n"), std::string::npos);
    EXPECT_EQ(r.host.printed.substr(r.host.printed.size() - 3), "\f\r\n");
}

// BEASTGEN: "e" picks the Elephant at once; a new roll keeps the stock and
// the label; four N answers give one extra physical mutation; the class list
// opens on the stock's number (16: out of range, so on the first entry).
TEST(BeastgenRun, ElephantFourNoAnswersToVorle) {
    WholeRun r;
    r.host.keys("e").keys("nY").keys("nnnn");
    r.host.key(13);                                           // Enforcer
    r.host.keys("444Y").key(13).keys("Tusk\r").key(' ');
    r.host.key(13).keys("   ");                               // the three sheet pages
    r.host.keys({pc::key::end, 13}).keys("y");
    EXPECT_EQ(r.run(beastgen_profile()), "VORLE");

    const std::string label = "Mutated Elephant" + std::string(17, ' ');
    ASSERT_GE(r.waits.size(), 3u);
    for (const std::size_t keep_question : {1u, 2u})
        EXPECT_EQ(pc::row_text(r.waits[keep_question], 2).substr(0, 33), label) << keep_question;
    const pc::Screen* page1 = r.find(1, "Genotype: Mutated Elephant");
    ASSERT_NE(page1, nullptr);
    EXPECT_EQ(pc::row_text(*page1, 1), padded("Genotype: " + label + std::string(4, ' ') + "Name: Tusk"));
    EXPECT_EQ(pc::row_text(*page1, 4).substr(46, 15), "Class: Enforcer");
    const pc::Screen* page2 = r.find(12, "Human Characteristics");
    ASSERT_NE(page2, nullptr);
    EXPECT_EQ(pc::row_text(*page2, 14), padded("                  Speech: No"));
}

}  // namespace
}  // namespace gen
