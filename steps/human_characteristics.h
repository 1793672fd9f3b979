// The four human-characteristic questions of the Mutated Animal.
#pragma once

#include "platform/pc.h"
#include "rules/character.h"

namespace gen {

void ask_human_characteristics(Character& ch, pc::Pc& pc);

}  // namespace gen
