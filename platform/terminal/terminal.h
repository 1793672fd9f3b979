// The terminal host: the emulated PC in a real terminal (ncursesw).
#pragma once

#include <functional>
#include <string>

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

// What a program ended by a signal still says on standard error, after the
// terminal is restored: the whole text, made ready now (each call replaces
// the last; empty: nothing). Ended any other way, it says what
// `after_restore` says instead.
void say_if_ended_by_signal(const std::string& text);

}  // namespace term
