// VORLE's screen: the suite's main menu, from which a user goes from
// character to character.
#pragma once

#include <optional>
#include <string_view>

#include "platform/pc.h"

namespace gen {

// Shows the menu until an entry is taken; the program to start, or nullopt
// for Quit.
std::optional<std::string_view> main_menu(pc::Pc& pc);

}  // namespace gen
