// The same seed and the same choices make the same character, whether the
// choices are typed at the screens or handed to the rules.
#include <gtest/gtest.h>

#include "programs/driver.h"
#include "rules/build.h"
#include "tests/support/test_host.h"

namespace gen {
namespace {

// The keys that make `c` at the screens.
void type_choices(pc::TestHost& host, const GenotypeProfile& profile, const Choices& c) {
    // Home comes first, since a list may open on another entry. Entries count from 1, so entry 3
    // takes two Downs and stock 40 takes 39.
    const auto pick = [&](int entry) {
        host.key(pc::key::home);
        for (int i = 1; i < entry; ++i) host.key(pc::key::down);
        host.key(pc::key::enter);
    };
    // Follows the profile's own step order, as the keys are all queued before the program runs:
    // one key too many or too few at a step would shift the rest onto the wrong prompts.
    for (const Step step : profile.steps) {
        switch (step) {
        case Step::stock_pick: pick(c.stock); break;
        // 3 rerolls type NNNY: each N rolls again and Y keeps the result.
        case Step::attributes: host.keys(std::string(static_cast<std::size_t>(c.rerolls), 'N') + "Y"); break;
        case Step::human_characteristics:
            for (const bool yes : c.characteristics) host.keys(yes ? "Y" : "N");
            break;
        case Step::mutation_pause: host.key(' '); break;
        case Step::class_pick: pick(c.class_number); break;
        case Step::skill_points:
            // A 0 gets no key, so {1, 8, 3, 4} is typed as 1834. Each rating is one digit, so it
            // must stay below 10.
            for (const i16 r : c.ratings)
                if (r != 0) host.key(static_cast<std::uint16_t>('0' + r));
            host.keys("Y");
            break;
        case Step::alliance: pick(c.alliance); break;
        case Step::name: host.keys(c.name + "\r").key(' '); break;
        // End goes to the last entry, which leaves the program; Y confirms.
        case Step::final_menu: host.keys({pc::key::end, pc::key::enter}).keys("Y"); break;
        default: break;
        }
    }
}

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
        // Each path has its own source on the same seed, so the two agree only while both draw the
        // same dice in the same order.
        SeededSource given_source(c.seed);
        Dice dice(given_source);
        Character given;
        ASSERT_EQ(build_character(given, profile, c.choices, dice), ChoiceFault::none) << profile.program_name;

        pc::TestHost host;
        type_choices(host, profile, c.choices);
        pc::Pc pc(host);
        SeededSource typed_source(c.seed);
        Character typed;
        // A completed run ends by throwing ProgramStarted; keys that run out throw ScriptEnded
        // instead and fail here.
        EXPECT_THROW(run_generator(profile, pc, typed_source, typed), pc::ProgramStarted) << profile.program_name;
        EXPECT_TRUE(typed == given) << profile.program_name << ": " << typed.character_name << " / " << typed.class_name;
    }
}

}  // namespace
}  // namespace gen
