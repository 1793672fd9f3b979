// What each program's main does: read the command line, then run the driver
// with its profile in the terminal, or make a batch without one.
#pragma once

#include "rules/profile.h"

int run_program(const gen::GenotypeProfile& profile, int argc, char** argv);
