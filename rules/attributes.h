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
// The genotype's bases alone (Use Artifacts, Robot Recognition, Stealth).
void apply_genotype_bases(Character& ch, const GenotypeProfile& profile);

struct AttributeRange {
    i16 low, high;
};
// What the roll can give for one attribute (an animal's PS, DX and CN on the
// stock already taken).
AttributeRange attribute_range(const GenotypeProfile& profile, const Character& ch, Attribute a);

}  // namespace gen
