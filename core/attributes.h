// The attribute step: roll the seven attributes by the genotype's rule, show
// them, ask "Keep These Statistics (Y/N)" until the user keeps a roll.
#pragma once

#include "core/character.h"
#include "core/run.h"

namespace gen {

// Rolls the seven attributes and writes the genotype bases into the bonus fields.
void roll_attributes(Character& ch, const GenotypeProfile& profile, Dice& dice);
// The whole step, with its keep loop.
void attribute_step(Character& ch, Run& run);

}  // namespace gen
