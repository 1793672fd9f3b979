// The two built-in mutation tables and their lookups.
#pragma once

#include <span>

#include "rules/character.h"
#include "rules/dice.h"

namespace gen {

inline constexpr int kPhysicalEntries = 60;
inline constexpr int kMentalEntries = 48;

// One stored table row: the name as written (cut and blank-filled to 30 columns
// when copied out), the power flag, and the last draw of 1..95 that selects it
// (its range starts one above the previous row's last draw).
struct MutationRow {
    const char* name;
    char power_flag;
    i16 last_draw;
};

// The rows in table order; row k - 1 is entry k.
std::span<const MutationRow> physical_mutation_rows();
std::span<const MutationRow> mental_mutation_rows();

// Entry k (1-based) of each table, as a copy.
MutationEntry physical_mutation(int k);
MutationEntry mental_mutation(int k);

// Entry numbers for one draw r of 1..95.
int physical_entry_for_draw(int r);
int mental_entry_for_draw(int r);

// One draw of roll_range(95, 1), mapped to an entry number.
// `slot` (1-based) names the throw in the roll log.
int physical_mutation_roll(Dice& dice, int slot = 0);
int mental_mutation_roll(Dice& dice, int slot = 0);

}  // namespace gen
