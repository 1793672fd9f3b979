// The derived values and the Read/Write, Swim and Ride rolls: one silent step.
#pragma once

#include "rules/character.h"
#include "rules/dice.h"
#include "rules/profile.h"

namespace gen {

void compute_derived_values(Character& ch, const GenotypeProfile& profile, Dice& dice);

}  // namespace gen
