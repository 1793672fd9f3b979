// The four human characteristics a Mutated Animal may take: Humanoid Speech,
// Bipedal Stance, Manipulate Tools/Objects and Size Change.
#pragma once

#include <string>

#include "rules/character.h"

namespace gen {

// An answer as the record and the sheets keep it: "Yes" or "No".
std::string answer_text(bool yes);

// The robot recognition bonus and the extra physical mutation of the four
// answers: an animal that took none stays more of an animal.
void settle_human_characteristics(Character& ch);

}  // namespace gen
