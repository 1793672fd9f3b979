#include "platform/terminal/colours.h"

#include <cstring>

namespace term {
namespace {

// PC colour order is blue-green-red in bits 0-2, ANSI's is red-green-blue.
constexpr std::array<int, 8> kPcToAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

// The nearest palette entries to kVgaColours (see palette_colour): black,
// blue, green, cyan, red, magenta and brown from the cube's levels 0, 95 and
// 175, the greys from the ramp (168 and 88), the bright colours from the
// cube's levels 95 and 255.
constexpr std::array<short, 16> kPcInPalette = {16, 19, 34, 37, 124, 127, 130, 248,
                                                240, 63, 83, 87, 203, 207, 227, 231};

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

bool full_colour(ColourMode mode) { return mode == ColourMode::pc_palette || mode == ColourMode::sixteen; }

}  // namespace

std::optional<ColourChoice> colour_choice(const char* no_color, const char* chargen_colours, std::string& error) {
    if (no_color != nullptr && *no_color != '\0') return ColourChoice::none;
    if (chargen_colours == nullptr || *chargen_colours == '\0' || std::strcmp(chargen_colours, "pc") == 0)
        return ColourChoice::pc;
    if (std::strcmp(chargen_colours, "terminal") == 0) return ColourChoice::terminal;
    error = "CHARGEN_COLOURS must be 'pc' (the PC's own colours) or 'terminal' (the terminal's 16 colours)";
    return std::nullopt;
}

ColourMode colour_mode_for(int colours, int colour_pairs, ColourChoice choice) {
    if (choice == ColourChoice::none) return ColourMode::none;
    if (choice == ColourChoice::pc && colours >= 256 && colour_pairs > 128) return ColourMode::pc_palette;
    if (colours >= 16 && colour_pairs > 128) return ColourMode::sixteen;
    if (colours >= 8 && colour_pairs >= 64) return ColourMode::eight;
    return ColourMode::none;
}

int terminal_colour(int pc_colour) { return kPcToAnsi[static_cast<std::size_t>(pc_colour & 7)] + (pc_colour & 8); }

int palette_colour(int pc_colour) { return kPcInPalette[static_cast<std::size_t>(pc_colour & 15)]; }

CellLook cell_look(std::uint8_t attr, ColourMode mode) {
    const int fg = attr & 15;
    const int bg = (attr >> 4) & 7;
    CellLook look;
    look.blink = (attr & 0x80) != 0;
    switch (mode) {
    case ColourMode::pc_palette:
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
    case ColourMode::pc_palette:
    case ColourMode::sixteen: return 128;
    case ColourMode::eight: return 63;
    case ColourMode::none: return 0;
    }
    return 0;
}

PairColours pair_colours(int pair, ColourMode mode) {
    if (full_colour(mode)) {
        const int fg = (pair - 1) % 16;
        const int bg = (pair - 1) / 16;
        if (mode == ColourMode::pc_palette)
            return {static_cast<short>(palette_colour(fg)), static_cast<short>(palette_colour(bg))};
        return {static_cast<short>(terminal_colour(fg)), static_cast<short>(terminal_colour(bg))};
    }
    const int p = pair == 7 ? 0 : pair == 0 ? 7 : pair;
    return {static_cast<short>(terminal_colour(p % 8)), static_cast<short>(terminal_colour(p / 8))};
}

}  // namespace term
