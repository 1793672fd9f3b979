// The mutation block, shared by the screen sheet and the paper sheet.
#pragma once

#include <string>
#include <vector>

#include "rules/character.h"

namespace gen {

// Headers, dash lines, one line per slot (or "None"), and the two empty lines
// between the physical and the mental part.
std::vector<std::string> mutation_block_lines(const Character& ch);

}  // namespace gen
