// The driver's state for one run: the profile, the emulated PC, the window
// kit, the dice and the one selection value that all pick lists share.
#pragma once

#include "core/dice.h"
#include "core/profile.h"
#include "platform/pc.h"
#include "winkit/kit.h"

namespace gen {

struct Run {
    const GenotypeProfile& profile;
    pc::Pc& pc;
    winkit::Kit& kit;
    Dice& dice;
    // First highlight in, chosen entry out, for every pick list of the run.
    i16 list_choice = 1;
};

}  // namespace gen
