// Texts that the screen sheet and the paper sheet share.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "rules/character.h"
#include "rules/profile.h"

namespace gen {

// "Genotype: " + genotype_label + the profile's gap + "Name: " + character_name;
// "Name: " starts in column 48 in every program.
std::string genotype_line(const Character& ch, const GenotypeProfile& profile);

// Skill `n` (from 1): its name, ":" and its rating as number_text; empty past
// the class's skills.
std::string skill_entry(const Character& ch, int n);

// A row with a derived value on the right: the text on its left, then the
// value's label and the value. Each sheet places the two in its own columns.
struct ValueRow {
    std::string left;
    std::string label;
    i16 value;
};

// The rows from THAC Ranged to Walking Speed, the same on screen and on paper:
// the skills heading, Read/Write, Swim, Ride and the first four skills on the
// left.
std::vector<ValueRow> skill_and_value_rows(const Character& ch, const GenotypeProfile& profile);

// The four human-characteristic answers of a Mutated Animal, labels 26 wide.
std::array<std::string, 4> human_characteristic_lines(const Character& ch);

}  // namespace gen
