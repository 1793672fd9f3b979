// The final menu: view the sheet, print it, or leave by starting VORLE.
#pragma once

#include "core/character.h"
#include "core/run.h"

namespace gen {

[[noreturn]] void final_menu(const Character& ch, Run& run);

}  // namespace gen
