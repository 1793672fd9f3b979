// PC text attributes in terminal colours. Free of ncurses: colour numbers are
// the terminal's (ANSI) numbers, which are also ncurses' COLOR_* values.
#pragma once

#include <cstdint>

namespace term {

enum class ColourMode : std::uint8_t {
    sixteen,   // 16 colours and at least 129 colour pairs: bright as colours 8..15
    eight,     // 8 colours, 64 pairs: bright foreground as bold
    none,      // no colour: dark on light as reverse video, bright as bold
};

ColourMode colour_mode_for(int colours, int colour_pairs);

// The terminal colour of a PC colour 0..15 (red and blue swapped, so PC blue 1
// is terminal colour 4 and PC brown 6 is terminal colour 3; 8..15 stay bright).
int terminal_colour(int pc_colour);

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
