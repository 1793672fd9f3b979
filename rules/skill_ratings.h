// Judging a skill-point assignment: every point used, each skill rated 1 to 8.
#pragma once

#include "rules/character.h"

namespace gen {

inline constexpr i16 kLowestRating = 1;
inline constexpr i16 kHighestRating = 8;

enum class SkillVerdict { points_left, error, valid };

// The class's points less the ratings of its skills.
int points_left(const Character& ch);
// Points left over are only wasted; too many, or a rating out of 1..8, is an
// error.
SkillVerdict judge_skill_ratings(const Character& ch);

}  // namespace gen
