// The session checks themselves: a finished record passes them, and each kind
// of corruption is found.
#include <gtest/gtest.h>

#include <functional>

#include "programs/driver.h"
#include "tests/robustness/invariants.h"
#include "tests/support/forced_draws.h"
#include "tests/support/test_host.h"

namespace robust {
namespace {

using gen::Character;

// A whole run to VORLE; keeps the record and the page at the final menu.
struct FinishedRun {
    const gen::GenotypeProfile& profile;
    Character ch;
    pc::Screen menu;
    pc::TestHost host;
    gen::testing::ForcedDraws draws;

    explicit FinishedRun(const gen::GenotypeProfile& p) : profile(p) {
        // The handler holds this object's address, so a FinishedRun must stay where it was built:
        // a copy's handler would still write into the first object's menu.
        host.on_wait = [this](const pc::Screen& s) {
            // A later wait at the final menu overwrites the copy, which leaves the page as last
            // shown there.
            if (read_prompt(PageText(s)) == Prompt::final_menu) menu = s;
        };
    }
    void run() {
        pc::Pc pc(host);
        // Starting VORLE surfaces as an exception, so the throw is the normal end of a run, and a
        // generator that simply returns fails the test.
        EXPECT_THROW(gen::run_generator(profile, pc, draws, ch), pc::ProgramStarted);
    }
};

// HUMANGEN: Enforcer, 4 4 4, the second alliance (no Robot Recognition bonus).
FinishedRun& humangen(FinishedRun& r) {
    // The keys are queued before the run and used up prompt by prompt, so one too many or too few
    // shifts the later answers: keep the attributes, first class, three ratings and their
    // confirmation, second alliance, name, and a key to go on.
    r.host.keys("Y").key(13).keys("444Y").keys({pc::key::down, 13}).keys("Thorn\r").key(' ');
    r.host.keys({pc::key::end, 13}).keys("Y");
    r.run();
    return r;
}

// ALTERGEN: one physical mutation with MP 12; Beguiling (MP 3), a defect,
// Duality and Intuition (MP 17) as mental ones; an Esper.
FinishedRun& altergen(FinishedRun& r) {
    for (int i = 0; i < 7; ++i) r.draws.then(10, 18, 4);
    // Forced draws must stand in the order the run makes them. The physical mutation's MP 12 comes
    // first, then the four mental entries drawn as 1, 6, 36 and 8, and last the scores 3 and 17
    // for the first and fourth of those, the two with a power flag. One physical and four mental
    // mutations make up the split of 5.
    r.draws.then(1, 6, 1).then(6, 95, 1).then(12, 18, 3);
    for (const int d : {1, 6, 36, 8}) r.draws.then(d, 95, 1);
    r.draws.then(3, 18, 3).then(17, 18, 3);
    r.host.keys("Y").key(' ').keys({pc::key::down, 13}).keys("4444Y").key(13).keys("Vessa\r").key(' ');
    r.host.keys({pc::key::end, 13}).keys("Y");
    r.run();
    return r;
}

// BEASTGEN: an Elephant without human characteristics, a Scout.
FinishedRun& beastgen(FinishedRun& r) {
    // The four n answers decline every characteristic, which earns the extra physical mutation
    // that a corruption case below takes away.
    r.host.keys("e").keys("Y").keys("nnnn").keys({pc::key::end, 13}).keys("44444Y").key(13).keys("Tusk\r").key(' ');
    r.host.keys({pc::key::end, 13}).keys("y");
    r.run();
    return r;
}

Findings record_findings(const FinishedRun& r) {
    Findings f;
    check_complete(r.ch, r.profile, f);
    return f;
}

bool mentions(const Findings& f, const std::string& words) {
    // A part of one finding is enough, so further findings caused by the same change do not
    // disturb a case.
    for (const std::string& s : f)
        if (s.find(words) != std::string::npos) return true;
    return false;
}

TEST(SessionChecks, FinishedRunsPass) {
    // This is the baseline for the other tests: as untouched runs give no findings, those seen
    // after a corruption come from the change.
    for (const auto& [profile, finish] :
         {std::pair{&gen::humangen_profile(), &humangen}, {&gen::altergen_profile(), &altergen}, {&gen::beastgen_profile(), &beastgen}}) {
        FinishedRun r(*profile);
        finish(r);
        EXPECT_EQ(record_findings(r), Findings{}) << profile->program_name;
        Findings page;
        check_page(r.menu, PageText(r.menu), Prompt::final_menu, r.ch, r.profile, page);
        EXPECT_EQ(page, Findings{}) << profile->program_name;
    }
}

// A case names functions instead of holding a finished run, because its change spoils the record
// and the next case needs a fresh one.
struct Corruption {
    const char* what;
    FinishedRun& (*finish)(FinishedRun&);
    const gen::GenotypeProfile& (*profile)();
    std::function<void(Character&)> change;
    const char* found;   // words of the finding
};

TEST(SessionChecks, FindEachCorruption) {
    // The values are chosen to hit the rule named in the last column. Ratings 9, 2, 1 still sum to
    // the class's 12 points, so their range is at fault and not their sum; 4, 4, 1 are in range
    // but sum to 9. Some changes break a second rule too: md_bonus 1 also upsets the formula for
    // md. Robot Recognition plus 3 is what the first or third alliance would give.
    const Corruption cases[] = {
        {"CN below the human range", humangen, gen::humangen_profile, [](Character& c) { c.attributes[gen::CN] = 6; }, "Constitution: 6"},
        {"a kept rating of 9", humangen, gen::humangen_profile,
         [](Character& c) { c.skill_ratings = {9, 2, 1, 0, 0}; }, "kept skill ratings"},
        {"points left over", humangen, gen::humangen_profile, [](Character& c) { c.skill_ratings[2] = 1; }, "sum to 9 of 12"},
        {"THAC off by one", humangen, gen::humangen_profile, [](Character& c) { ++c.thac_melee; }, "thac_melee"},
        {"hit points below CN dice", humangen, gen::humangen_profile, [](Character& c) { c.hit_points = 1; }, "hit_points"},
        {"a bonus the class does not give", humangen, gen::humangen_profile, [](Character& c) { c.md_bonus = 1; }, "md_bonus"},
        {"Robot Recognition raised by the second alliance", humangen, gen::humangen_profile,
         [](Character& c) { c.robot_recognition += 3; }, "robot_recognition"},
        {"an alliance past the list", humangen, gen::humangen_profile, [](Character& c) { c.alliance_number = 12; }, "outside"},
        {"a name of 21", humangen, gen::humangen_profile, [](Character& c) { c.character_name.assign(21, 'x'); }, "21 characters"},
        {"an escape in the name", humangen, gen::humangen_profile, [](Character& c) { c.character_name = "a\x1b[31m"; }, "control code 27"},
        {"a result without its blank", humangen, gen::humangen_profile, [](Character& c) { c.swim_result = "No"; }, "Swim result"},
        {"mutations in a human", humangen, gen::humangen_profile, [](Character& c) { c.mental_count = 1; }, "mental mutations"},
        {"a growth entry kept", altergen, gen::altergen_profile,
         [](Character& c) { c.mental_mutations[2] = gen::MutationEntry{"Roll Two Extra Mental Mutation", 'N'}; }, "growth"},
        {"a second defect", altergen, gen::altergen_profile,
         [](Character& c) { c.mental_mutations[2] = c.mental_mutations[1]; }, "2 defects"},
        {"MP on a slot without the flag", altergen, gen::altergen_profile, [](Character& c) { c.mental_mp[2] = 5; }, "power flag"},
        {"MP out of range", altergen, gen::altergen_profile, [](Character& c) { c.physical_mp[0] = 19; }, "outside 3..18"},
        {"MHAC not the modifier", altergen, gen::altergen_profile, [](Character& c) { c.mental_mhac[0] = 0; }, "MHAC 0 for MP 3"},
        {"a slot beyond the count", altergen, gen::altergen_profile,
         [](Character& c) { c.physical_mutations[1] = c.physical_mutations[0]; }, "beyond the count"},
        {"a count past 15", altergen, gen::altergen_profile, [](Character& c) { c.physical_count = 16; }, "outside 0..15"},
        {"an entry of no table", altergen, gen::altergen_profile,
         [](Character& c) { c.physical_mutations[0].power_flag = 'N'; }, "not an entry"},
        {"an Esper without mental power", altergen, gen::altergen_profile,
         [](Character& c) {
             // Slots 0 and 3 hold the mental entries with power. Without their flags the list has
             // none left, while no_mental_power still says otherwise. The scores go as well, so
             // that they do not stand beside a cleared flag.
             c.mental_mutations[0].power_flag = c.mental_mutations[3].power_flag = 'N';
             c.mental_mp[0] = c.mental_mp[3] = c.mental_mhac[0] = c.mental_mhac[3] = 0;
         },
         "no_mental_power"},
        {"a stock of no row", beastgen, gen::beastgen_profile, [](Character& c) { ++c.stock.ps_base; }, "no row of the stock table"},
        {"no extra mutation for four No", beastgen, gen::beastgen_profile, [](Character& c) { c.extra_physical = 0; }, "extra_physical"},
        {"a Scout with the animal's Stealth", beastgen, gen::beastgen_profile, [](Character& c) { c.stealth_bonus = 2; }, "stealth_bonus"},
        {"an answer out of order", beastgen, gen::beastgen_profile, [](Character& c) { c.bipedal.clear(); }, "human characteristics"},
    };
    for (const Corruption& k : cases) {
        FinishedRun r(k.profile());
        k.finish(r);
        k.change(r.ch);
        const Findings f = record_findings(r);
        EXPECT_TRUE(mentions(f, k.found)) << k.what << ": " << ::testing::PrintToString(f);
    }
}

TEST(SessionChecks, FindPageFaults) {
    FinishedRun r(gen::humangen_profile());
    humangen(r);
    // The page text is read anew from the altered screen, while the record stays as the run left
    // it.
    const auto findings = [&](const pc::Screen& s) {
        Findings f;
        check_page(s, PageText(s), Prompt::final_menu, r.ch, r.profile, f);
        return f;
    };
    // Columns 17 to 64 are 48 cells, the inner width of the menu's 50-column window. Painted in
    // the bar's colour on a second row, they double the real bar to 96 cells.
    pc::Screen two_bars = r.menu;
    for (int c = 17; c <= 64; ++c) two_bars.at(12, c).attr = 97;
    EXPECT_TRUE(mentions(findings(two_bars), "the bar covers 96 cells on 2 rows"));

    pc::Screen other_name = r.menu;
    // The notice's fixed words fill columns 1 to 38, so this changes the first letter of the name,
    // and Thorn reads Xhorn.
    other_name.at(1, 39).ch = 'X';
    EXPECT_TRUE(mentions(findings(other_name), "the notice reads"));
}

}  // namespace
}  // namespace robust
