// The cryptic alliance pick and the name entry.
#pragma once

#include "rules/character.h"
#include "rules/profile.h"
#include "winkit/kit.h"

namespace gen {

void choose_alliance(Character& ch, winkit::Kit& kit, const GenotypeProfile& profile, i16& list_choice);
void enter_name(Character& ch, pc::Pc& pc, const GenotypeProfile& profile);

}  // namespace gen
