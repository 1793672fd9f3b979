// The bytes that take the terminal from what it shows to the page as it
// should look: a diff of the two, turned into the shortest sequences that
// the terminal's capabilities offer (every kind of cursor move, one SGR per
// change of attributes with only what changed, erasing blank runs where the
// terminal erases in the current background, repeating a character, and
// scrolling a region when that is cheaper than drawing the rows again).
// The capabilities come in as a table, filled from terminfo by the terminal
// session (terminal_kind.h takes out what the terminal is not known to do)
// and by hand in the tests.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace term {

// The terminal's own capability strings; an empty string or function is one
// the terminal does not have. Rows and columns are 0-based.
struct Capabilities {
    std::function<std::string(int row, int col)> cup;   // required
    std::function<std::string(int)> hpa, vpa, cuf, cub, cud, cuu, ech, setaf, setab;
    std::function<std::string(int top, int bottom)> csr;
    std::function<std::string(int)> indn, rin;
    // `rep` with the character 'x': the repeat sequence is what follows the 'x'.
    std::function<std::string(int count)> rep;
    std::string home, cr, cuf1, cub1, cud1, cuu1, ind, ri;
    std::string el, clear;
    std::string sgr0, bold, blink, rev, op;
    std::string smacs, rmacs;
    bool bce = false;    // erasing paints the current background
    // ... but not the rows a region scroll brings in: they show the
    // terminal's own colours and are drawn in full.
    bool scrolled_rows_blank = false;
    bool am = false;     // writing the last column wraps
    bool xenl = false;   // ... but only with the next character
    bool utf8 = false;   // characters go out in UTF-8, otherwise as one byte
    // In the line-drawing set the printable ASCII up to '^' is unchanged
    // (the VT100's graphics set), so it needs no switching back.
    bool acs_keeps_ascii = false;
};

// How a cell looks: colours are terminal colour numbers, -1 the terminal's
// own (default) colour.
struct Look {
    short fg = -1;
    short bg = -1;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    friend bool operator==(const Look&, const Look&) = default;
};

struct TermCell {
    char32_t ch = U' ';   // a Unicode character (UTF-8), a byte, or with `acs` the
                          // terminal's character of the line-drawing set
    bool acs = false;
    Look look;
    friend bool operator==(const TermCell&, const TermCell&) = default;
};

// Two cells that look alike: a blank shows only its background.
bool looks_alike(const TermCell& a, const TermCell& b);

class Renderer {
public:
    // `rows` x `columns` cells of the page at the top left of a terminal of
    // `term_rows` x `term_columns`.
    Renderer(Capabilities caps, int rows, int columns);
    void set_terminal_size(int term_rows, int term_columns);

    // The terminal's screen is unknown: the next frame clears it first.
    void forget();

    // Appends to `out` the bytes that make the terminal show `want` (rows x
    // columns, row by row), and leave the cursor at `cursor` when given.
    void frame(const std::vector<TermCell>& want, std::optional<std::pair<int, int>> cursor, std::string& out);

    // Attributes and character set back to the terminal's normal ones (before
    // the screen is left to the notice or the shell).
    void reset_attributes(std::string& out);

    const Capabilities& caps() const { return caps_; }

private:
    struct State {
        int row = -1;   // -1: unknown
        int col = -1;
        bool pending = false;   // after the last column: the next character wraps
        bool look_known = false;
        Look look;
        bool acs = false;
        bool acs_known = false;
    };

    std::string move(const State& s, int row, int col, bool for_write) const;
    // The attribute change from the state's look to `want`; each one worked
    // out once (a frame asks for the same few changes again and again).
    const std::string& sgr(const State& s, const Look& want) const;
    std::string shortest_sgr(const State& s, const Look& want) const;
    void glyph(State& s, const TermCell& cell, std::string& out) const;
    void put(State& s, const TermCell& cell, std::string& out) const;
    // Cost of writing want[from, to) of a row from state s, without changing it.
    std::size_t write_cost(const State& s, const TermCell* cells, int n) const;
    void draw_rows(State& s, std::vector<TermCell>& shown, const std::vector<TermCell>& want, std::string& out) const;
    void draw_row(State& s, std::vector<TermCell>& shown, const std::vector<TermCell>& want, int r,
                  std::string& out) const;
    bool erase_allowed(const State& s) const;
    TermCell erased(const State& s) const;
    // A region scroll of the rows, when it pays: the bytes and the screen after it.
    void try_scroll(const std::vector<TermCell>& want, std::string& best, std::vector<TermCell>& best_shown,
                    State& best_state, const State& start) const;
    // One of them: `n` rows up (down when negative) in top..bottom, the
    // background set to `fill_bg` first when given.
    void scroll_with(const std::vector<TermCell>& want, int n, int top, int bottom, std::optional<short> fill_bg,
                     std::string& best, std::vector<TermCell>& best_shown, State& best_state,
                     const State& start) const;

    Capabilities caps_;
    std::string reset_;   // sgr0 without a change of character set
    int rows_;
    int columns_;
    int term_rows_;
    int term_columns_;
    std::vector<TermCell> shown_;   // what the terminal shows (once known_)
    std::vector<TermCell> next_;    // the frame being drawn
    bool known_ = false;
    State state_;

    struct KnownSgr {
        bool from_known;
        Look from;
        Look to;
        std::string bytes;
    };
    mutable std::deque<KnownSgr> known_sgr_;   // stays put as it grows
    mutable std::string scratch_;              // write_cost's bytes, kept for its capacity
};

}  // namespace term
