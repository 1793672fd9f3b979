// The attribute roll of each genotype.
#pragma once

#include "rules/character.h"
#include "rules/dice.h"
#include "rules/profile.h"

namespace gen {

// Rolls the seven attributes by the genotype's rule (a Mutated Animal's PS, DX
// and CN on its stock's bases) and writes the genotype bases into the bonus
// fields.
void roll_attributes(Character& ch, const GenotypeProfile& profile, Dice& dice);

}  // namespace gen
