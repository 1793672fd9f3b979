// The one driver all three programs share: start-up, then the profile's steps
// in order, then the final menu, which ends the run by starting VORLE.
#pragma once

#include <functional>

#include "rules/character.h"
#include "rules/dice.h"
#include "rules/profile.h"
#include "rules/record.h"
#include "platform/pc.h"

namespace gen {

// Seeds the dice from the PC's time of day.
[[noreturn]] void run_generator(const GenotypeProfile& profile, pc::Pc& pc);
// The same with the given source of random values (tests).
[[noreturn]] void run_generator(const GenotypeProfile& profile, pc::Pc& pc, UniformSource& source);
// The same on a record the caller owns, so that a test can watch it at every
// wait for input.
[[noreturn]] void run_generator(const GenotypeProfile& profile, pc::Pc& pc, UniformSource& source, Character& ch);

// What a caller adds to a run.
struct RunHooks {
    // Called once, as the final menu first appears, with the finished
    // character and how it was rolled: the choices made at the screens and
    // every die thrown (the rules version is these rules').
    std::function<void(const Character&, const RollRecord&)> finished;
};
[[noreturn]] void run_generator(const GenotypeProfile& profile, pc::Pc& pc, UniformSource& source, Character& ch,
                                const RunHooks& hooks);

// The final menu of a finished character (one read back from its file):
// nothing rolled, nothing asked before the menu.
[[noreturn]] void show_character(const GenotypeProfile& profile, pc::Pc& pc, const Character& ch);

}  // namespace gen
