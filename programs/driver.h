// The one driver all three programs share: start-up, then the profile's steps
// in order, then the final menu, which ends the run by starting VORLE.
#pragma once

#include "rules/character.h"
#include "rules/dice.h"
#include "rules/profile.h"
#include "platform/pc.h"

namespace gen {

// Seeds the dice from the PC's time of day.
[[noreturn]] void run_generator(const GenotypeProfile& profile, pc::Pc& pc);
// The same with the given source of random values (tests).
[[noreturn]] void run_generator(const GenotypeProfile& profile, pc::Pc& pc, UniformSource& source);
// The same on a record the caller owns, so that a test can watch it at every
// wait for input.
[[noreturn]] void run_generator(const GenotypeProfile& profile, pc::Pc& pc, UniformSource& source, Character& ch);

}  // namespace gen
