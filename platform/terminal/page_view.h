// The PC page in the terminal: every cell through the code page table and the
// colour mapping, at the top left, with the page's cursor. Each showing sends
// only the difference from what the terminal shows, in one write (renderer.h).
// A terminal smaller than the page shows a notice instead.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/terminal/renderer.h"
#include "platform/terminal/tty_session.h"

namespace term {

class PageView {
public:
    explicit PageView(TtySession& tty);

    // Shows the page and its cursor, or the notice while the terminal is too
    // small for it.
    void show(const pc::Screen& screen);
    // The next show draws everything again (after a resize or a stop).
    void invalidate();
    bool fits() const;

private:
    TermCell cell_of(const pc::Cell& cell) const;
    void draw_notice();
    std::string cursor_bytes(pc::CursorShape shape, bool before_drawing) const;

    TtySession& tty_;
    Renderer renderer_;
    std::array<TermCell, 256> glyphs_{};   // each character's glyph (its look aside)
    std::array<Look, 256> looks_{};        // each attribute's look
    std::vector<TermCell> cells_;
    bool notice_ = false;
    std::optional<pc::CursorShape> cursor_;
};

// The notice shown while the terminal is smaller than the page, wrapped to
// the terminal's width.
std::string size_notice(const char* program, int columns, int rows);
// The notice when the terminal reports no size and LINES and COLUMNS are not set.
std::string unknown_size_notice(const char* program);

// A PC cell as the terminal shows it in a colour mode: its colours and
// attributes, and its glyph in UTF-8 (`utf8`, where the glyph takes one
// column: `fits`) or as its substitute, from the line-drawing set (`acs`,
// the terminal's character for each VT100 letter, 0 for none) or in ASCII.
TermCell terminal_cell(const pc::Cell& cell, ColourMode mode, bool utf8, bool fits, const std::array<char, 128>& acs);
// Its two halves: the look of an attribute, the glyph of a character (with
// the default look).
Look attribute_look(std::uint8_t attr, ColourMode mode);
TermCell character_glyph(std::uint8_t ch, bool utf8, bool fits, const std::array<char, 128>& acs);

}  // namespace term
