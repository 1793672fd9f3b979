// The stock pick: the first step of BEASTGEN.
#pragma once

#include "core/character.h"
#include "core/run.h"

namespace gen {

void choose_stock(Character& ch, Run& run);

}  // namespace gen
