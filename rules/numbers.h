// How the programs write whole numbers, and texts in fixed columns.
#pragma once

#include <string>
#include <string_view>

namespace gen {

// A sign column (blank for 0 and above, "-" below 0), the digits and one
// trailing blank: 15 is " 15 ", -2 is "-2 ".
std::string number_text(int value);

// Right-aligned in `width` columns, no sign column, no trailing blank; a
// negative number has its "-" right before the digits.
std::string fixed_number(int value, int width);

// `text` in exactly `width` columns: cut, or filled with blanks on the right.
std::string fitted(std::string_view text, std::size_t width);

// `text` without the blanks that fill it out on the right (the way back from
// fitted, for a name kept in its columns).
std::string trimmed(std::string_view text);

}  // namespace gen
