// Pictures of the page for expectations that read like the screen: a rectangle
// of cells as lines of Unicode text ("╔═══╗", "║ A ║"), and the same rectangle
// as one letter per cell for the attributes.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "platform/host.h"

namespace gen::testing {

// A rectangle of the page: 1-based top row and left column, then width and
// height (the order the window kit takes them in).
struct Rect {
    int row, col, width, height;
};

// Lines of a picture, top to bottom, each UTF-8 text. Printed one line under
// the other when an expectation fails.
struct Picture : std::vector<std::string> {
    using std::vector<std::string>::vector;
};
void PrintTo(const Picture& picture, std::ostream* out);

// The characters of `rect`, each code page 437 code as its Unicode glyph, the
// line-drawing and shade characters included. Codes 0 and 255, which the PC
// shows as blanks, are drawn "␀" and a no-break space, so that a picture tells
// every code apart. Throws when the rectangle leaves the page.
Picture screen_picture(const pc::Screen& page, Rect rect);

// The letter each attribute is shown as in an attribute picture.
using Legend = std::map<std::uint8_t, char>;

// The attributes of `rect`, one letter per cell as `legend` names them; an
// attribute the legend does not name shows as '?'. Throws when the rectangle
// leaves the page, or when the legend gives two attributes one letter or uses
// '?'.
Picture attribute_picture(const pc::Screen& page, Rect rect, const Legend& legend);

// The glyph of one code, as UTF-8 (as screen_picture draws it).
std::string glyph(std::uint8_t code);

}  // namespace gen::testing
