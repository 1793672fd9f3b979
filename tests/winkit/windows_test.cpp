/*
 * Checks the window commands by comparing the page before and after each call, together with the
 * window record, save buffer and current window the kit keeps. Most drawing tests fill the page
 * with patterned letters and take a copy before MAKEWIND, so that any cell the kit touches shows
 * up as a difference. A record holds row, column, width and height with the shadow included, then
 * the attribute twice, the frame code and the shadow position. The frame code is read by its
 * digits: hundreds for a title area, tens for the shadow position, units for the line style.
 */
#include <gtest/gtest.h>

#include <set>

#include "tests/winkit/kit_fixture.h"
#include "winkit/frame_tables.h"

namespace winkit::testing {
namespace {

// A cell counts once, whether its character, its attribute or both changed. Shadow cells keep
// their character and still count.
int changed_cells(const pc::Screen& a, const pc::Screen& b) {
    int n = 0;
    for (int r = 1; r <= pc::kRows; ++r)
        for (int c = 1; c <= pc::kColumns; ++c) n += a.at(r, c) == b.at(r, c) ? 0 : 1;
    return n;
}

// In these pictures '.' is the untouched pattern, 's' the shadow and 'w' the window.
Picture colours(const pc::Screen& s, Rect rect) { return attribute_picture(s, rect, kKitColours); }

// The four corner cells of `rect` as a 2 x 2 picture drawn by `draw`.
Picture corners(const pc::Screen& s, Rect rect, Picture (*draw)(const pc::Screen&, Rect)) {
    // Both are inclusive: row 3 with height 20 ends at row 22.
    const int bottom = rect.row + rect.height - 1, right = rect.col + rect.width - 1;
    // Each corner is drawn as a picture of its own, because one frame character can take several
    // bytes in the string and a longer line could not be indexed by column.
    const auto cell = [&](int row, int col) { return draw(s, {row, col, 1, 1})[0]; };
    return {cell(rect.row, rect.col) + cell(rect.row, right), cell(bottom, rect.col) + cell(bottom, right)};
}

// Centring puts the 32 x 20 frame at row 3, column 25. The record is 34 x 21, since a shadow adds
// two columns and one row.
TEST(MakeWind, CentredStockWindowCellForCell) {
    KitFixture f;
    f.fill_background();
    const pc::Screen before = f.pc.screen();
    f.kit.MAKEWIND(1, " ", 100, 100, 32, 20, 30, 112);

    // The frame at rows 3-22, columns 25-56, and its shadow beside and below.
    const Rect window{3, 25, 34, 21};
    // The letters beside and below the frame are those of the pattern: the shadow recolours cells
    // without changing their characters.
    EXPECT_EQ(screen_picture(f.pc.screen(), window), (Picture{
        "╔══════════════════════════════╗ij",
        "║                              ║jk",
        "╠══════════════════════════════╣kl",
        "║                              ║lm",
        "║                              ║mn",
        "║                              ║no",
        "║                              ║op",
        "║                              ║pq",
        "║                              ║qr",
        "║                              ║rs",
        "║                              ║st",
        "║                              ║tu",
        "║                              ║uv",
        "║                              ║vw",
        "║                              ║wx",
        "║                              ║xy",
        "║                              ║yz",
        "║                              ║za",
        "║                              ║ab",
        "╚══════════════════════════════╝bc",
        "wxyzabcdefghijklmnopqrstuvwxyzabcd",
    }));
    // The shadow is set off from the frame by one row and two columns, which leaves two untouched
    // cells at the top right and two at the bottom left.
    EXPECT_EQ(colours(f.pc.screen(), window), (Picture{
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww..",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwss",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwss",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwss",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwss",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwss",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwss",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwss",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwss",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwss",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwss",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwss",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwss",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwss",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwss",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwss",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwss",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwss",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwss",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwss",
        "..ssssssssssssssssssssssssssssssss",
    }));
    EXPECT_EQ(differences_outside(before, f.pc.screen(), window), "");

    EXPECT_EQ(f.kit.context().origin_row + 1, 6);   // the first list line
    // Counted from the origin row: rows 5 to 22 are 18. The title line and its separator cost the
    // window two of its 20 rows.
    EXPECT_EQ(f.kit.context().usable_height, 18);
    EXPECT_EQ(f.kit.record(1), (WindowRecord{3, 25, 34, 21, 30, 30, 112, 1}));
    EXPECT_EQ(f.kit.current_window(), 1);
    EXPECT_EQ(f.kit.status(), 0);
    // The save buffer holds the old contents row by row for the whole record, shadow included: 21
    // rows of 34 cells.
    std::vector<pc::Cell> saved_from_before;
    for (int r = 3; r < 24; ++r)
        for (int c = 25; c < 59; ++c) saved_from_before.push_back(before.at(r, c));
    EXPECT_EQ(f.kit.save_buffer(1), saved_from_before);
}

TEST(MakeWind, PlacementsThatFit) {
    struct Case {
        const char* what;
        i16 row, col, width, height, code;
        // Where the frame itself begins. It differs from the record's corner when the shadow lies
        // to the left (two columns) or above (one row).
        int frame_row, frame_col;
        WindowRecord record;
    };
    // Centring rounds down: width 79 gives (80 - 79) / 2 + 1 = 1 and width 78 gives 2. Height 24
    // with a shadow needs 25 rows and so just fits from row 1.
    const Case cases[] = {
        {"final menu", 100, 100, 50, 8, 112, 9, 16, {9, 16, 52, 9, 30, 30, 112, 1}},
        {"class window", 16, 100, 21, 8, 112, 16, 30, {16, 30, 23, 9, 30, 30, 112, 1}},
        {"height 24 centred", 100, 100, 10, 24, 2, 1, 36, {1, 36, 10, 24, 30, 30, 2, 0}},
        {"height 24 centred, shadow", 100, 100, 10, 24, 12, 1, 36, {1, 36, 12, 25, 30, 30, 12, 1}},
        {"height 25 centred", 100, 100, 10, 25, 2, 1, 36, {1, 36, 10, 25, 30, 30, 2, 0}},
        {"width 79 centred", 5, 100, 79, 5, 2, 5, 1, {5, 1, 79, 5, 30, 30, 2, 0}},
        {"width 78 centred", 5, 100, 78, 5, 2, 5, 2, {5, 2, 78, 5, 30, 30, 2, 0}},
        {"shadow below left", 5, 10, 10, 5, 22, 5, 10, {5, 8, 12, 6, 30, 30, 22, 2}},
        {"shadow above left", 5, 10, 10, 5, 32, 5, 10, {4, 8, 12, 6, 30, 30, 32, 3}},
        {"shadow above right", 5, 10, 10, 5, 42, 5, 10, {4, 10, 12, 6, 30, 30, 42, 4}},
    };
    for (const Case& k : cases) {
        KitFixture f;
        f.fill_background();
        const pc::Screen before = f.pc.screen();
        // The number is not 0, because window 0 keeps no save buffer to measure.
        f.kit.MAKEWIND(3, " ", k.row, k.col, k.width, k.height, 30, k.code);
        const Rect frame{k.frame_row, k.frame_col, k.width, k.height};
        EXPECT_EQ(corners(f.pc.screen(), frame, screen_picture), (Picture{"╔╗", "╚╝"})) << k.what;
        EXPECT_EQ(corners(f.pc.screen(), frame, colours), (Picture{"ww", "ww"})) << k.what;
        // A strip two cells wide beside the frame, one row shorter than it, and a bar as long as
        // the frame is wide. For 50 x 8 that is 14 + 50 = 64 cells.
        const int shadow_cells = k.code % 100 >= 10 ? 2 * (k.height - 1) + k.width : 0;
        EXPECT_EQ(changed_cells(before, f.pc.screen()), k.width * k.height + shadow_cells) << k.what;
        EXPECT_EQ(f.kit.record(3), k.record) << k.what;
        // The buffer covers the full rectangle, including the corners the shadow skips: 52 * 9 =
        // 468 cells for the final menu, of which 464 change.
        EXPECT_EQ(f.kit.save_buffer(3).size(), std::size_t{k.record.width} * k.record.height) << k.what;
    }
}

// For code 12 the strip is columns 20 and 21 on rows 6 to 9, and the bar is row 10, columns 12 to
// 21. The other codes mirror this to the left, upwards or both.
TEST(MakeWind, ShadowPositionsSetOnlyAttributes) {
    // The frame lies at rows 5-9, columns 10-19.
    struct Case {
        i16 code;
        int strip_col, strip_top, bar_row, bar_col;
    };
    const Case cases[] = {{12, 20, 6, 10, 12}, {22, 8, 6, 10, 8}, {32, 8, 5, 4, 8}, {42, 20, 5, 4, 12}};
    for (const Case& k : cases) {
        KitFixture f;
        f.kit.INITWIND(1, 1, 135, 0, 1);   // the shadow attribute is taken modulo 128
        f.fill_background();
        const pc::Screen before = f.pc.screen();
        f.kit.MAKEWIND(1, " ", 5, 10, 10, 5, 30, k.code);
        std::set<std::pair<int, int>> want;
        for (int r = k.strip_top; r < k.strip_top + 4; ++r) want.insert({r, k.strip_col}), want.insert({r, k.strip_col + 1});
        for (int c = k.bar_col; c < k.bar_col + 10; ++c) want.insert({k.bar_row, c});
        std::set<std::pair<int, int>> got;
        for (int r = 1; r <= pc::kRows; ++r)
            for (int c = 1; c <= pc::kColumns; ++c)
                if (f.at(r, c).attr == 7) {
                    got.insert({r, c});
                    EXPECT_EQ(f.at(r, c).ch, before.at(r, c).ch) << "code " << k.code << " at " << r << "," << c;
                }
        // Comparing whole sets catches missing shadow cells as well as extra ones.
        EXPECT_EQ(got, want) << "code " << k.code;
    }
}

// A window that does not fit is still registered: its record and save buffer are set, it becomes
// the current window and the status stays 0. Only the drawing is left out, the caption included.
TEST(MakeWind, WindowThatDoesNotFitLeavesThePageAlone) {
    struct Case {
        const char* what;
        i16 row, col, width, height, code;
        WindowRecord record;   // the rectangle as placing left it
    };
    // The shadow counts towards the size. Columns 72 to 81 pass the right edge without one; width
    // 11 at column 70 would end at column 80, but with its shadow it reaches 82. A shadow above or
    // to the left can likewise push the corner to row 0 or column 0.
    const Case cases[] = {
        {"width 2", 5, 5, 2, 5, 2, {5, 5, 2, 5, 30, 30, 2, 0}},
        {"row 0", 0, 5, 10, 5, 2, {0, 5, 10, 5, 30, 30, 2, 0}},
        {"height 25 at row 2", 2, 5, 10, 25, 2, {2, 5, 10, 25, 30, 30, 2, 0}},
        {"right edge past column 80", 5, 72, 10, 5, 2, {5, 72, 10, 5, 30, 30, 2, 0}},
        {"height 25 centred, shadow below", 100, 100, 10, 25, 12, {1, 36, 12, 26, 30, 30, 12, 1}},
        {"frame 142 at row 1", 1, 5, 10, 5, 142, {0, 5, 12, 6, 30, 30, 142, 4}},
        {"shadow left of column 1", 5, 2, 10, 5, 22, {5, 0, 12, 6, 30, 30, 22, 2}},
        {"shadow past column 80", 5, 70, 11, 5, 12, {5, 70, 13, 6, 30, 30, 12, 1}},
    };
    for (const Case& k : cases) {
        KitFixture f;
        // Makes window 2 current first, so that the later check for window 1 shows a real change.
        f.kit.MAKEWIND(2, " ", 3, 3, 20, 10, 30, 112);   // an earlier window
        f.fill_background();
        const pc::Screen before = f.pc.screen();
        f.kit.MAKEWIND(1, "CAPTION", k.row, k.col, k.width, k.height, 30, k.code);
        EXPECT_EQ(page_differences(before, f.pc.screen()), "") << k.what;
        EXPECT_EQ(f.kit.record(1), k.record) << k.what;
        EXPECT_EQ(f.kit.save_buffer(1).size(), std::size_t{k.record.width} * k.record.height) << k.what;
        EXPECT_EQ(f.kit.current_window(), 1) << k.what;
        EXPECT_EQ(f.kit.status(), 0) << k.what;
    }
}

// Valid codes have a hundreds digit of 0 or 1, a tens digit of 0 to 4 and a units digit of 0 to 2,
// 30 codes in all. The loop also tries every gap between them and values beyond both ends.
TEST(MakeWind, FrameCodeValidity) {
    const std::set<int> valid = {0,   1,   2,   10,  11,  12,  20,  21,  22,  30,  31,  32,  40,  41,  42,
                                 100, 101, 102, 110, 111, 112, 120, 121, 122, 130, 131, 132, 140, 141, 142};
    for (int code = -3; code <= 160; ++code) EXPECT_EQ(frame_code_valid(code), valid.count(code) == 1) << code;
}

// Such a window is still cleared to its attribute and gets its caption, but it has no lines, no
// shadow and no title area. The caption starts in the second cell, as it would inside a frame
// line.
TEST(MakeWind, InvalidFrameCodeGivesABlankFrameOnly) {
    for (const i16 code : {i16{13}, i16{3}, i16{143}, i16{-1}}) {
        KitFixture f;
        f.fill_background();
        const pc::Screen before = f.pc.screen();
        f.kit.MAKEWIND(1, "AB", 4, 6, 12, 6, 30, code);
        EXPECT_EQ(changed_cells(before, f.pc.screen()), 12 * 6) << code;   // no shadow
        EXPECT_EQ(screen_picture(f.pc.screen(), {4, 6, 12, 6}), (Picture{
            " AB         ",   // the caption over the top line
            "            ",
            "            ",
            "            ",
            "            ",
            "            ",
        })) << code;
        EXPECT_EQ(colours(f.pc.screen(), {9, 6, 12, 1}), Picture{"wwwwwwwwwwww"}) << code;
        // With no title area the origin is the window's own top row and the usable height its full
        // height.
        EXPECT_EQ(f.kit.context().origin_row, 4) << code;
        EXPECT_EQ(f.kit.context().usable_height, 6) << code;
        // The record keeps the code as an unsigned byte, so -1 is stored as 255. The shadow
        // position is 0, even for 13 and 143 with their nonzero tens digit.
        EXPECT_EQ(f.kit.record(1), (WindowRecord{4, 6, 12, 6, 30, 30, static_cast<std::uint8_t>(code), 0})) << code;
    }
}

TEST(MakeWind, CaptionGoesOnTheTitleLineOrOverTheTopLine) {
    struct Case {
        i16 code, width;
        const char* caption;
        int row;
        const char* shown;
    };
    // The caption is cut to the width between the side lines: a width of 8 leaves six cells, so
    // "ABCDEFGHIJ" becomes "ABCDEF" and the corners survive.
    const Case cases[] = {
        {112, 12, "MENU", 6, "║MENU      ║"},
        {12, 12, "MENU", 5, "╔MENU══════╗"},
        {2, 8, "ABCDEFGHIJ", 5, "╔ABCDEF╗"},
    };
    for (const Case& k : cases) {
        KitFixture f;
        f.kit.MAKEWIND(4, k.caption, 5, 10, k.width, 6, 30, k.code);
        EXPECT_EQ(screen_picture(f.pc.screen(), {k.row, 10, k.width, 1}), Picture{k.shown}) << k.code;
    }
}

// Window 0 can be opened again without KILLWIND; the second call simply overwrites its record.
TEST(MakeWind, WindowZeroHasNoSaveBufferAndIsReplaced) {
    KitFixture f;
    f.kit.MAKEWIND(0, " ", 2, 2, 10, 5, 30, 2);
    f.kit.MAKEWIND(0, " ", 10, 20, 30, 8, 31, 112);
    EXPECT_EQ(f.kit.record(0), (WindowRecord{10, 20, 32, 9, 31, 31, 112, 1}));
    EXPECT_TRUE(f.kit.save_buffer(0).empty());
    EXPECT_EQ(f.kit.current_window(), 0);
}

// A refused number changes neither the page nor the current window, unlike a window that merely
// does not fit.
TEST(MakeWind, WindowNumberOutsideTheTableIsRefused) {
    KitFixture f;
    f.kit.MAKEWIND(1, " ", 2, 2, 10, 5, 30, 2);
    const pc::Screen before = f.pc.screen();
    for (const i16 win : {i16{26}, i16{-1}}) f.kit.MAKEWIND(win, "X", 10, 10, 10, 5, 30, 112);
    EXPECT_EQ(page_differences(before, f.pc.screen()), "");
    EXPECT_EQ(f.kit.current_window(), 1);
}

// KILLWIND forgets the record and the save buffer but does not put the saved cells back. What the
// window drew stays on the page.
TEST(KillWind, ReleasesTheWindowWithoutTouchingThePage) {
    KitFixture f;
    f.kit.MAKEWIND(5, " ", 2, 2, 10, 5, 30, 112);
    f.kit.MAKEWIND(6, " ", 12, 12, 10, 5, 30, 112);
    const pc::Screen before = f.pc.screen();

    f.kit.KILLWIND(5);   // not the current window
    EXPECT_EQ(f.kit.record(5), WindowRecord{});
    EXPECT_TRUE(f.kit.save_buffer(5).empty());
    EXPECT_EQ(f.kit.current_window(), 6);

    f.kit.KILLWIND(6);
    // -1 means that no window is current. Killing a window other than the current one, as above,
    // leaves the current one alone.
    EXPECT_EQ(f.kit.current_window(), -1);
    EXPECT_EQ(page_differences(before, f.pc.screen()), "");
    // PRINTWIND takes the row by reference and reports failure by setting it to 1000, so it needs
    // a variable.
    i16 r = 1;
    f.kit.PRINTWIND("TEXT", r, 1);   // no window to write in
    EXPECT_EQ(r, 1000);
    EXPECT_EQ(page_differences(before, f.pc.screen()), "");

    f.kit.MAKEWIND(0, " ", 2, 2, 10, 5, 30, 2);
    f.kit.KILLWIND(0);   // window 0: only the current window goes
    EXPECT_EQ(f.kit.current_window(), -1);
    EXPECT_EQ(f.kit.record(0).row, 2);
}

// A later INITWIND replaces the settings while the window records and the current window stay.
TEST(InitWind, OnlyTheFirstCallResetsTheWindows) {
    KitFixture f;   // INITWIND has been called once
    f.kit.MAKEWIND(1, " ", 2, 2, 10, 5, 30, 2);
    // Values are brought into range when stored: the shadow attribute 200 becomes 200 - 128 = 72
    // and the scroll bar value -4 becomes 1.
    f.kit.INITWIND(0, 2, 200, 3, -4);
    EXPECT_EQ(f.kit.record(1).row, 2);
    EXPECT_EQ(f.kit.current_window(), 1);
    const KitSettings& s = f.kit.settings();
    EXPECT_EQ(s.direct_video, 0);
    EXPECT_EQ(s.sound_mode, 2);
    EXPECT_EQ(s.shadow_attr, 72);
    EXPECT_EQ(s.hot_scheme, 3);
    EXPECT_EQ(s.scroll_bar, 1);
}

TEST(PrintWind, RangeChecksAndCentring) {
    // The centred 32 x 20 window: text origin row 5, left column 25, inside
    // columns 1 to 30, rows 1 to 17.
    struct Case {
        std::string text;
        i16 r, c;
        int screen_col;   // 0: nothing written
    };
    const std::string t30 = repeat('x', 30), t31 = repeat('x', 31), t28 = repeat('x', 28), t29 = repeat('x', 29);
    // Text must end by column 30: "ABC" at column 28 just fits and at 29 is refused whole, not
    // cut. Column 100 centres, rounding to the left: four characters start at (30 - 4) / 2 + 1 =
    // 14, which is screen column 25 + 14 = 39.
    const Case cases[] = {
        {"ABC", 1, 1, 26},  {"ABC", 17, 1, 26}, {"ABC", 18, 1, 0},  {"ABC", 0, 1, 0},  {"ABC", -1, 1, 0},
        {t30, 3, 1, 26},    {t31, 3, 1, 0},     {"ABC", 3, 0, 0},   {"ABC", 3, 28, 53}, {"ABC", 3, 29, 0},
        {"ABCD", 3, 100, 39}, {t28, 3, 100, 27}, {t29, 3, 100, 26}, {t31, 3, 100, 0},
    };
    for (const Case& k : cases) {
        KitFixture f;
        f.kit.MAKEWIND(1, " ", 100, 100, 32, 20, 30, 112);
        const pc::Screen before = f.pc.screen();
        i16 r = k.r;
        f.kit.PRINTWIND(k.text, r, k.c);
        const std::string what = k.text + " at " + std::to_string(k.r) + "," + std::to_string(k.c);
        if (k.screen_col == 0) {
            EXPECT_EQ(r, 1000) << what;
            EXPECT_EQ(page_differences(before, f.pc.screen()), "") << what;
        } else {
            // On success the row comes back as it was given, so a caller can test for 1000 alone.
            EXPECT_EQ(r, k.r) << what;
            const int n = static_cast<int>(k.text.size());
            EXPECT_EQ(f.text(5 + k.r, k.screen_col, n), k.text) << what;
            EXPECT_EQ(f.attrs(5 + k.r, k.screen_col, n), repeat(30, n)) << what;
            // The count shows that nothing besides the text was written, no padding and no
            // clearing of the rest of the line.
            EXPECT_EQ(changed_cells(before, f.pc.screen()), n) << what;
        }
    }
    KitFixture f;
    f.kit.MAKEWIND(1, " ", 100, 100, 32, 20, 30, 112);
    // Row 50 is far outside the window. That it comes back unchanged shows that the range check
    // does not apply to an empty text.
    i16 r = 50;
    f.kit.PRINTWIND("", r, 1);   // an empty text is no failure
    EXPECT_EQ(r, 50);
}

// The end pieces depend on both styles, the window's and the separator's, so each of the nine
// pairs is listed. A window without lines gets blank ends, and separator style 0 blanks the inside
// but keeps the side lines. Styles outside 0 to 2 are taken as 1 and handed back that way.
TEST(LineWind, JunctionsForEveryFrameStyle) {
    struct Case {
        i16 code;    // the window's line style is its units digit
        i16 style;   // the separator's style, as passed
        i16 style_after;
        const char* separator;
    };
    const Case cases[] = {
        {0, 0, 0, "          "}, {0, 1, 1, " ──────── "}, {0, 2, 2, " ════════ "},
        {1, 0, 0, "│        │"}, {1, 1, 1, "├────────┤"}, {1, 2, 2, "╞════════╡"},
        {2, 0, 0, "║        ║"}, {2, 1, 1, "╟────────╢"}, {2, 2, 2, "╠════════╣"},
        {2, 5, 1, "╟────────╢"}, {1, -1, 1, "├────────┤"},
    };
    // The top and bottom lines of the 10 x 6 window by its line style.
    const Picture frame[3] = {{"          ", "          "}, {"┌────────┐", "└────────┘"}, {"╔════════╗", "╚════════╝"}};
    for (const Case& k : cases) {
        KitFixture f;
        f.kit.MAKEWIND(1, "", 5, 5, 10, 6, 30, k.code);
        // The code doubles as the index here, which works as long as the cases use plain codes 0
        // to 2 with no title area or shadow.
        const Picture& fr = frame[k.code];
        EXPECT_EQ(screen_picture(f.pc.screen(), {5, 5, 10, 1}), Picture{fr[0]}) << k.code;
        EXPECT_EQ(screen_picture(f.pc.screen(), {10, 5, 10, 1}), Picture{fr[1]}) << k.code;
        i16 style = k.style;
        // Row 2 counts from the origin row 5, so the separator is on screen row 7.
        f.kit.LINEWIND(2, style);
        EXPECT_EQ(style, k.style_after) << k.code << "/" << k.style;
        EXPECT_EQ(screen_picture(f.pc.screen(), {7, 5, 10, 1}), Picture{k.separator}) << k.code << "/" << k.style;
        EXPECT_EQ(colours(f.pc.screen(), {7, 5, 10, 1}), Picture{"wwwwwwwwww"}) << k.code << "/" << k.style;
    }
}

}  // namespace
}  // namespace winkit::testing
