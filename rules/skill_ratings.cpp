/*
 * Subtracts the ratings from the class's points and judges what is left.
 */
#include "rules/skill_ratings.h"

namespace gen {

int points_left(const Character& ch) {
    int left = ch.skill_points;
    for (int i = 0; i < ch.skill_count; ++i) left -= ch.skill_ratings[static_cast<std::size_t>(i)];
    return left;
}

SkillVerdict judge_skill_ratings(const Character& ch) {
    const int left = points_left(ch);
    if (left > 0) return SkillVerdict::points_left;
    if (left < 0) return SkillVerdict::error;
    // A matching sum is not enough: with 10 points, 9 and 1 add up, but 9 is above the limit.
    for (int i = 0; i < ch.skill_count; ++i) {
        const i16 r = ch.skill_ratings[static_cast<std::size_t>(i)];
        if (r < kLowestRating || r > kHighestRating) return SkillVerdict::error;
    }
    return SkillVerdict::valid;
}

}  // namespace gen
