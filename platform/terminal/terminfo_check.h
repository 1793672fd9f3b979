// Whether the terminal type can run a full-screen program, asked of the
// terminal description database before anything is sent to the terminal.
// (ncurses' term.h declares a `struct term`, so this lives outside our
// namespace of that name.)
#pragma once

#include <string>

namespace terminfo {

// One line on why the terminal type cannot be used for the terminal `fd`;
// empty when it can, and then its description is set up (the current
// terminfo entry from then on), as it is read once. The line names the type
// as `shown_name` (TERM as a message may show it: this file cannot see the
// namespace of that name).
std::string unusable_reason(const char* term_name, const std::string& shown_name, int fd);

// The cause, when the process's own limits (open files, memory) rather than
// the terminal type kept the terminal library from starting (strerror's
// text); empty otherwise. `saved_errno` is errno after the failure; the
// library leaves that of its last file lookup, so the limits are tried here
// again.
std::string shortage_reason(int saved_errno);

// A parameterised string capability with up to two parameters.
std::string expanded(const std::string& capability, int first, int second = 0);

}  // namespace terminfo
