// Texts that the screen sheet and the paper sheet share.
#pragma once

#include <array>
#include <string>

#include "core/character.h"
#include "core/profile.h"

namespace gen {

// "Genotype: " + genotype_label + the profile's gap + "Name: " + character_name;
// "Name: " starts in column 48 in every program.
std::string genotype_line(const Character& ch, const GenotypeProfile& profile);

// Skill `n` (from 1): its name, ":" and its rating as number_text.
std::string skill_entry(const Character& ch, int n);

// The four human-characteristic answers of a Mutated Animal, labels 26 wide.
std::array<std::string, 4> human_characteristic_lines(const Character& ch);

}  // namespace gen
