// The terminal host: the emulated PC in a real terminal (terminfo and termios).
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
// restored terminal). `before_screen`, if given, runs once the terminal is
// known to be usable and before anything on it changes, for the program's
// own preparations that make something (so that nothing is made for a run
// that cannot start); when it returns false (having said why) the status is
// 2 and the terminal is untouched.
int run_in_terminal(const std::function<void(pc::Host&)>& program, const std::function<void()>& after_restore = {},
                    const std::function<bool()>& before_screen = {});

// What a program ended by a signal still says on standard error, after the
// terminal is restored: the whole text, made ready now (each call replaces
// the last; empty: nothing). Ended any other way, it says what
// `after_restore` says instead.
void say_if_ended_by_signal(const std::string& text);

}  // namespace term
