// The two built-in mutation tables and their lookups.
#pragma once

#include "core/character.h"
#include "core/dice.h"

namespace gen {

inline constexpr int kPhysicalEntries = 60;
inline constexpr int kMentalEntries = 48;

// Entry k (1-based) of each table, as a copy.
MutationEntry physical_mutation(int k);
MutationEntry mental_mutation(int k);

// Entry numbers for one draw r of 1..95.
int physical_entry_for_draw(int r);
int mental_entry_for_draw(int r);

// One draw of roll_range(95, 1), mapped to an entry number.
int physical_mutation_roll(Dice& dice);
int mental_mutation_roll(Dice& dice);

}  // namespace gen
