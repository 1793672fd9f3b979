// The keys that make a set of choices at the screens, for a scripted session.
#pragma once

#include "rules/build.h"
#include "rules/profile.h"
#include "tests/support/test_host.h"

namespace gen::testing {

// Queues on `host` the keys of every step of `profile`: the pick lists
// walked to the entry, N for each reroll, the answers, the ratings, the
// name, and the final menu left to VORLE.
void type_choices(pc::TestHost& host, const GenotypeProfile& profile, const Choices& c);

}  // namespace gen::testing
