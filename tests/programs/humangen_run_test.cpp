// HUMANGEN from start-up to VORLE on the test host.
#include <gtest/gtest.h>

#include <map>

#include "core/driver.h"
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
    r.host.key(13);                         // Enforcer
    r.host.keys("444Y");                    // skill points
    r.host.key(13);                         // alliance: opens on entry 1
    r.host.keys("Thorn Ironhand\r").key(' ');
    r.host.key(13).key(' ');                // view the sheet, one page
    r.host.keys({pc::key::end, 13}).keys("n");       // leave? N: the menu again
    r.host.keys({pc::key::up, 13}).keys("xy");        // Up wraps to the third entry; Y leaves
    EXPECT_EQ(r.run(humangen_profile()), "VORLE");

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

}  // namespace
}  // namespace gen
