// The PC page in the terminal: every cell through the code page table and the
// colour mapping, at the top left, with the page's cursor. Only what changed
// since the last showing is drawn, and ncurses' refresh sends only the
// difference. A terminal smaller than the page shows a notice instead.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/host.h"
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
    void draw_cell(int row, int col, const pc::Cell& cell);
    void draw_notice();
    void place_cursor(const pc::Screen& screen);

    TtySession& tty_;
    std::array<bool, 256> glyph_fits_{};   // the glyph takes one column here
    pc::Screen shown_;
    bool valid_ = false;
    bool notice_ = false;
    std::optional<pc::CursorShape> cursor_;
};

// The notice shown while the terminal is smaller than the page, wrapped to
// the terminal's width.
std::string size_notice(const char* program, int columns, int rows);
// The notice when the terminal reports no size and LINES and COLUMNS are not set.
std::string unknown_size_notice(const char* program);

}  // namespace term
