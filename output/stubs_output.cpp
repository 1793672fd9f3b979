// Placeholder until the output steps land.
#include <stdexcept>

#include "output/alliance_and_name.h"
#include "output/derived_values.h"
#include "output/final_menu.h"

namespace gen {
void compute_derived_values(Character&, const GenotypeProfile&, Dice&) {}
void choose_alliance(Character&, Run&) {}
void enter_name(Character&, Run&) {}
void final_menu(const Character&, Run& run) { run.pc.start_program("VORLE"); }
}  // namespace gen
