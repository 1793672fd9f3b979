// The terminal host: the emulated PC in a real terminal (ncursesw).
#pragma once

#include <functional>

#include "platform/host.h"

namespace term {

// Opens the controlling terminal, runs `program` with a terminal host, and
// restores the terminal whichever way the program ends. Returns the process's
// exit status (2: no usable terminal). Starting another program through the
// host replaces this process and does not return.
int run_in_terminal(const std::function<void(pc::Host&)>& program);

}  // namespace term
