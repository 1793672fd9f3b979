/*
 * Maps PC cells to terminal cells and sends pages through the renderer. The constructor fills two
 * 256-entry tables with the mapping functions, so that showing a page takes two lookups a cell.
 * Cursor bytes and the renderer's output are collected in one string, hiding first and showing
 * last. `cursor_` remembers the shape last asked for; unset, it means that the terminal's cursor
 * is unknown. The notice is drawn around the renderer, so the next page starts from a forgotten
 * screen.
 */
#include "platform/terminal/page_view.h"

#include <cerrno>
#include <cwchar>

#include "platform/cp437.h"
#include "platform/terminal/terminal_signals.h"

namespace term {

std::string size_notice(const char* program, int columns, int rows) {
    return std::string(program) + " needs a terminal of at least 80 x 25; this one is " + std::to_string(columns) +
           " x " + std::to_string(rows) + ". Please make it larger.";
}

std::string unknown_size_notice(const char* program) {
    return std::string(program) +
           " needs a terminal of at least 80 x 25; this one reports its size as 0 x 0. Please set LINES and COLUMNS"
           " to its size.";
}

Look attribute_look(std::uint8_t attr, ColourMode mode) {
    const CellLook look = cell_look(attr, mode);
    Look out;
    out.bold = look.bold;
    out.blink = look.blink;
    out.reverse = look.reverse;
    // With no colours the pair is not looked up: `fg` and `bg` keep their defaults, and bold,
    // blink and reverse alone carry the attribute.
    if (mode != ColourMode::none) {
        const PairColours c = pair_colours(look.pair, mode);
        out.fg = c.foreground;
        out.bg = c.background;
    }
    return out;
}

// Tries the Unicode character first, then the terminal's line-drawing character, then ASCII. A
// glyph that is not one column wide is passed over, since it would shift the rest of its row.
TermCell character_glyph(std::uint8_t ch, bool utf8, bool fits, const std::array<char, 128>& acs) {
    TermCell out;
    if (utf8 && fits) {
        out.ch = pc::cp437_to_unicode(ch);
        return out;
    }
    const pc::Substitute s = pc::cp437_substitute(ch);
    // `s.acs` is a VT100 letter used as an index, so it must stay below 128: 'q' reads acs[113]. A
    // 0 there falls through to ASCII.
    const char drawn = s.acs > 0 ? acs[static_cast<std::size_t>(s.acs)] : 0;
    if (drawn != 0) {
        out.ch = static_cast<unsigned char>(drawn);
        out.acs = true;
    } else {
        out.ch = static_cast<unsigned char>(s.ascii);
    }
    return out;
}

TermCell terminal_cell(const pc::Cell& cell, ColourMode mode, bool utf8, bool fits, const std::array<char, 128>& acs) {
    TermCell out = character_glyph(cell.ch, utf8, fits, acs);
    out.look = attribute_look(cell.attr, mode);
    return out;
}

PageView::PageView(TtySession& tty)
    : tty_(tty), renderer_(tty.capabilities(), pc::kRows, pc::kColumns),
      cells_(static_cast<std::size_t>(pc::kRows * pc::kColumns)) {
    // A cell's glyph depends only on its character and its look only on its
    // attribute: both worked out once for each of the 256 values.
    const TerminalFacts& f = tty_.facts();
    for (int value = 0; value < 256; ++value) {
        const auto code = static_cast<std::uint8_t>(value);
        // wcwidth answers for the process's locale, so setlocale has to come before this
        // constructor. A width of -1, 0 or 2 counts as not fitting.
        const bool fits = wcwidth(static_cast<wchar_t>(pc::cp437_to_unicode(code))) == 1;
        glyphs_[code] = character_glyph(code, f.utf8, fits, f.acs);
        looks_[code] = attribute_look(code, f.colours);
    }
}

bool PageView::fits() const { return tty_.rows() >= pc::kRows && tty_.columns() >= pc::kColumns; }

void PageView::invalidate() {
    renderer_.forget();
    cursor_.reset();
}

TermCell PageView::cell_of(const pc::Cell& cell) const {
    TermCell out = glyphs_[cell.ch];
    out.look = looks_[cell.attr];
    return out;
}

void PageView::draw_notice() {
    const Capabilities& caps = tty_.capabilities();
    std::string out;
    renderer_.reset_attributes(out);
    out += caps.clear;
    const std::string text = tty_.size_unknown() ? unknown_size_notice(program_invocation_short_name)
                                                 : size_notice(program_invocation_short_name, tty_.columns(),
                                                               tty_.rows());
    // Word-wrapped, so that a narrow terminal still shows all of it.
    const auto width = static_cast<std::size_t>(std::max(1, tty_.columns()));
    int row = 0;
    std::size_t at = 0;
    while (at < text.size() && row < tty_.rows()) {
        // A full row, cut back to the last blank if more text follows. The search includes the
        // position just past the row, so a word that ends exactly there stays whole. With width
        // 10, "needs a terminal" breaks at the blank at 7; a word longer than the row is split.
        std::size_t take = std::min(text.size() - at, width);
        if (at + take < text.size()) {
            const std::size_t blank = text.rfind(' ', at + take);
            if (blank != std::string::npos && blank > at) take = blank - at;
        }
        out += caps.cup(row++, 0);
        out.append(text, at, take);
        at += take;
        while (at < text.size() && text[at] == ' ') ++at;
    }
    if (cursor_ != pc::CursorShape::hidden) out += cursor_bytes(pc::CursorShape::hidden, true);
    cursor_ = pc::CursorShape::hidden;
    renderer_.forget();
    tty_.send(out);
}

// The cursor's visibility and shape, from `cursor_` to `shape`: hiding goes
// before the drawing, showing after it.
std::string PageView::cursor_bytes(pc::CursorShape shape, bool before_drawing) const {
    if (shape == cursor_) return {};
    const bool hide = shape == pc::CursorShape::hidden;
    // At least one of the two calls around a drawing returns nothing, so a change goes out once
    // and on its proper side.
    if (hide != before_drawing) return {};
    if (hide) return TtySession::capability("civis");
    const bool shapes = tty_.facts().cursor_shapes;
    const bool block = shape == pc::CursorShape::block;
    const bool was_block = cursor_ == pc::CursorShape::block;
    // An unset `cursor_` counts as hidden, so cnorm is sent even where the cursor may be showing
    // already.
    const bool was_hidden = !cursor_ || *cursor_ == pc::CursorShape::hidden;
    std::string out;
    if (block && !shapes) {
        // Some entries' cvvis only changes how a shown cursor looks (tmux's
        // and screen's "ESC [ 34 l"), so a hidden one is shown first.
        if (was_hidden) out += TtySession::capability("cnorm");
        return out + TtySession::capability("cvvis");
    }
    // cnorm also undoes cvvis, so without shape sequences it is what ends a block.
    if (was_hidden || (was_block && !shapes)) out += TtySession::capability("cnorm");
    // The shape goes out after the cursor is shown.
    if (shapes && block && (!cursor_ || !was_block)) out += "\033[2 q";
    if (shapes && !block && was_block) out += "\033[0 q";
    return out;
}

void PageView::show(const pc::Screen& screen) {
    signals::Hold hold;
    if (!fits()) {
        if (!notice_) draw_notice();
        notice_ = true;
        return;
    }
    if (notice_) invalidate();
    notice_ = false;
    // Screen positions count from 1, `cells_` from 0, row by row: with 80 columns, row 2, column 1
    // is cell 80.
    for (int r = 1; r <= pc::kRows; ++r)
        for (int c = 1; c <= pc::kColumns; ++c)
            cells_[static_cast<std::size_t>((r - 1) * pc::kColumns + c - 1)] = cell_of(screen.at(r, c));
    std::string out = cursor_bytes(screen.cursor_shape, true);
    renderer_.set_terminal_size(tty_.rows(), tty_.columns());
    // A hidden cursor stays wherever the drawing left it: moving it costs
    // bytes on every key and shows nothing.
    std::optional<std::pair<int, int>> at;
    if (screen.cursor_shape != pc::CursorShape::hidden) at = std::make_pair(screen.cursor_row - 1, screen.cursor_col - 1);
    renderer_.frame(cells_, at, out);
    out += cursor_bytes(screen.cursor_shape, false);
    // Set only now, because both cursor_bytes calls above compare with the old shape.
    cursor_ = screen.cursor_shape;
    if (!out.empty()) tty_.send(out);
}

}  // namespace term
