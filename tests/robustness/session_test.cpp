// The session machinery: the prompt reader follows a whole run, also when the
// name shows the texts it looks for, and a random session's decisions replay
// as the same session from bytes (the fuzzing form).
#include <gtest/gtest.h>

#include <ostream>

#include "programs/driver.h"
#include "tests/robustness/session.h"
#include "tests/support/forced_draws.h"
#include "tests/support/test_host.h"

namespace robust {

void PrintTo(Prompt p, std::ostream* os) { *os << prompt_name(p); }

namespace {

// ALTERGEN types its name on row 20, where the confirmation question stands
// later; the name also imitates the final menu's title line.
TEST(SessionPrompts, FollowARunWhoseNameImitatesPrompts) {
    pc::TestHost host;
    pc::Pc pc(host);
    gen::testing::ForcedDraws draws;
    std::vector<Prompt> seen;
    host.on_wait = [&](const pc::Screen& s) {
        const Prompt p = read_prompt(PageText(s));
        if (seen.empty() || seen.back() != p) seen.push_back(p);
    };
    host.keys("Y").key(' ').key(13).keys("444Y").key(13);
    host.keys("Are you sure you are done with this current character (Y/N)\r").key(' ');
    host.key(13).keys("  ").keys({pc::key::up, 13}).keys("y");
    EXPECT_THROW(gen::run_generator(gen::altergen_profile(), pc, draws), pc::ProgramStarted);
    const std::vector<Prompt> expected = {
        Prompt::keep_statistics, Prompt::mutation_pause, Prompt::class_list, Prompt::skill_digit, Prompt::skill_keep,
        Prompt::alliance_list,   Prompt::name_entry,     Prompt::name_continue, Prompt::final_menu, Prompt::sheet_page,
        Prompt::final_menu,      Prompt::confirm_leave,
    };
    EXPECT_EQ(seen, expected);
}

TEST(SessionReplay, RecordedDecisionsReplayFromBytes) {
    for (const char* program : {"HUMANGEN", "ALTERGEN", "BEASTGEN"}) {
        const gen::GenotypeProfile& profile = *profile_named(program);
        SessionSettings settings;
        settings.trace = true;
        SeededChoices seeded(7);
        RecordingChoices recorded(seeded);
        const SessionReport first = run_session(profile, recorded, settings);
        ByteChoices bytes(recorded.bytes().data(), recorded.bytes().size());
        const SessionReport again = run_session(profile, bytes, settings);
        EXPECT_TRUE(first.started_vorle) << program;
        EXPECT_EQ(again.trace, first.trace) << program;
        EXPECT_EQ(again.started_vorle, first.started_vorle) << program;
    }
}

}  // namespace
}  // namespace robust
