// The character sheet on screen: one to three pages, each ending with a prompt.
#pragma once

#include "platform/pc.h"
#include "rules/character.h"
#include "rules/profile.h"

namespace gen {

void view_sheet(const Character& ch, pc::Pc& pc, const GenotypeProfile& profile);

}  // namespace gen
