// The skill-point screen: runs until the user keeps a valid assignment.
#pragma once

#include "platform/pc.h"
#include "rules/character.h"

namespace gen {

void assign_skill_points(Character& ch, pc::Pc& pc);

}  // namespace gen
