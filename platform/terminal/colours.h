// PC text attributes in terminal colours. Free of ncurses: colour numbers are
// the terminal's (ANSI and xterm 256-colour) numbers, which are also
// ncurses' colour numbers.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/vga_palette.h"

namespace term {

enum class ColourMode : std::uint8_t {
    pc_palette,   // 256 colours and at least 129 colour pairs: each PC colour as
                  // the entry of the 256-colour palette nearest to it
    sixteen,      // 16 colours and at least 129 colour pairs: the terminal's own
                  // 16 colours, bright as colours 8..15
    eight,        // 8 colours, 64 pairs: bright foreground as bold
    none,         // no colour: dark on light as reverse video, bright as bold
};

// What the environment asks for: NO_COLOR set and not empty means no colour
// at all; CHARGEN_COLOURS=terminal keeps the terminal's own 16 colours (its
// theme) where the PC's would be drawn; CHARGEN_COLOURS=pc, empty or unset,
// the PC's own colours wherever the terminal has them.
enum class ColourChoice : std::uint8_t { pc, terminal, none };

// The choice from the values of NO_COLOR and CHARGEN_COLOURS (null: unset);
// nothing, and `error` says why, for a CHARGEN_COLOURS that is neither.
std::optional<ColourChoice> colour_choice(const char* no_color, const char* chargen_colours, std::string& error);

ColourMode colour_mode_for(int colours, int colour_pairs, ColourChoice choice = ColourChoice::pc);

// The terminal colour of a PC colour 0..15 (red and blue swapped, so PC blue 1
// is terminal colour 4 and PC brown 6 is terminal colour 3; 8..15 stay bright).
int terminal_colour(int pc_colour);

using pc::kVgaColours;
using pc::Rgb;

// The entry of the xterm 256-colour palette that draws a PC colour 0..15:
// of the entries 16..255 (the 6 x 6 x 6 cube and the grey ramp, which every
// 256-colour terminal draws alike) the nearest to the VGA colour, by the
// squared distance in red, green and blue, the lower entry on a tie. The
// first 16 entries are left out: they are the terminal's theme, which is
// what drew PC brown as olive or yellow.
int palette_colour(int pc_colour);

struct CellLook {
    short pair = 0;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    friend bool operator==(const CellLook&, const CellLook&) = default;
};

// How one PC attribute byte (bits 0-3 foreground, 4-6 background, 7 blink) is
// shown in a mode.
CellLook cell_look(std::uint8_t attr, ColourMode mode);

// The colour pairs a mode sets up, 1..pair_count(mode), and what each holds.
// Pair 0 is the terminal's own; in eight-colour mode it is made grey on black
// (assume_default_colors), which is why that mode swaps pairs 0 and 7.
int pair_count(ColourMode mode);
struct PairColours {
    short foreground = 0;
    short background = 0;
};
PairColours pair_colours(int pair, ColourMode mode);

}  // namespace term
