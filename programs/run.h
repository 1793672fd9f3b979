// The driver's state for one run: the profile, the emulated PC, the window
// kit, the dice and the one selection value that all pick lists share.
#pragma once

#include <vector>

#include "platform/pc.h"
#include "rules/character.h"
#include "rules/dice.h"
#include "rules/profile.h"
#include "winkit/kit.h"

namespace gen {

struct Run {
    const GenotypeProfile& profile;
    pc::Pc& pc;
    winkit::Kit& kit;
    Dice& dice;
    // First highlight in, chosen entry out, for every pick list of the run.
    i16 list_choice = 1;
    // The attribute sets the user turned down, for the record.
    std::vector<AttributeSet> turned_down{};
};

// Runs one step's screen on the record.
void run_step(Step step, Character& ch, Run& run);

}  // namespace gen
