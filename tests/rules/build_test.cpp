// A whole character from the rules alone: no PC, no screen, only the dice.
#include <gtest/gtest.h>

#include "rules/build.h"
#include "rules/paper_sheet.h"
#include "rules/profile.h"
#include "tests/robustness/invariants.h"

namespace gen {
namespace {

// The profile is held as a function, not a reference, so building the table at start-up does not
// call into the rules.
struct BuildCase {
    const GenotypeProfile& (*profile)();
    Choices choices;
};

// Seeds whose rolls let each choice stand (an Esper needs a mental power).
const BuildCase kBuildCases[] = {
    {humangen_profile, {.rerolls = 2, .class_number = 3, .ratings = {4, 4, 4, 4, 4}, .alliance = 3, .name = "Thorn"}},
    {altergen_profile, {.class_number = 4, .ratings = {4, 4, 4, 4, 4}, .alliance = 8, .name = "Mira of the Glow"}},
    {beastgen_profile,
     {.rerolls = 1, .stock = 22, .characteristics = {true, false, true, false}, .class_number = 1,
      .ratings = {4, 4, 4}, .alliance = 12, .name = "A name longer than twenty"}},
};

TEST(BuildCharacter, EveryGenotypeFromItsChoicesAlone) {
    for (const BuildCase& c : kBuildCases) {
        const GenotypeProfile& profile = c.profile();
        // A new source for each case keeps its rolls independent of the rows before it.
        SeededSource source(20261224);
        Dice dice(source);
        Character ch;
        // Stops the test here on a fault, as the checks below need a finished character.
        ASSERT_EQ(build_character(ch, profile, c.choices, dice), ChoiceFault::none) << profile.program_name;

        robust::Findings findings;
        robust::check_complete(ch, profile, findings);
        EXPECT_EQ(findings, robust::Findings{}) << profile.program_name;
        // Choices count from 1 and the lists from 0: class 3 is at index 2.
        EXPECT_EQ(ch.class_name, profile.class_list[static_cast<std::size_t>(c.choices.class_number - 1)]);
        EXPECT_EQ(ch.alliance_name, profile.alliance_list[static_cast<std::size_t>(c.choices.alliance - 1)]);
        // The name is cut at 20 characters: the third case keeps "A name longer than t" of its 25.
        EXPECT_EQ(ch.character_name, c.choices.name.substr(0, 20));
        EXPECT_FALSE(paper_sheet_lines(ch, profile).empty());
    }
}

// Each row has one choice to be refused, and the fault returned must name that choice.
TEST(BuildCharacter, RefusedChoicesAreNamed) {
    struct Refused {
        const GenotypeProfile& (*profile)();
        Choices choices;
        ChoiceFault fault;
    };
    // Ratings {4, 4, 3} leave one of 12 points unused, while {9, 2, 1} adds up to 12 and fails on
    // the 9. The last row has good ratings, so the check gets as far as the alliance; 12 is
    // refused here though BEASTGEN accepts it above.
    const Refused cases[] = {
        {beastgen_profile, {.stock = 58, .ratings = {4, 4, 4}, .name = ""}, ChoiceFault::stock},
        {beastgen_profile, {.stock = 0, .name = ""}, ChoiceFault::stock},
        {humangen_profile, {.class_number = 4, .name = ""}, ChoiceFault::class_number},
        {humangen_profile, {.class_number = 1, .ratings = {4, 4, 3}, .name = ""}, ChoiceFault::ratings},
        {humangen_profile, {.class_number = 1, .ratings = {9, 2, 1}, .name = ""}, ChoiceFault::ratings},
        {humangen_profile, {.class_number = 1, .ratings = {4, 4, 4}, .alliance = 12, .name = ""}, ChoiceFault::alliance},
    };
    for (const Refused& r : cases) {
        SeededSource source(1);
        Dice dice(source);
        Character ch;
        EXPECT_EQ(build_character(ch, r.profile(), r.choices, dice), r.fault) << r.profile().program_name;
    }
}

// Without a mental power score an Esper is refused, as on the class list.
TEST(BuildCharacter, EsperNeedsAMentalPower) {
    for (std::uint32_t seed = 1; seed < 200; ++seed) {
        SeededSource source(seed);
        Dice dice(source);
        Character ch;
        // Class 2 is the Esper, and four ratings of 4 use its 16 points, so the rolled mutations
        // alone decide the outcome.
        const ChoiceFault fault = build_character(ch, altergen_profile(), {.class_number = 2, .ratings = {4, 4, 4, 4}, .name = ""}, dice);
        // Reads the flag after a refusal too, so build_character() must have set it before it
        // returns the fault.
        EXPECT_EQ(fault, ch.no_mental_power ? ChoiceFault::esper_refused : ChoiceFault::none) << seed;
    }
}

}  // namespace
}  // namespace gen
