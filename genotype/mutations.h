// Mutation rolling: the split, the draws with growth entries and the one-defect
// allowance per list, the power scores, and the lists beside the attributes.
#pragma once

#include <string>
#include <string_view>

#include "core/character.h"
#include "core/run.h"

namespace gen {

// The draws, in their fixed order; fills the mutation fields and no_mental_power.
void draw_mutations(Character& ch, Dice& dice);
// Writes the two lists at column 50 of the attribute screen.
void show_mutations(const Character& ch, pc::Pc& pc);
// Both, as the driver's step.
void roll_mutations(Character& ch, Run& run);

// A mutation name (trailing blanks ignored) in at most `width` columns, for the
// narrow columns of the side-by-side lists: the name itself when it fits,
// otherwise its short form.
std::string short_mutation_name(std::string_view name, std::size_t width);

}  // namespace gen
