// The character sheet as the printer gets it, line by line.
#pragma once

#include <string>
#include <vector>

#include "rules/character.h"
#include "rules/profile.h"

namespace gen {

// The lines of the paper sheet, without line ends and without the form feed.
std::vector<std::string> paper_sheet_lines(const Character& ch, const GenotypeProfile& profile);

}  // namespace gen
