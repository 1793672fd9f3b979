/*
 * Looks up mutations in the two tables, in two separate steps: a draw gives an entry number, and
 * an entry number gives a copy of the row. The physical and mental functions differ only in the
 * table, and in the log label, that they pass on.
 */
#include "rules/mutation_tables.h"

#include <algorithm>
#include <string>

#include "rules/numbers.h"

namespace gen {
namespace {

MutationEntry entry_of(std::span<const MutationRow> rows, int k) {
    // An entry number outside the table is held to its first or last row; the table must not be
    // empty.
    const MutationRow& row = rows[static_cast<std::size_t>(std::clamp(k, 1, static_cast<int>(rows.size())) - 1)];
    MutationEntry entry;
    entry.name = fitted(row.name, kMutationNameWidth);
    entry.power_flag = row.power_flag;
    return entry;
}

// The first row whose range reaches r. Draws outside 1..95 do not occur; they
// are held to the nearest end rather than selecting nothing.
int entry_for(std::span<const MutationRow> rows, int r) {
    // Relies on last_draw rising from row to row. With last draws 3, 7 and 12, a draw of 5 stops
    // at the second row: entry 2.
    const auto reaches = std::find_if(rows.begin(), rows.end(), [r](const MutationRow& row) { return row.last_draw >= r; });
    if (reaches == rows.end()) return static_cast<int>(rows.size());
    return static_cast<int>(reaches - rows.begin()) + 1;
}

}  // namespace

MutationEntry physical_mutation(int k) { return entry_of(physical_mutation_rows(), k); }
MutationEntry mental_mutation(int k) { return entry_of(mental_mutation_rows(), k); }

int physical_entry_for_draw(int r) { return entry_for(physical_mutation_rows(), r); }
int mental_entry_for_draw(int r) { return entry_for(mental_mutation_rows(), r); }

int physical_mutation_roll(Dice& dice, int slot) {
    return physical_entry_for_draw(dice.roll_range(95, 1, {"physical mutation", slot}));
}
int mental_mutation_roll(Dice& dice, int slot) { return mental_entry_for_draw(dice.roll_range(95, 1, {"mental mutation", slot})); }

}  // namespace gen
