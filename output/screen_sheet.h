// The character sheet on screen: one to three pages, each ending with a prompt.
#pragma once

#include "core/character.h"
#include "core/run.h"

namespace gen {

void view_sheet(const Character& ch, Run& run);

}  // namespace gen
