// The attribute screen: rolls the seven attributes, shows them and asks
// "Keep These Statistics (Y/N)" until the user keeps a roll.
#pragma once

#include <vector>

#include "platform/pc.h"
#include "rules/character.h"
#include "rules/dice.h"
#include "rules/profile.h"

namespace gen {

// Returns the sets turned down, in the order rolled.
std::vector<AttributeSet> attribute_screen(Character& ch, pc::Pc& pc, const GenotypeProfile& profile, Dice& dice);

}  // namespace gen
