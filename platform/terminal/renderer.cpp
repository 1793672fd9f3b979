/*
 * Turns a wanted grid of cells into a short byte sequence that changes what the terminal shows
 * into that grid. frame() compares the wanted cells with its record of the screen, draws row by
 * row through draw_row(), and on a known screen also lets try_scroll() offer a shorter scrolling
 * version. A State value (cursor, attributes, character set, pending wrap) goes through every step
 * and must change exactly as the terminal does when it receives the same bytes. Alternatives are
 * therefore tried on copies of State and compared by length. After anything else has written to
 * the terminal, forget() must come before the next frame(), because the record no longer holds.
 */
#include "platform/terminal/renderer.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/cp437.h"

namespace term {
namespace {

// The foreground, bold and blink are ignored. A reversed blank is excluded because it shows its
// foreground colour, which an erase in the background colour would not give.
bool plain_blank(const TermCell& c) { return c.ch == U' ' && !c.acs && !c.look.reverse; }

// The parameters of an SGR sequence of the ECMA-48 form (ESC [ params m).
bool sgr_parameters(const std::string& s, std::string& params) {
    // Three characters are the least possible: "ESC [ m", a reset without parameters. On a false
    // return params is left as it was.
    if (s.size() < 3 || s[0] != '\033' || s[1] != '[' || s.back() != 'm') return false;
    // Only digits and semicolons pass, so private forms with other characters are not merged with
    // their neighbours.
    for (std::size_t i = 2; i + 1 < s.size(); ++i)
        if (!((s[i] >= '0' && s[i] <= '9') || s[i] == ';')) return false;
    // An empty parameter list means 0. It has to be spelt out, since the piece may be joined with
    // others, as in "0;1".
    if (s.size() == 3)
        params = '0';  // a char, not "0": GCC 12 warns falsely of an overlap (-Wrestrict) at -O3
    else
        params.assign(s.begin() + 2, s.end() - 1);
    return true;
}

// Pieces of attribute changes in one sequence where they are all of the
// ECMA-48 form; the others as they are.
std::string joined(const std::vector<std::string>& pieces) {
    std::string out;
    std::vector<std::string> group;
    // Writes the collected parameters as one sequence: "ESC [ m", "ESC [ 1 m" and "ESC [ 34 m"
    // become "ESC [ 0;1;34 m". A lone reset goes out in its shorter form, without the 0.
    auto flush = [&] {
        if (group.size() == 1 && group[0] == "0") {
            out += "\033[m";
        } else if (!group.empty()) {
            out += "\033[";
            for (std::size_t i = 0; i < group.size(); ++i) {
                if (i) out += ';';
                out += group[i];
            }
            out += 'm';
        }
        group.clear();
    };
    for (const std::string& p : pieces) {
        std::string params;
        if (sgr_parameters(p, params)) {
            group.push_back(params);
        } else {
            // What was collected goes out first, because the order matters: a reset sent after
            // this piece could undo it.
            flush();
            out += p;
        }
    }
    flush();
    return out;
}

// How many blanks want each background (the terminal's own colour, -1, and
// the 256 colour numbers); the commonest, the lowest number of those tied.
class BackgroundCount {
public:
    // Index 0 stands for -1 and index 256 for colour 255; a background outside that range is not
    // counted.
    void add(short bg) {
        if (bg >= -1 && bg <= 255) ++count_[static_cast<std::size_t>(bg + 1)];
    }
    // The commonest background and its count (0 when none was counted).
    std::pair<short, int> commonest() const {
        // The strict comparison below keeps the first of equal counts, which is the lowest number.
        std::pair<short, int> most{-1, 0};
        for (std::size_t i = 0; i < count_.size(); ++i)
            if (count_[i] > most.second) most = {static_cast<short>(static_cast<int>(i) - 1), count_[i]};
        return most;
    }

private:
    std::array<int, 257> count_{};
};

bool same_row(const std::vector<TermCell>& a, int ra, const std::vector<TermCell>& b, int rb, int columns) {
    for (int c = 0; c < columns; ++c)
        if (!looks_alike(a[static_cast<std::size_t>(ra * columns + c)], b[static_cast<std::size_t>(rb * columns + c)]))
            return false;
    return true;
}

}  // namespace

// Erased cells are marked by this foreground in what the terminal shows:
// they match any blank of their background, as a written blank matches only
// itself (the terminal keeps a blank's foreground, and a look at its cells
// can tell).
constexpr short kErased = -2;

// An erased cell on background 4 matches a blank of any foreground on background 4. An erased cell
// on background -1 equals no wanted blank, so such a blank gets written.
bool looks_alike(const TermCell& a, const TermCell& b) {
    // (Only in a colour: a blank of the terminal's own colours that was never
    // written is not a cell of the screen for some terminals, tmux's copies.)
    if (plain_blank(a) && plain_blank(b) && (a.look.fg == kErased || b.look.fg == kErased) && a.look.bg >= 0)
        return a.look.bg == b.look.bg;
    return a == b;
}

Renderer::Renderer(Capabilities caps, int rows, int columns)
    : caps_(std::move(caps)), rows_(rows), columns_(columns), term_rows_(rows), term_columns_(columns) {
    // The reset of attributes alone: the character set the renderer keeps
    // track of itself, so a reset that also selects the normal set (xterm's
    // "ESC ( B ESC [ m", the console's "ESC [ m ^O") goes without that part.
    reset_ = caps_.sgr0;
    // With rmacs "ESC ( B", an sgr0 of "ESC ( B ESC [ m" is cut to "ESC [ m", which joined() can
    // merge with colours.
    for (const std::string& charset : {caps_.rmacs, std::string("\033(B")}) {
        if (charset.empty()) continue;
        std::string rest = reset_;
        if (rest.starts_with(charset)) rest.erase(0, charset.size());
        else if (rest.ends_with(charset)) rest.erase(rest.size() - charset.size());
        std::string params;
        // The cut is kept only if what remains is a pure SGR sequence; otherwise the whole sgr0
        // stays, and put() watches for a character set change inside it.
        if (sgr_parameters(rest, params)) reset_ = rest;
    }
    forget();
}

// The page may be smaller than the terminal. Erasing to the line's end, scrolling and wrap
// tracking depend on the two widths being equal. The record of the screen is not dropped here.
void Renderer::set_terminal_size(int term_rows, int term_columns) {
    term_rows_ = term_rows;
    term_columns_ = term_columns;
}

// With known_ false the next frame clears the screen and draws the page from blanks, without
// trying to scroll.
void Renderer::forget() {
    known_ = false;
    state_ = State{};
    // The set-up leaves the normal character set selected.
    state_.acs_known = true;
}

// Returns the shortest sequence found from the cursor of s to the given place, and leaves it to
// the caller to update the state. for_write says that a character follows at once; only then can a
// pending wrap do the moving, so placing the final cursor passes false.
std::string Renderer::move(const State& s, int row, int col, bool for_write) const {
    // With a wrap pending the recorded position is not enough, as the next character would land on
    // the following row.
    if (s.row == row && s.col == col && !s.pending) return {};
    std::string best = caps_.cup(row, col);
    auto consider = [&best](std::string candidate) {
        if (candidate.size() < best.size()) best = std::move(candidate);
    };
    if (row == 0 && col == 0 && !caps_.home.empty()) consider(caps_.home);
    // Without a known row, as after a change of the scrolling region, only absolute positioning
    // can be relied on.
    if (s.row < 0) return best;
    // While a wrap is pending, only sequences that set the column outright are considered, not
    // steps relative to it.
    if (s.pending) {
        // The next character goes to the start of the next row by itself.
        if (for_write && caps_.am && caps_.xenl && row == s.row + 1 && col == 0) return {};
        if (row == s.row && col == 0 && !caps_.cr.empty()) consider(caps_.cr);
        if (row == s.row && caps_.hpa) consider(caps_.hpa(col));
        if (row == s.row + 1 && col == 0 && !caps_.cr.empty() && !caps_.cud1.empty()) consider(caps_.cr + caps_.cud1);
        return best;
    }
    if (s.col < 0) return best;
    // A vertical move keeping the column, then a horizontal one keeping the row
    // (at most three ways down or up, four across: kept without allocating).
    struct Ways {
        // The pointers in way refer to these strings or to strings that live elsewhere, so a Ways
        // object must not be copied.
        std::array<std::string, 4> owned;
        std::array<const std::string*, 4> way{};
        int n = 0;
        void add(const std::string& s) { way[static_cast<std::size_t>(n++)] = &s; }
        void add_owned(std::string s) {
            owned[static_cast<std::size_t>(n)] = std::move(s);
            add(owned[static_cast<std::size_t>(n)]);
        }
    };
    // The empty way stands for "no move needed" on one axis, so that the pairing below also works
    // when only the other axis changes.
    static const std::string kStay;
    Ways vertical, horizontal;
    const int dr = row - s.row;
    if (dr == 0) vertical.add(kStay);
    if (caps_.vpa && dr != 0) vertical.add_owned(caps_.vpa(row));
    if (dr == 1 && !caps_.cud1.empty()) vertical.add(caps_.cud1);
    if (dr == -1 && !caps_.cuu1.empty()) vertical.add(caps_.cuu1);
    if (dr > 0 && caps_.cud) vertical.add_owned(caps_.cud(dr));
    if (dr < 0 && caps_.cuu) vertical.add_owned(caps_.cuu(-dr));
    const int dc = col - s.col;
    if (dc == 0) horizontal.add(kStay);
    if (caps_.hpa && dc != 0) horizontal.add_owned(caps_.hpa(col));
    if (col == 0 && dc != 0 && !caps_.cr.empty()) horizontal.add(caps_.cr);
    if (dc == 1 && !caps_.cuf1.empty()) horizontal.add(caps_.cuf1);
    if (dc == -1 && !caps_.cub1.empty()) horizontal.add(caps_.cub1);
    if (dc > 0 && caps_.cuf) horizontal.add_owned(caps_.cuf(dc));
    if (dc < 0 && caps_.cub) horizontal.add_owned(caps_.cub(-dc));
    // The shortest pair, joined once.
    const std::string* best_v = nullptr;
    // From row 3, column 10 to row 4, column 0, a one-byte cud1 and a one-byte cr make two bytes,
    // against six for a cup of "ESC [ 5;1 H". If an axis has no way at all, no pair is formed and
    // the absolute move stays.
    const std::string* best_h = nullptr;
    for (int i = 0; i < vertical.n; ++i)
        for (int j = 0; j < horizontal.n; ++j) {
            const std::string& v = *vertical.way[static_cast<std::size_t>(i)];
            const std::string& h = *horizontal.way[static_cast<std::size_t>(j)];
            if (v.size() + h.size() < (best_v ? best_v->size() + best_h->size() : best.size())) {
                best_v = &v;
                best_h = &h;
            }
        }
    if (best_v) return *best_v + *best_h;
    return best;
}

// Remembers each computed change, since the same few looks recur and the costs are measured again
// and again. The reference points into known_sgr_, so callers append or copy the bytes before the
// next call, which may add an element. An entry with an unknown starting look depends on the
// wanted look alone.
const std::string& Renderer::sgr(const State& s, const Look& want) const {
    for (const KnownSgr& k : known_sgr_)
        if (k.from_known == s.look_known && k.to == want && (!s.look_known || k.from == s.look)) return k.bytes;
    known_sgr_.push_back({s.look_known, s.look_known ? s.look : Look{}, want, shortest_sgr(s, want)});
    return known_sgr_.back().bytes;
}

// Compares two routes: a reset followed by everything wanted, and the differences from the current
// look. A tie goes to the reset.
std::string Renderer::shortest_sgr(const State& s, const Look& want) const {
    if (s.look_known && s.look == want) return {};
    auto colours = [&](std::vector<std::string>& pieces, bool fg, bool bg) {
        if (fg && want.fg >= 0 && caps_.setaf) pieces.push_back(caps_.setaf(want.fg));
        if (bg && want.bg >= 0 && caps_.setab) pieces.push_back(caps_.setab(want.bg));
    };
    auto flags = [&](std::vector<std::string>& pieces, const Look& from) {
        if (want.bold && !from.bold) pieces.push_back(caps_.bold);
        if (want.blink && !from.blink) pieces.push_back(caps_.blink);
        if (want.reverse && !from.reverse) pieces.push_back(caps_.rev);
    };
    std::vector<std::string> reset{reset_};
    colours(reset, true, true);
    flags(reset, Look{});
    std::string best = joined(reset);
    const Look& cur = s.look;
    // No sequence that turns off a single flag is used here, so dropping bold, blink or reverse
    // leaves the reset as the only route.
    if (!s.look_known || (cur.bold && !want.bold) || (cur.blink && !want.blink) || (cur.reverse && !want.reverse))
        return best;
    std::vector<std::string> step;
    const bool fg_changed = cur.fg != want.fg;
    const bool bg_changed = cur.bg != want.bg;
    // op returns both colours to the terminal's own. Going from 7 on 4 to 7 on -1 therefore sends
    // op and then sets foreground 7 again.
    if ((fg_changed && want.fg < 0) || (bg_changed && want.bg < 0)) {
        if (caps_.op.empty()) return best;
        step.push_back(caps_.op);
        colours(step, true, true);
    } else {
        colours(step, fg_changed, bg_changed);
    }
    flags(step, cur);
    std::string incremental = joined(step);
    return incremental.size() < best.size() ? incremental : best;
}

void Renderer::glyph(State& s, const TermCell& cell, std::string& out) const {
    if (cell.acs) {
        if (!s.acs || !s.acs_known) out += caps_.smacs;
        s.acs = true;
        s.acs_known = true;
        out += static_cast<char>(cell.ch);
        return;
    }
    // Where the line-drawing set keeps these characters, the switch back is put off: a blank
    // between two line pieces costs no rmacs and smacs. A letter such as 'a' lies above '^' and
    // does force the switch.
    const bool same_in_both = caps_.acs_keeps_ascii && cell.ch >= U' ' && cell.ch <= U'^';
    if ((s.acs && !same_in_both) || !s.acs_known) {
        out += caps_.rmacs;
        s.acs = false;
        s.acs_known = true;
    }
    if (caps_.utf8)
        pc::append_utf8(out, cell.ch);
    else
        out += static_cast<char>(cell.ch);
}

// Appends one cell and moves s on as the terminal would. The caller must already have the cursor
// at the cell's place, and must update the record of shown cells itself.
void Renderer::put(State& s, const TermCell& cell, std::string& out) const {
    if (!(s.look_known && s.look == cell.look)) {
        const std::string& attrs = sgr(s, cell.look);
        // An SGR that resets may take the line-drawing set with it.
        if (attrs.find(caps_.rmacs) != std::string::npos && !caps_.rmacs.empty()) s.acs = false;
        out += attrs;
        s.look = cell.look;
        s.look_known = true;
    }
    glyph(s, cell, out);
    ++s.col;
    // In 80 columns, after the cell in column 79: without am the cursor stays at 79; with xenl it
    // stays there with a wrap pending; otherwise it is at column 0 of the next row. On a terminal
    // of another width than the page, the column is simply counted on.
    if (s.col >= columns_ && term_columns_ == columns_) {
        if (!caps_.am) {
            s.col = columns_ - 1;
        } else if (caps_.xenl) {
            s.col = columns_ - 1;
            s.pending = true;
        } else {
            ++s.row;
            s.col = 0;
        }
    }
}

// A rehearsal on a copy of the state that counts the bytes put() would send. It shares the buffer
// scratch_ between calls, so one Renderer must not be used from two threads at once, even through
// const methods.
std::size_t Renderer::write_cost(const State& s, const TermCell* cells, int n) const {
    State t = s;
    scratch_.clear();
    for (int i = 0; i < n; ++i) put(t, cells[i], scratch_);
    return scratch_.size();
}

bool Renderer::erase_allowed(const State& s) const {
    // Without bce erased cells take the terminal's own colours; and a cell
    // erased in those is not written at all for some terminals (see looks_alike).
    return s.look_known && caps_.bce && s.look.bg >= 0;
}

// The background comes from s, so s must already include the attribute change sent before the
// erase.
TermCell Renderer::erased(const State& s) const {
    TermCell c;
    c.look.fg = kErased;
    c.look.bg = s.look.bg;
    return c;
}

// Walks the row from left to right and picks the cheapest way at each changed cell: an erase, a
// repeat or a plain write. The state, the shown cells and the output must change together, because
// each later decision relies on all three.
void Renderer::draw_row(State& s, std::vector<TermCell>& shown, const std::vector<TermCell>& want, int r,
                        std::string& out) const {
    const std::size_t base = static_cast<std::size_t>(r * columns_);
    auto at = [&](int c) -> const TermCell& { return want[base + static_cast<std::size_t>(c)]; };
    auto changed = [&](int c) { return !looks_alike(shown[base + static_cast<std::size_t>(c)], at(c)); };
    // On such a terminal, writing the bottom right cell wraps at once and scrolls the whole screen
    // up.
    const bool last_cell_scrolls = caps_.am && !caps_.xenl && term_rows_ == rows_ && term_columns_ == columns_;
    int c = 0;
    while (c < columns_) {
        if (!changed(c)) {
            ++c;
            continue;
        }
        // That cell is left unwritten, and shown keeps its old content there, so the record stays
        // true.
        if (r == rows_ - 1 && c == columns_ - 1 && last_cell_scrolls) break;
        // Get there: move, or write the unchanged cells between again.
        if (!(s.row == r && s.col == c && !s.pending)) {
            State moved = s;
            const std::string m = move(s, r, c, true);
            moved.row = r;
            moved.col = c;
            moved.pending = false;
            bool through = false;
            // Rewriting is considered only for short gaps on the same row. Both sides of the
            // comparison include the cell at c, since its attribute change depends on how the
            // cursor got there. With no change of attributes, a gap of two cells costs 3 bytes,
            // against 5 for a four-byte move and the cell.
            if (s.row == r && !s.pending && s.col >= 0 && s.col < c && c - s.col <= 16) {
                const std::size_t bridge = write_cost(s, &at(s.col), c - s.col + 1);
                through = bridge <= m.size() + write_cost(moved, &at(c), 1);
            }
            if (through) {
                // The cells rewritten on the way are recorded as written: one of them may have
                // been marked as erased, and it now has a real foreground.
                for (int k = s.col; k < c; ++k) {
                    put(s, at(k), out);
                    shown[base + static_cast<std::size_t>(k)] = at(k);
                }
            } else {
                out += m;
                s = moved;
            }
        }
        // A run of blanks: erase it where the terminal can.
        if (plain_blank(at(c))) {
            // The run takes blanks of one background whatever their foreground, as an erase does
            // not preserve a foreground anyway.
            int k = c;
            while (k < columns_ && plain_blank(at(k)) && at(k).look.bg == at(c).look.bg) ++k;
            // Plain writing could stop at the last changed blank, so the erase is compared with
            // the cost up to there and not to the end of the run.
            int last = c;
            for (int j = c; j < k; ++j)
                if (changed(j)) last = j;
            // el erases to the terminal's own edge, which would go past the page if the terminal
            // were wider.
            const bool to_end = k == columns_ && term_columns_ == columns_ && !caps_.el.empty();
            State e = s;
            // Only the background changes and reverse goes off; keeping the rest of the current
            // look keeps the attribute change short.
            Look elook = s.look_known ? s.look : at(c).look;
            elook.bg = at(c).look.bg;
            elook.reverse = false;
            std::string bytes = sgr(s, elook);
            e.look = elook;
            e.look_known = true;
            if (erase_allowed(e) && (to_end || (caps_.ech && k - c > 1))) {
                const std::string erase = to_end && (!caps_.ech || caps_.el.size() <= caps_.ech(k - c).size())
                                              ? caps_.el
                                              : caps_.ech(k - c);
                bytes += erase;
                // ... and then past the erased cells, where more is to be drawn.
                std::size_t past = 0;
                // ech leaves the cursor at the start of the run, so the move past it is charged
                // too if a later cell has to be drawn. After el nothing is left on this row.
                if (erase != caps_.el)
                    for (int j = k; j < columns_; ++j)
                        if (changed(j)) {
                            past = move(e, r, k, true).size();
                            break;
                        }
                // With the background already set, a three-byte "ESC [ K" replaces 40 blanks; for
                // a run of two changed blanks, writing them is shorter.
                if (bytes.size() + past < write_cost(s, &at(c), last - c + 1)) {
                    out += bytes;
                    s = e;
                    const int end = erase == caps_.el ? columns_ : k;
                    // The cursor has not moved, so s still stands at c while the loop goes on from
                    // k; the next changed cell brings its own move.
                    for (int j = c; j < end; ++j) shown[base + static_cast<std::size_t>(j)] = erased(e);
                    c = k;
                    continue;
                }
            }
        }
        // A run of one character: repeat it.
        if (caps_.rep) {
            // Cells must be fully equal here, attributes included, since the repeat sends the
            // attributes once.
            int k = c + 1;
            int last = c;
            while (k < columns_ && at(k) == at(c)) {
                if (changed(k)) last = k;
                ++k;
            }
            // A repeat must not reach the bottom right cell either, where it would scroll the
            // screen.
            if (r == rows_ - 1 && last == columns_ - 1 && last_cell_scrolls) --last;
            const int n = last - c + 1;
            if (n > 2) {
                State t = s;
                std::string bytes;
                // The first cell is written as usual and rep adds the other n - 1: a run of 20 is
                // one character and a repeat of 19.
                put(t, at(c), bytes);
                bytes += caps_.rep(n - 1);
                if (bytes.size() < write_cost(s, &at(c), n)) {
                    out += bytes;
                    State after = s;
                    std::string ignored;
                    // Replaying the cells with their bytes thrown away brings the state to where
                    // the repeat ends, including a wrap at the right edge.
                    for (int j = c; j < c + n; ++j) {
                        put(after, at(j), ignored);
                        shown[base + static_cast<std::size_t>(j)] = at(j);
                    }
                    s = after;
                    c += n;
                    continue;
                }
            }
        }
        put(s, at(c), out);
        shown[base + static_cast<std::size_t>(c)] = at(c);
        ++c;
    }
}

void Renderer::draw_rows(State& s, std::vector<TermCell>& shown, const std::vector<TermCell>& want,
                         std::string& out) const {
    // Going from top to bottom lets a wrap at the end of one row serve as the move to the start of
    // the next.
    for (int r = 0; r < rows_; ++r) draw_row(s, shown, want, r, out);
}

// Looks for blocks of rows that the terminal already shows up to three rows lower or higher. best,
// best_shown and best_state come in holding the plain drawing and are replaced only by something
// shorter.
void Renderer::try_scroll(const std::vector<TermCell>& want, std::string& best, std::vector<TermCell>& best_shown,
                          State& best_state, const State& start) const {
    // The scrolling region spans the terminal's full width, so a narrower page would drag along
    // what stands beside it.
    if (!caps_.csr || term_columns_ != columns_) return;
    // A positive n moves the content up, a negative one down.
    for (int n : {1, -1, 2, -2, 3, -3}) {
        std::vector<int> same;
        for (int r = 0; r < rows_; ++r)
            if (r + n >= 0 && r + n < rows_ && !same_row(shown_, r, want, r, columns_) &&
                same_row(want, r, shown_, r + n, columns_))
                same.push_back(r);
        // Fewer than three matching rows are not tried.
        if (same.size() < 3) continue;
        // If rows 5 to 20 want what rows 6 to 21 show, n is 1 and the region is 5 to 21, with row
        // 21 coming in blank. Rows inside the region that did not match are scrolled too, and
        // redrawn afterwards.
        const int top = n > 0 ? same.front() : same.front() + n;
        const int bottom = n > 0 ? same.back() + n : same.back();
        // The rows scrolled in are erased in the current background; one SGR
        // first may give them the background most of their blanks want.
        const int in_first = n > 0 ? bottom - n + 1 : top;
        const int in_last = n > 0 ? bottom : top - n - 1;
        // The empty entry means scrolling in whatever background is current; it is tried in every
        // case.
        std::vector<std::optional<short>> fills{std::nullopt};
        if (caps_.bce && !caps_.scrolled_rows_blank) {
            BackgroundCount count;
            for (int r = in_first; r <= in_last; ++r)
                for (int c = 0; c < columns_; ++c) {
                    const TermCell& cell = want[static_cast<std::size_t>(r * columns_ + c)];
                    // Blanks in the terminal's own background are not counted, since looks_alike()
                    // has them written even over an erased cell.
                    if (plain_blank(cell) && cell.look.bg >= 0) count.add(cell.look.bg);
                }
            const auto [most, most_n] = count.commonest();
            if (most_n > 0 && !(start.look_known && start.look.bg == most)) fills.emplace_back(most);
        }
        for (const std::optional<short>& fill_bg : fills)
            scroll_with(want, n, top, bottom, fill_bg, best, best_shown, best_state, start);
    }
}

void Renderer::scroll_with(const std::vector<TermCell>& want, int n, int top, int bottom,
                           std::optional<short> fill_bg, std::string& best, std::vector<TermCell>& best_shown,
                           State& best_state, const State& start) const {
    {
        State s = start;
        std::string bytes;
        if (fill_bg) {
            // Changing the background alone needs a known starting look, and reverse would confuse
            // which colour fills the rows.
            if (!s.look_known || s.look.reverse) return;
            Look look = s.look;
            look.bg = *fill_bg;
            const std::string attrs = sgr(s, look);
            if (!caps_.rmacs.empty() && attrs.find(caps_.rmacs) != std::string::npos) s.acs = false;
            bytes += attrs;
            s.look = look;
        }
        bytes += caps_.csr(top, bottom);
        if (n > 0) {
            if (caps_.indn) {
                bytes += caps_.indn(n);
            } else if (!caps_.ind.empty()) {
                // A line feed scrolls only at the bottom margin and a reverse one only at the top
                // margin, so the cursor is put there first. indn and rin need no such move.
                bytes += caps_.cup(bottom, 0);
                for (int i = 0; i < n; ++i) bytes += caps_.ind;
            } else {
                return;
            }
        } else {
            if (caps_.rin) {
                bytes += caps_.rin(-n);
            } else if (!caps_.ri.empty()) {
                bytes += caps_.cup(top, 0);
                for (int i = 0; i < -n; ++i) bytes += caps_.ri;
            } else {
                return;
            }
        }
        // The region must cover the whole terminal again before any drawing, or later line feeds
        // would scroll within it.
        bytes += caps_.csr(0, term_rows_ - 1);
        // Setting the region moves the cursor, so its place counts as unknown and the next move is
        // an absolute one.
        s.row = s.col = -1;
        s.pending = false;
        std::vector<TermCell> shown = shown_;
        TermCell fill = erased(s);
        // With background -1 the marked cells match no wanted cell, so the rows scrolled in are
        // drawn in full.
        if (!erase_allowed(s) || caps_.scrolled_rows_blank) fill.look.bg = -1;
        for (int r = top; r <= bottom; ++r) {
            // Row r now shows what stood n rows further on. Reading from shown_ and not from the
            // copy keeps rows already overwritten out of it.
            const int from = r + n;
            for (int c = 0; c < columns_; ++c)
                shown[static_cast<std::size_t>(r * columns_ + c)] =
                    from >= top && from <= bottom ? shown_[static_cast<std::size_t>(from * columns_ + c)] : fill;
        }
        draw_rows(s, shown, want, bytes);
        // Bytes, shown cells and state are taken over together, because they describe the same
        // outcome.
        if (bytes.size() < best.size()) {
            best = std::move(bytes);
            best_shown = std::move(shown);
            best_state = s;
        }
    }
}

// Appends to out what brings the terminal to want, which must hold rows_ times columns_ cells in
// row order. The caller must send these bytes, since the record is updated as if they had arrived.
// Without a cursor position, the cursor stays where drawing ended.
void Renderer::frame(const std::vector<TermCell>& want, std::optional<std::pair<int, int>> cursor, std::string& out) {
    State s = state_;
    std::string body;
    // Drawn into the second screen (kept with its memory from frame to
    // frame), which then becomes the one the terminal shows.
    std::vector<TermCell>& shown = next_;
    if (!known_) {
        // Cleared in the commonest background where the terminal erases in
        // it and the page covers the whole screen; in its own colours otherwise.
        Look clear_look;
        if (caps_.bce && term_rows_ == rows_ && term_columns_ == columns_) {
            BackgroundCount count;
            for (const TermCell& c : want)
                if (plain_blank(c)) count.add(c.look.bg);
            if (const auto [bg, n] = count.commonest(); n > 0) clear_look.bg = bg;
            for (const TermCell& c : want)
                if (plain_blank(c) && c.look.bg == clear_look.bg) {
                    // The whole look of the first such blank is taken, not just its background, so
                    // that drawing can start with attributes the page uses.
                    clear_look = c.look;
                    break;
                }
        }
        body += sgr(s, clear_look);
        s.look = clear_look;
        s.look_known = true;
        body += caps_.clear;
        s.row = s.col = 0;
        s.pending = false;
        TermCell blank;
        blank.look.fg = kErased;
        if (caps_.bce) blank.look.bg = clear_look.bg;
        shown.assign(static_cast<std::size_t>(rows_ * columns_), blank);
    } else {
        shown = shown_;
    }
    // Drawing works on a copy, because try_scroll() needs the state from before it as its own
    // starting point.
    State drawn = s;
    draw_rows(drawn, shown, want, body);
    if (known_) try_scroll(want, body, shown, drawn, s);
    s = drawn;
    if (cursor) {
        body += move(s, cursor->first, cursor->second, false);
        s.row = cursor->first;
        s.col = cursor->second;
        s.pending = false;
    }
    out += body;
    state_ = s;
    // Until here shown_ held the old screen, which try_scroll() compares with; the swap also keeps
    // both buffers' memory for the next frame.
    shown_.swap(shown);
    known_ = true;
}

// Brings the terminal back to its own look and the normal character set, sending only what is
// needed. It uses the full sgr0 and not the shortened reset_. The cursor and the shown cells are
// untouched, so the next frame can still build on them.
void Renderer::reset_attributes(std::string& out) {
    if (!(state_.look_known && state_.look == Look{})) out += caps_.sgr0;
    if (state_.acs || !state_.acs_known) out += caps_.rmacs;
    state_.look = Look{};
    state_.look_known = true;
    state_.acs = false;
    state_.acs_known = true;
}

}  // namespace term
