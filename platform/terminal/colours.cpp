#include "platform/terminal/colours.h"

#include <array>

namespace term {
namespace {

// PC colour order is blue-green-red in bits 0-2, ANSI's is red-green-blue.
constexpr std::array<int, 8> kPcToAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

// Eight-colour pairs are background * 8 + foreground, except that grey on
// black (the commonest cell) is pair 0 and black on black takes pair 7.
short eight_colour_pair(int fg, int bg) {
    const int pair = bg * 8 + fg;
    if (pair == 7) return 0;
    if (pair == 0) return 7;
    return static_cast<short>(pair);
}

// How light a PC colour looks, darkest first: black, blue, red, magenta,
// green, cyan, brown, grey; the bright ones above them all.
constexpr std::array<int, 8> kLightness = {0, 1, 4, 5, 2, 3, 6, 7};
int lightness(int pc_colour) { return kLightness[static_cast<std::size_t>(pc_colour & 7)] + (pc_colour & 8); }

}  // namespace

ColourMode colour_mode_for(int colours, int colour_pairs) {
    if (colours >= 16 && colour_pairs > 128) return ColourMode::sixteen;
    if (colours >= 8 && colour_pairs >= 64) return ColourMode::eight;
    return ColourMode::none;
}

int terminal_colour(int pc_colour) { return kPcToAnsi[static_cast<std::size_t>(pc_colour & 7)] + (pc_colour & 8); }

CellLook cell_look(std::uint8_t attr, ColourMode mode) {
    const int fg = attr & 15;
    const int bg = (attr >> 4) & 7;
    CellLook look;
    look.blink = (attr & 0x80) != 0;
    switch (mode) {
    case ColourMode::sixteen:
        look.pair = static_cast<short>(1 + bg * 16 + fg);
        break;
    case ColourMode::eight:
        look.pair = eight_colour_pair(fg & 7, bg);
        look.bold = (fg & 8) != 0;
        break;
    case ColourMode::none:
        // Dark on light is inverse video, as a grey background was on a
        // monochrome screen; so the pick list's bar still stands out.
        look.reverse = lightness(bg) > lightness(fg);
        look.bold = (fg & 8) != 0;
        break;
    }
    return look;
}

int pair_count(ColourMode mode) {
    switch (mode) {
    case ColourMode::sixteen: return 128;
    case ColourMode::eight: return 63;
    case ColourMode::none: return 0;
    }
    return 0;
}

PairColours pair_colours(int pair, ColourMode mode) {
    if (mode == ColourMode::sixteen) {
        const int fg = (pair - 1) % 16;
        const int bg = (pair - 1) / 16;
        return {static_cast<short>(terminal_colour(fg)), static_cast<short>(terminal_colour(bg))};
    }
    const int p = pair == 7 ? 0 : pair == 0 ? 7 : pair;
    return {static_cast<short>(terminal_colour(p % 8)), static_cast<short>(terminal_colour(p / 8))};
}

}  // namespace term
