// A whole run's surroundings on the test host: script, PC, dice, kit.
#pragma once

#include "rules/character.h"
#include "programs/run.h"
#include "tests/support/forced_draws.h"
#include "tests/support/test_host.h"

namespace gen::testing {

struct RunFixture {
    explicit RunFixture(const GenotypeProfile& profile) : run{profile, pc, kit, dice} {}

    pc::TestHost host;
    pc::Pc pc{host};
    ForcedDraws draws;
    Dice dice{draws};
    winkit::Kit kit{pc};
    Run run;
    Character ch;

    const pc::Screen& screen() const { return pc.screen(); }
    std::string row(int r) const { return pc::row_text(pc.screen(), r); }
};

}  // namespace gen::testing
