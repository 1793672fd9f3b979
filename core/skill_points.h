// The skill-point screen: runs until the user keeps a valid assignment.
#pragma once

#include "core/character.h"
#include "core/run.h"

namespace gen {

void assign_skill_points(Character& ch, Run& run);

}  // namespace gen
