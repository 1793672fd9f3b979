// The cryptic alliance and the name.
#pragma once

#include <string>
#include <string_view>

#include "rules/character.h"
#include "rules/profile.h"

namespace gen {

inline constexpr std::size_t kNameLength = 20;

// Entry `number` (1-based) of the profile's alliance list, with its effect:
// where the profile has the rule, the first and the third alliance raise
// robot recognition by 3. Run after the derived values.
void take_alliance(Character& ch, const GenotypeProfile& profile, i16 number);
// The name as typed, cut to 20 characters.
void take_name(Character& ch, std::string_view typed);

}  // namespace gen
