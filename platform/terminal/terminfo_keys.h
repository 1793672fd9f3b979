// What terminfo says of the terminal's keys: the key strings of the
// terminal's entry and the locale's characters, for the input parser.
// terminfo reads no input of ours; this only asks it about the terminal.
#pragma once

#include "platform/terminal/input_parser.h"

namespace term {

// After the terminal is set up (a current terminfo entry). `utf8`: the
// locale's encoding is UTF-8.
InputSetup terminal_input_setup(bool utf8);

// How long a lone Escape waits for the rest of a sequence, in milliseconds:
// long enough for the cursor keys of a terminal over a slow link to come
// whole, short enough that Escape itself answers at once.
constexpr int kEscapeWaitMs = 25;

}  // namespace term
