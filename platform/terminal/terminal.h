// The terminal host: the emulated PC in a real terminal (ncursesw).
#pragma once

#include <functional>

#include "platform/host.h"

namespace term {

// Opens the controlling terminal, runs `program` with a terminal host, and
// restores the terminal whichever way the program ends. Returns the process's
// exit status (2: no usable terminal). Starting another program through the
// host replaces this process and does not return. Once the terminal is
// restored, before the process ends or is replaced, the outcome of each print
// is written on standard error (lp's request id, or why printing failed), and
// then `after_restore`, if given, runs (for messages that belong on the
// restored terminal).
int run_in_terminal(const std::function<void(pc::Host&)>& program, const std::function<void()>& after_restore = {});

}  // namespace term
