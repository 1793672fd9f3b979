// The four human-characteristic questions of the Mutated Animal.
#pragma once

#include "core/character.h"
#include "core/run.h"

namespace gen {

void ask_human_characteristics(Character& ch, Run& run);

}  // namespace gen
