// The same seed and the same choices make the same character, whether the
// choices are typed at the screens or handed to the rules.
#include <gtest/gtest.h>

#include "programs/driver.h"
#include "rules/build.h"
#include "tests/support/test_host.h"
#include "tests/support/typed_choices.h"

namespace gen {
namespace {

// Makes each case twice from one seed, first by the rules and then through the screens, and
// compares the results. They agree only if both ways use the throws in the same order.
TEST(SameChoices, TypedOrGivenMakeTheSameCharacter) {
    struct Case {
        const GenotypeProfile& (*profile)();
        std::uint32_t seed;
        Choices choices;
    };
    const Case cases[] = {
        {humangen_profile, 7, {.rerolls = 3, .class_number = 2, .ratings = {4, 4, 4, 4}, .alliance = 1, .name = "Thorn"}},
        {altergen_profile, 11, {.rerolls = 1, .class_number = 3, .ratings = {1, 8, 3, 4}, .alliance = 3, .name = "Glow"}},
        {beastgen_profile, 13,
         {.stock = 40, .characteristics = {false, false, false, false}, .class_number = 4, .ratings = {4, 4, 4, 4, 4},
          .alliance = 11, .name = "Whisker"}},
    };
    for (const Case& c : cases) {
        const GenotypeProfile& profile = c.profile();
        SeededSource given_source(c.seed);
        Dice dice(given_source);
        Character given;
        ASSERT_EQ(build_character(given, profile, c.choices, dice), ChoiceFault::none) << profile.program_name;

        pc::TestHost host;
        // The keys are queued before the run, which would otherwise find no input.
        testing::type_choices(host, profile, c.choices);
        pc::Pc pc(host);
        // A fresh source with the same seed; sharing the first one would go on from where its
        // throws ended.
        SeededSource typed_source(c.seed);
        Character typed;
        // A finished session ends by throwing ProgramStarted. The character is passed by
        // reference, so it can still be read afterwards.
        EXPECT_THROW(run_generator(profile, pc, typed_source, typed), pc::ProgramStarted) << profile.program_name;
        EXPECT_TRUE(typed == given) << profile.program_name << ": " << typed.character_name << " / " << typed.class_name;
    }
}

}  // namespace
}  // namespace gen
