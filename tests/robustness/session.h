// One whole session of a program on the test host, driven by a stream of
// decisions: at every wait the record and the page are checked, then the
// next events are chosen for the prompt shown. A session ends when VORLE is
// started, when the decisions or the session's length run out, or at the
// first failed check.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "rules/profile.h"
#include "tests/robustness/choices.h"
#include "tests/robustness/prompt.h"

namespace robust {

struct SessionSettings {
    int max_wakeups = 600;   // batches of events handed to the program
    bool trace = false;      // keep a line per wait in the report
};

struct SessionReport {
    std::vector<std::string> failures;   // empty: every check held
    bool started_vorle = false;
    int waits = 0;
    std::array<bool, kPromptKinds> reached{};
    std::string trace;
};

SessionReport run_session(const gen::GenotypeProfile& profile, Choices& choices, const SessionSettings& settings = {});

// The profile of HUMANGEN, ALTERGEN or BEASTGEN by name; nullptr for another.
const gen::GenotypeProfile* profile_named(std::string_view name);

// The prompts a program shows in a run that goes everywhere.
std::vector<Prompt> prompts_of(const gen::GenotypeProfile& profile);

}  // namespace robust
