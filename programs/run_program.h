// What each program's main does: run the driver with its profile in the terminal.
#pragma once

#include "rules/profile.h"

int run_program(const gen::GenotypeProfile& profile);
