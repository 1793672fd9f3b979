// Text from outside the program (an argument, a path, an environment
// variable) as it may stand in a one-line message on standard error, which is
// usually the terminal: no byte of it can move the cursor, change the
// screen, end the line or fill the scrollback.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace term {

// How much of a text a message shows before "...".
inline constexpr std::size_t kLongestShown = 120;

// `text` with every control code (C0, DEL, and C1 in UTF-8), every byte that
// is not UTF-8 and every backslash written as a C escape (\e, \n, \t, \\,
// \x9b, ...), cut after `longest` characters with "..." (pass
// std::string::npos for a text that is wanted whole, such as a path that
// worked). Everything else, letters beyond ASCII included, is kept.
std::string escaped_for_message(std::string_view text, std::size_t longest = kLongestShown);

}  // namespace term
