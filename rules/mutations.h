// Mutation rolling: the split, the draws with growth entries and the one-defect
// allowance per list, and the power scores.
#pragma once

#include <string>
#include <string_view>

#include "rules/character.h"
#include "rules/dice.h"

namespace gen {

// The draws, in their fixed order; fills the mutation fields and no_mental_power.
void draw_mutations(Character& ch, Dice& dice);

// Whether a table entry is one that adds two slots to its list ("Roll 2
// ...", "Roll Two ..."): such an entry is drawn again, never kept.
bool adds_slots(std::string_view name);

// A mutation name (trailing blanks ignored) in at most `width` columns, for the
// narrow columns of the side-by-side lists: the name itself when it fits,
// otherwise its short form.
std::string short_mutation_name(std::string_view name, std::size_t width);

// The widest of the short forms: a narrow list (the roster, the stat cards)
// of this width shows every mutation by a name of its own.
inline constexpr std::size_t kShortMutationWidth = 21;

}  // namespace gen
