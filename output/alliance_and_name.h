// The cryptic alliance pick and the name entry.
#pragma once

#include "core/character.h"
#include "core/run.h"

namespace gen {

void choose_alliance(Character& ch, Run& run);
void enter_name(Character& ch, Run& run);

}  // namespace gen
