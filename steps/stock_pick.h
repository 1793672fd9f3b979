// The stock pick: the first step of BEASTGEN.
#pragma once

#include "rules/character.h"
#include "rules/profile.h"
#include "winkit/kit.h"

namespace gen {

// Whichever key leaves the list, the highlighted stock is the one taken; its
// number stays in list_choice for the class list.
void choose_stock(Character& ch, winkit::Kit& kit, const GenotypeProfile& profile, i16& list_choice);

}  // namespace gen
