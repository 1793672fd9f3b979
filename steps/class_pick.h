// The class pick list, with the Esper rule where the profile has it.
#pragma once

#include "rules/character.h"
#include "rules/profile.h"
#include "winkit/kit.h"

namespace gen {

// Sets class_number and class_name; list_choice is the list's first
// highlight in and the chosen entry out.
void choose_class(Character& ch, winkit::Kit& kit, const GenotypeProfile& profile, i16& list_choice);

}  // namespace gen
