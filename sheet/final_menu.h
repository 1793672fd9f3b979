// The final menu: view the sheet, print it, or leave by starting VORLE.
#pragma once

#include "rules/character.h"
#include "rules/profile.h"
#include "winkit/kit.h"

namespace gen {

[[noreturn]] void final_menu(const Character& ch, winkit::Kit& kit, const GenotypeProfile& profile, i16& list_choice);

}  // namespace gen
