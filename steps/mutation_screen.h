// The mutations on the attribute screen: drawn, then listed beside the
// attributes from column 50.
#pragma once

#include "platform/pc.h"
#include "rules/character.h"
#include "rules/dice.h"

namespace gen {

// Writes the two lists beside the attribute screen, without clearing it.
void show_mutations(const Character& ch, pc::Pc& pc);
// Draws the mutations and shows them.
void mutation_screen(Character& ch, pc::Pc& pc, Dice& dice);
// "Press Any Key to Continue" under the lists, wiped again after the key.
void pause_after_mutations(pc::Pc& pc);

}  // namespace gen
