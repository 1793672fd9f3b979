// The renderer's bytes for small page changes, against an xterm-like table of
// capabilities (and the same table without bce, REP or scrolling).
#include "platform/terminal/renderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace term {
namespace {

std::string csi(int n, char final) { return "\033[" + std::to_string(n) + final; }

Capabilities xterm_like() {
    Capabilities c;
    c.cup = [](int r, int col) { return "\033[" + std::to_string(r + 1) + ";" + std::to_string(col + 1) + "H"; };
    c.hpa = [](int col) { return csi(col + 1, 'G'); };
    c.vpa = [](int r) { return csi(r + 1, 'd'); };
    c.cuf = [](int n) { return csi(n, 'C'); };
    c.cub = [](int n) { return csi(n, 'D'); };
    c.cud = [](int n) { return csi(n, 'B'); };
    c.cuu = [](int n) { return csi(n, 'A'); };
    c.ech = [](int n) { return csi(n, 'X'); };
    c.setaf = [](int n) { return n < 8 ? csi(30 + n, 'm') : n < 16 ? csi(82 + n, 'm') : "\033[38;5;" + std::to_string(n) + "m"; };
    c.setab = [](int n) { return n < 8 ? csi(40 + n, 'm') : "\033[48;5;" + std::to_string(n) + "m"; };
    c.csr = [](int t, int b) { return "\033[" + std::to_string(t + 1) + ";" + std::to_string(b + 1) + "r"; };
    c.indn = [](int n) { return csi(n, 'S'); };
    c.rin = [](int n) { return csi(n, 'T'); };
    c.rep = [](int n) { return csi(n, 'b'); };
    c.home = "\033[H";
    c.cr = "\r";
    c.cuf1 = "\033[C";
    c.cub1 = std::string(1, '\b');   // (not = "\b": GCC 12 warns falsely at -O3)
    c.cud1 = "\n";
    c.cuu1 = "\033[A";
    c.ind = "\n";
    c.ri = "\033M";
    c.el = "\033[K";
    c.clear = "\033[H\033[2J";
    c.sgr0 = "\033(B\033[m";
    c.bold = "\033[1m";
    c.blink = "\033[5m";
    c.rev = "\033[7m";
    c.op = "\033[39;49m";
    c.smacs = "\033(0";
    c.rmacs = "\033(B";
    c.bce = c.am = c.xenl = c.utf8 = true;
    c.acs_keeps_ascii = true;
    return c;
}

Capabilities plain_vt100() {
    Capabilities c = xterm_like();
    c.bce = false;
    c.rep = nullptr;
    c.csr = nullptr;
    c.ech = nullptr;
    return c;
}

constexpr int kRows = 6;
constexpr int kColumns = 10;

struct Page {
    std::vector<TermCell> cells = std::vector<TermCell>(kRows * kColumns, TermCell{U' ', false, Look{7, 0}});
    void text(int row, int col, const std::u32string& s, Look look) {
        for (std::size_t i = 0; i < s.size(); ++i)
            cells[static_cast<std::size_t>(row * kColumns + col) + i] = TermCell{s[i], false, look};
    }
};

const Look kWindow{11, 4};
const Look kBar{4, 3};

// The bytes of the second frame, after the first has drawn `before`.
std::string change(const Capabilities& caps, const Page& before, const Page& after,
                   std::optional<std::pair<int, int>> cursor = std::nullopt) {
    Renderer r(caps, kRows, kColumns);
    std::string first;
    r.frame(before.cells, std::nullopt, first);
    std::string out;
    r.frame(after.cells, cursor, out);
    return out;
}

TEST(Renderer, FirstFrameClearsInTheCommonestBackgroundAndRepeats) {
    Page p;
    p.text(1, 2, U"\u2550\u2550\u2550\u2550\u2550", kWindow);
    Renderer r(xterm_like(), kRows, kColumns);
    std::string out;
    r.frame(p.cells, std::nullopt, out);
    EXPECT_EQ(out, "\033[0;37;40m\033[H\033[2J\n\033[3G\033[93;44m\u2550\033[4b");
    std::string again;
    r.frame(p.cells, std::nullopt, again);
    EXPECT_EQ(again, "") << "nothing changed, nothing sent";
}

TEST(Renderer, CellChanges) {
    struct Case {
        const char* what;
        std::u32string before_text, after_text;
        Look before_look, after_look;
        const char* bytes;
    };
    const Case cases[] = {
        // Only the background changes: one SGR, its colour alone.
        {"the bar moves onto an entry", U"Bat ", U"Bat ", kWindow, Look{11, 3}, "\033[3G\033[43mBat "},
        // Both colours in one sequence.
        {"bar colours", U"Bat", U"Bat", kWindow, kBar, "\033[3G\033[34;43mBat"},
        // Cells between two changes are written over when that is shorter than a move
        // (the first frame left the cursor after "Bat").
        {"a gap written over", U"Bat", U"Cal", kWindow, kWindow, "\033[3GCal"},
        // A run of blanks in another background is erased: only the background counts.
        {"blanks erased", U"Bat  ", U"     ", kWindow, kBar, "\033[3G\033[43m\033[5X"},
    };
    for (const Case& c : cases) {
        Page before, after;
        before.text(1, 2, c.before_text, c.before_look);
        after.text(1, 2, c.after_text, c.after_look);
        EXPECT_EQ(change(xterm_like(), before, after), c.bytes) << c.what;
    }
}

TEST(Renderer, CursorMovesTakeTheShortestForm) {
    struct Case {
        int row, col;
        const char* bytes;
    };
    // From the end of "x" at row 2, column 3 (0-based: the cursor at 2, 4).
    const Case cases[] = {
        {2, 4, ""}, {2, 0, "\r"}, {3, 4, "\n"}, {2, 5, "\033[C"}, {2, 3, "\b"},
        {2, 9, "\033[5C"}, {0, 0, "\033[H"}, {5, 4, "\033[6d"}, {4, 7, "\033[5;8H"}, {3, 0, "\n\r"},
    };
    for (const Case& c : cases) {
        Page before, after;
        after.text(2, 3, U"x", Look{7, 0});
        const std::string out = change(xterm_like(), before, after, std::make_pair(c.row, c.col));
        EXPECT_EQ(out, std::string("\033[3;4Hx") + c.bytes) << c.row << "," << c.col;
    }
    // From column 1 back to column 0: all four horizontal ways apply (hpa, cr,
    // cub1, cub); the first of the shortest wins.
    Page before, after;
    after.text(2, 0, U"x", Look{7, 0});
    EXPECT_EQ(change(xterm_like(), before, after, std::make_pair(2, 0)), "\033[3dx\r");
}

TEST(Renderer, AttributesOffGoThroughAReset) {
    Page before, after;
    before.text(0, 0, U"ab", Look{7, 0, true});
    after.text(0, 0, U"ab", Look{7, 0, false});
    EXPECT_EQ(change(xterm_like(), before, after), "\r\033[0;37;40mab");
}

TEST(Renderer, WithoutBackgroundEraseBlanksAreWritten) {
    Page before, after;
    before.text(1, 2, U"Bat  ", kWindow);
    after.text(1, 2, U"     ", kBar);
    EXPECT_EQ(change(plain_vt100(), before, after), "\033[2;3H\033[34;43m     ");
}

TEST(Renderer, LineDrawingSetOutsideUtf8) {
    Capabilities caps = plain_vt100();
    caps.utf8 = false;
    Page before, after;
    for (int c = 1; c < 5; ++c) after.cells[static_cast<std::size_t>(kColumns + c)] = TermCell{'q', true, Look{7, 0}};
    after.cells[kColumns + 5] = TermCell{'A', false, Look{7, 0}};
    after.cells[kColumns + 6] = TermCell{'a', false, Look{7, 0}};
    // 'A' is the same in both sets; 'a' is not.
    EXPECT_EQ(change(caps, before, after), "\033[2;2H\033(0qqqqA\033(Ba");
}

TEST(Renderer, ListScrollUsesARegion) {
    struct Case {
        const char* what;
        bool bce;
        int shift;   // the entries move up by this many rows (down when negative)
        const char* bytes;
    };
    // The entries sit in the window's colours on the page's black; the last
    // frame left the window's blue selected. With bce the rows scrolled in
    // are erased in the current background, so black is selected first; the
    // cursor is unknown after the region is set and reset.
    const Case cases[] = {
        {"up, the background first", true, 1, "\033[40m\033[1;5r\033[1S\033[1;6r\033[5;2H\033[44msix"},
        {"down, the background first", true, -1, "\033[40m\033[1;5r\033[1T\033[1;6r\033[1;2H\033[44mone"},
        // Without bce the new rows come in the terminal's own colours: the
        // whole row is drawn again (the first frame ended in its black), and
        // nothing is selected before the scroll.
        {"up, without bce", false, 1, "\033[1;5r\033[1S\033[1;6r\033[5;1H \033[93;44msix\033[37;40m \033[5b"},
    };
    const std::u32string items[] = {U"one", U"two", U"three", U"four", U"five", U"six"};
    for (const Case& c : cases) {
        Capabilities caps = xterm_like();
        caps.bce = c.bce;
        Page before, after;
        const int from = c.shift > 0 ? 0 : 1;
        for (int r = 0; r < 5; ++r) before.text(r, 1, items[r + from], kWindow);
        for (int r = 0; r < 5; ++r) after.text(r, 1, items[r + from + c.shift], kWindow);
        const std::string out = change(caps, before, after);
        EXPECT_EQ(out, c.bytes) << c.what << ": " << testing::PrintToString(out);
        // The scrolled page is as wanted: only the new row written.
        EXPECT_EQ(out.find("two"), std::string::npos) << c.what;
    }
}

// Where the rows a scroll brings in show the terminal's own colours (as tmux
// shows them), nothing is selected for them first and they are drawn in
// full, bce or not.
TEST(Renderer, ScrolledInRowsDrawnInFullWhereTheyComeBlank) {
    Capabilities caps = xterm_like();
    caps.scrolled_rows_blank = true;
    const std::u32string items[] = {U"one", U"two", U"three", U"four", U"five", U"six"};
    Page before, after;
    for (int r = 0; r < 5; ++r) before.text(r, 1, items[r], kWindow);
    for (int r = 0; r < 5; ++r) after.text(r, 1, items[r + 1], kWindow);
    const std::string out = change(caps, before, after);
    EXPECT_EQ(out.rfind("\033[1;5r", 0), 0u) << testing::PrintToString(out);
    EXPECT_NE(out.find("\033[5;1H"), std::string::npos) << "the new row from its first cell: " << testing::PrintToString(out);
    EXPECT_NE(out.find("six"), std::string::npos);
}

TEST(Renderer, PendingWrapCarriesToTheNextRow) {
    Page before, after;
    after.text(0, 9, U"a", Look{7, 0});
    after.text(1, 0, U"b", Look{7, 0});
    EXPECT_EQ(change(xterm_like(), before, after), "\033[9Cab");
}

}  // namespace
}  // namespace term
