// The derived values and the Read/Write, Swim and Ride rolls: one silent step.
#pragma once

#include "rules/character.h"
#include "rules/dice.h"
#include "rules/profile.h"

namespace gen {

// The Read/Write, Swim and Ride rolls and the hit points, then the rest.
void compute_derived_values(Character& ch, const GenotypeProfile& profile, Dice& dice);
// The values that follow from the attributes, bonuses and bases alone: all
// but the three percentile results and the hit points.
void derive_values(Character& ch, const GenotypeProfile& profile);

struct HitPointRange {
    i16 low, high;
};
// What the hit-point roll can give: one to six per point of Constitution,
// plus the class bonus.
HitPointRange hit_point_range(const Character& ch);

}  // namespace gen
