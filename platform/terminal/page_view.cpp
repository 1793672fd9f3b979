#include "platform/terminal/page_view.h"

#include <cerrno>
#include <cwchar>

#include "platform/cp437.h"
#include "platform/terminal/terminal_signals.h"

namespace term {
namespace {

attr_t attributes_of(const CellLook& look) {
    attr_t a = A_NORMAL;
    if (look.bold) a |= A_BOLD;
    if (look.blink) a |= A_BLINK;
    if (look.reverse) a |= A_REVERSE;
    return a;
}

}  // namespace

std::string size_notice(const char* program, int columns, int rows) {
    return std::string(program) + " needs a terminal of at least 80 x 25; this one is " + std::to_string(columns) +
           " x " + std::to_string(rows) + ". Please make it larger.";
}

std::string unknown_size_notice(const char* program) {
    return std::string(program) +
           " needs a terminal of at least 80 x 25; this one reports its size as 0 x 0. Please set LINES and COLUMNS"
           " to its size.";
}

PageView::PageView(TtySession& tty) : tty_(tty) {
    for (int code = 0; code < 256; ++code)
        glyph_fits_[static_cast<std::size_t>(code)] =
            wcwidth(static_cast<wchar_t>(pc::cp437_to_unicode(static_cast<std::uint8_t>(code)))) == 1;
}

bool PageView::fits() const { return LINES >= pc::kRows && COLS >= pc::kColumns; }

void PageView::invalidate() {
    valid_ = false;
    cursor_.reset();
}

void PageView::draw_cell(int row, int col, const pc::Cell& cell) {
    const CellLook look = cell_look(cell.attr, tty_.facts().colours);
    const attr_t attrs = attributes_of(look);
    WINDOW* win = tty_.window();
    // The bottom right cell is drawn although ncurses reports an error for it
    // (the cursor cannot move past it), so results are not looked at.
    if (tty_.facts().utf8 && glyph_fits_[cell.ch]) {
        const wchar_t text[2] = {static_cast<wchar_t>(pc::cp437_to_unicode(cell.ch)), 0};
        cchar_t cc;
        setcchar(&cc, text, attrs, look.pair, nullptr);
        mvwadd_wch(win, row - 1, col - 1, &cc);
        return;
    }
    const pc::Substitute s = pc::cp437_substitute(cell.ch);
    const chtype ch = s.acs ? NCURSES_ACS(s.acs) : static_cast<chtype>(static_cast<unsigned char>(s.ascii));
    mvwaddch(win, row - 1, col - 1, ch | attrs | static_cast<chtype>(COLOR_PAIR(look.pair)));
}

void PageView::draw_notice() {
    WINDOW* win = tty_.window();
    werase(win);
    wattrset(win, A_NORMAL);
    const std::string text = tty_.size_unknown() ? unknown_size_notice(program_invocation_short_name)
                                                 : size_notice(program_invocation_short_name, COLS, LINES);
    // Word-wrapped, so that a narrow terminal still shows all of it.
    int row = 0;
    std::size_t at = 0;
    while (at < text.size() && row < LINES) {
        std::size_t take = std::min(text.size() - at, static_cast<std::size_t>(COLS));
        if (at + take < text.size()) {
            const std::size_t blank = text.rfind(' ', at + take);
            if (blank != std::string::npos && blank > at) take = blank - at;
        }
        mvwaddnstr(win, row++, 0, text.c_str() + at, static_cast<int>(take));
        at += take;
        while (at < text.size() && text[at] == ' ') ++at;
    }
    curs_set(0);
    cursor_ = pc::CursorShape::hidden;
}

void PageView::place_cursor(const pc::Screen& screen) {
    if (screen.cursor_shape != cursor_) {
        curs_set(screen.cursor_shape == pc::CursorShape::hidden ? 0 : 1);
        if (screen.cursor_shape == pc::CursorShape::block && !tty_.facts().cursor_shapes) curs_set(2);
    }
    // A hidden cursor stays wherever the update left it: moving it costs bytes
    // on every key and shows nothing.
    leaveok(tty_.window(), screen.cursor_shape == pc::CursorShape::hidden);
    wmove(tty_.window(), screen.cursor_row - 1, screen.cursor_col - 1);
}

void PageView::show(const pc::Screen& screen) {
    signals::Hold hold;
    WINDOW* win = tty_.window();
    if (!fits()) {
        if (!notice_) {
            draw_notice();
            wrefresh(win);
        }
        notice_ = true;
        valid_ = false;
        return;
    }
    const bool all = !valid_ || notice_;
    if (all) {
        werase(win);
        clearok(curscr, TRUE);
    }
    for (int r = 1; r <= pc::kRows; ++r)
        for (int c = 1; c <= pc::kColumns; ++c)
            if (all || !(screen.at(r, c) == shown_.at(r, c))) draw_cell(r, c, screen.at(r, c));
    shown_ = screen;
    valid_ = true;
    notice_ = false;
    const std::optional<pc::CursorShape> before = cursor_;
    place_cursor(screen);
    wrefresh(win);
    cursor_ = screen.cursor_shape;
    // The shape goes out after ncurses' own cursor bytes.
    const bool block = screen.cursor_shape == pc::CursorShape::block;
    if (block && before != pc::CursorShape::block) tty_.send_cursor_shape(2);
    if (!block && before == pc::CursorShape::block) tty_.send_cursor_shape(0);
}

}  // namespace term
