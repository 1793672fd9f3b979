/*
 * Drives the kit's pick list, SCROLL, with scripted keys and mouse events and checks the page, the
 * colours, the sounds and the values it hands back. A test opens a window on a fresh KitFixture,
 * queues the whole script on the fixture's host, and only then calls run_list, because the call
 * does not come back until the list is answered or the script runs out. Screens are compared as
 * pictures, taken either from the page left at the end or from the copies recorded at each wait.
 * The long-list tests share one window and its two rectangles; the others open smaller windows of
 * their own.
 */
#include <gtest/gtest.h>

#include "tests/winkit/kit_fixture.h"

namespace winkit::testing {
namespace {

using pc::key::down;
using pc::key::end;
using pc::key::enter;
using pc::key::escape;
using pc::key::home;
using pc::key::page_down;
using pc::key::page_up;
using pc::key::up;

// The sound expected when the list signals that a key had nothing to do. Most tests compare the
// host's whole list of sounds with copies of it, so an extra click or a different tone fails as
// well as a missing one.
const pc::Sound kClick{pc::Sound::Kind::tone, 1200, 4};

// Pads with n blanks first and cuts afterwards, so the result has exactly n characters for shorter
// and longer input alike: "Esper" with n = 7 gives two trailing blanks, with n = 3 it gives "Esp".
// It counts bytes, so it suits plain ASCII text only.
std::string fitted(const std::string& s, std::size_t n) { return (s + std::string(n, ' ')).substr(0, n); }

// What a run left behind. When the script ends before the list is answered, returned stays false,
// and choice and exitkey hold whatever the list had stored by then.
struct Result {
    i16 choice;
    i16 exitkey = 0;
    bool returned = false;
};

// Runs a pick list in the current window until it returns or the script ends.
Result run_list(KitFixture& f, const std::vector<std::string>& items, i16 choice, i16 hotcolor = 0,
                const std::string& heading = " HEADING", const std::string& options = "A") {
    // The opening item goes in through the same field the answer comes out of: SCROLL takes
    // r.choice and r.exitkey by reference.
    Result r{choice};
    try {
        f.kit.SCROLL(items, {}, heading, static_cast<i16>(items.size()), options, r.choice, r.exitkey, hotcolor);
        // Skipped when ScriptEnded is thrown out of SCROLL. That is a normal way to end a run
        // here: a test that only looks at the drawing queues no keys and inspects the page as it
        // stood at the first wait.
        r.returned = true;
    } catch (const pc::ScriptEnded&) {
    }
    return r;
}

// ---- The 57-item list in the centred 32 x 20 window: list lines 1-16 are
// rows 6-21, each 30 cells from column 26; the right frame line is column 56.

std::vector<std::string> stock_items() {
    // The number in each text is the item's 1-based position, so a picture of the page shows
    // directly which items are visible. 57 items on 16 lines force the list to scroll.
    std::vector<std::string> items;
    for (int i = 1; i <= 57; ++i) items.push_back("Stock number " + std::to_string(i));
    return items;
}

void open_stock_window(KitFixture& f) { f.kit.MAKEWIND(0, " ", 100, 100, 32, 20, 30, 112); }

// Rectangles are given as row, column, width, height. The second one is the single column of the
// frame just right of the list lines, where the thumb moves.
const Rect kStockLines{6, 26, 30, 16};
const Rect kStockThumb{6, 56, 1, 16};

// Gives one letter per cell from kKitColours, so a row of 'B' is the bar and a row of 'w' is plain
// window.
Picture colours(const pc::Screen& s, Rect rect) { return attribute_picture(s, rect, kKitColours); }

// The page shows items first.. on lines 1-16 with the bar on line bar_line.
void expect_stock_page(const pc::Screen& s, int first, int bar_line, const std::string& what) {
    const auto items = stock_items();
    Picture text, bar;
    for (int line = 1; line <= 16; ++line) {
        text.push_back(fitted(" " + items[static_cast<std::size_t>(first + line - 2)], 29) + " ");
        bar.push_back(std::string(30, line == bar_line ? 'B' : 'w'));
    }
    EXPECT_EQ(screen_picture(s, kStockLines), text) << what;
    EXPECT_EQ(colours(s, kStockLines), bar) << what;
}

// The thumb `mark` is on line `mark_line` of the right frame line `column`;
// every other line shows the frame line `frame`.
void expect_thumb(const pc::Screen& s, int mark_line, const std::string& mark, const std::string& what,
                  Rect column = kStockThumb, const std::string& frame = "║") {
    Picture want;
    // The marks are multi-byte UTF-8, so each line is a whole string and not a char. Checking the
    // full column also catches a thumb left behind on an earlier line.
    for (int line = 1; line <= column.height; ++line) want.push_back(line == mark_line ? mark : frame);
    EXPECT_EQ(screen_picture(s, column), want) << what;
    // The thumb takes the window's colours, even on the line where the bar is.
    EXPECT_EQ(colours(s, column), Picture(static_cast<std::size_t>(column.height), "w")) << what;
}

// The host hears of the list at each wait: its heading and entries, where its
// lines are, and the bar as it moves; once the list has its answer, that it
// is over.
TEST(PickList, TellsTheHostTheListAndTheBar) {
    KitFixture f;
    open_stock_window(f);
    f.host.keys({down, page_down, enter});
    // This key is for the reads after the list. It gives the host one more wait, at which it can
    // be told that no list is open any longer.
    f.host.keys("x");
    const Result r = run_list(f, stock_items(), 1, 0, "    CHOOSE A BASIC STOCK");
    ASSERT_TRUE(r.returned);
    // Running out of script is expected here, so the exception is swallowed; what counts is the
    // question recorded by then.
    try {
        f.pc.read_key();
        f.pc.read_key();
    } catch (const pc::ScriptEnded&) {
    }
    // An ASSERT, because the lines below index up to questions[3].
    ASSERT_EQ(f.host.questions.size(), 4u);
    const pc::Question& first = f.host.questions[0];
    EXPECT_EQ(first.kind, pc::Question::Kind::list);
    // The heading was passed with four leading blanks; the host gets it without them.
    EXPECT_EQ(first.prompt, "CHOOSE A BASIC STOCK");
    EXPECT_EQ(first.entries, stock_items());
    // The bounds are inclusive: 16 lines from row 6 end on row 21, and 30 cells from column 26 end
    // on column 55.
    EXPECT_EQ((std::vector<int>{first.top_row, first.bottom_row, first.left_col, first.right_col}),
              (std::vector<int>{kStockLines.row, kStockLines.row + 15, kStockLines.col, kStockLines.col + 29}));
    std::vector<std::pair<int, int>> bars;
    for (std::size_t i = 0; i < 3; ++i) bars.emplace_back(f.host.questions[i].current, f.host.questions[i].bar_row);
    // PgDn from item 2 on line 2: item 32, on the last line.
    EXPECT_EQ(bars, (std::vector<std::pair<int, int>>{{1, 6}, {2, 7}, {32, 21}}));
    EXPECT_EQ(f.host.questions[3].kind, pc::Question::Kind::none);
}

// End shows the last full page, items 42 to 57 (57 - 16 + 1 = 42), with the bar on its last line.
// PgUp then goes back 16 items to 26 to 41 and puts the bar on the first line, so Enter returns
// 26.
TEST(PickList, LongListEndThenPageUp) {
    KitFixture f;
    open_stock_window(f);
    f.record_waits();
    f.host.keys({end, page_up, enter});
    const Result r = run_list(f, stock_items(), 1, 0, "    CHOOSE A BASIC STOCK");
    ASSERT_EQ(f.shots.size(), 3u);
    // The heading is padded to 28 cells, which leaves one blank cell on either side within the 30
    // inside the frame.
    EXPECT_EQ(screen_picture(f.pc.screen(), {4, 27, 28, 1}), Picture{"    CHOOSE A BASIC STOCK    "});
    // The list lines and the right frame line with the thumb.
    const Rect list{6, 26, 31, 16};
    // shots[0] is the page before any key, and shots[n] the page once n keys have been handled.
    // The 31st cell of each line is the frame, which never takes the bar's colour.
    EXPECT_EQ(screen_picture(f.shots[0], list), (Picture{
        " Stock number 1               ↓",
        " Stock number 2               ║",
        " Stock number 3               ║",
        " Stock number 4               ║",
        " Stock number 5               ║",
        " Stock number 6               ║",
        " Stock number 7               ║",
        " Stock number 8               ║",
        " Stock number 9               ║",
        " Stock number 10              ║",
        " Stock number 11              ║",
        " Stock number 12              ║",
        " Stock number 13              ║",
        " Stock number 14              ║",
        " Stock number 15              ║",
        " Stock number 16              ║",
    })) << "start";
    EXPECT_EQ(colours(f.shots[0], list), (Picture{
        "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBw",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
    })) << "start";
    EXPECT_EQ(screen_picture(f.shots[1], list), (Picture{
        " Stock number 42              ║",
        " Stock number 43              ║",
        " Stock number 44              ║",
        " Stock number 45              ║",
        " Stock number 46              ║",
        " Stock number 47              ║",
        " Stock number 48              ║",
        " Stock number 49              ║",
        " Stock number 50              ║",
        " Stock number 51              ║",
        " Stock number 52              ║",
        " Stock number 53              ║",
        " Stock number 54              ║",
        " Stock number 55              ║",
        " Stock number 56              ║",
        " Stock number 57              ↑",
    })) << "after End";
    EXPECT_EQ(colours(f.shots[1], list), (Picture{
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
        "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBw",
    })) << "after End";
    EXPECT_EQ(screen_picture(f.shots[2], list), (Picture{
        " Stock number 26              ║",
        " Stock number 27              ║",
        " Stock number 28              ║",
        " Stock number 29              ║",
        " Stock number 30              ║",
        " Stock number 31              ║",
        " Stock number 32              ║",
        " Stock number 33              ↕",
        " Stock number 34              ║",
        " Stock number 35              ║",
        " Stock number 36              ║",
        " Stock number 37              ║",
        " Stock number 38              ║",
        " Stock number 39              ║",
        " Stock number 40              ║",
        " Stock number 41              ║",
    })) << "after PgUp";
    EXPECT_EQ(colours(f.shots[2], list), (Picture{
        "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBw",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
        "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
    })) << "after PgUp";
    EXPECT_TRUE(r.returned);
    EXPECT_EQ(r.choice, 26);
    EXPECT_EQ(r.exitkey, 13);
    EXPECT_TRUE(f.host.sounds.empty());
}

// A list longer than its window stops at its end, whereas the short list in ShortListKeys wraps
// round to item 1.
TEST(PickList, DownOnTheLastItemOfALongListOnlySignals) {
    KitFixture f;
    open_stock_window(f);
    f.record_waits();
    f.host.keys({down, enter});
    const Result r = run_list(f, stock_items(), 57);
    ASSERT_EQ(f.shots.size(), 2u);
    expect_stock_page(f.shots[0], 42, 16, "start on 57");
    // An empty string means the two pages do not differ: the key neither scrolled nor moved the
    // bar.
    EXPECT_EQ(page_differences(f.shots[0], f.shots[1]), "");
    EXPECT_EQ(f.host.sounds, std::vector<pc::Sound>{kClick});
    EXPECT_EQ(r.choice, 57);
}

TEST(PickList, LongListPagesAndSteps) {
    struct Case {
        const char* what;
        i16 choice;
        std::vector<std::uint16_t> keys;
        int first, bar_line;
        i16 chosen;
    };
    std::vector<std::uint16_t> up15(15, up), up16(16, up);
    // The expected first and bar_line follow from pages of 16 kept within the list. Opening on 50
    // shows 35 to 50; a full page on would be 51 to 66, so PgDn stops at 42 to 57. Opening on 30
    // shows 15 to 30, and PgUp stops at 1 to 16. PgDn leaves the bar on the last line, PgUp on the
    // first.
    const Case cases[] = {
        {"opens on 10", 10, {}, 1, 10, 10},
        {"opens on 17: page ending with it", 17, {}, 2, 16, 17},
        {"Down on the last line scrolls by one", 16, {down}, 2, 16, 17},
        {"Up on the first line scrolls by one", 17, up16, 1, 1, 1},
        {"Up within the page", 17, up15, 2, 1, 2},
        {"PgDn from the top", 1, {page_down}, 17, 16, 32},
        {"PgDn twice", 1, {page_down, page_down}, 33, 16, 48},
        {"PgDn near the end stops on the last item", 50, {page_down}, 42, 16, 57},
        {"PgUp near the top stops on item 1", 30, {page_up}, 1, 1, 1},
        {"Home from a later page", 40, {home}, 1, 1, 1},
        {"End then Home", 1, {end, home}, 1, 1, 1},
    };
    for (const Case& k : cases) {
        KitFixture f;
        open_stock_window(f);
        for (const std::uint16_t key : k.keys) f.host.key(key);
        f.host.key(enter);
        const Result r = run_list(f, stock_items(), k.choice);
        // Enter does not redraw the list away, so the page can still be checked after the return.
        expect_stock_page(f.pc.screen(), k.first, k.bar_line, k.what);
        EXPECT_EQ(r.choice, k.chosen) << k.what;
        EXPECT_TRUE(f.host.sounds.empty()) << k.what;
    }
}

TEST(PickList, ThumbRows) {
    const std::pair<i16, std::pair<int, const char*>> cases[] = {
        {1, {1, "↓"}}, {2, {1, "↕"}}, {26, {8, "↕"}}, {30, {9, "↕"}}, {56, {16, "↕"}}, {57, {16, "↑"}},
    };
    for (const auto& [choice, mark] : cases) {
        KitFixture f;
        open_stock_window(f);
        run_list(f, stock_items(), choice);
        expect_thumb(f.pc.screen(), mark.first, mark.second, "choice " + std::to_string(choice));
    }
}

TEST(PickList, ThumbRestoresASingleFrameLine) {
    // A 20 x 8 window with single lines at row 10, column 10: list lines 1-4
    // are rows 13-16, the right frame line is column 29.
    KitFixture f;
    f.kit.MAKEWIND(1, " ", 10, 10, 20, 8, 30, 111);
    f.host.key(down);
    run_list(f, {"One", "Two", "Three"}, 1);
    expect_thumb(f.pc.screen(), 3, "↕", "item 2", {13, 29, 1, 4}, "│");
}

TEST(PickList, NoThumbWithoutScrollBarFrameLinesOrASecondItem) {
    struct Case {
        i16 scroll_bar, code;
        std::size_t count;
    };
    // Each case removes one condition for the thumb and keeps the other two: the scroll bar
    // setting, the window code, the number of items.
    for (const Case& k : {Case{0, 112, 3}, Case{1, 110, 3}, Case{1, 112, 1}}) {
        KitFixture f;
        // Replaces the fixture's own setup, which turns the scroll bar on, and comes before the
        // window is made.
        f.kit.INITWIND(1, 1, 7, 0, k.scroll_bar);
        f.kit.MAKEWIND(1, " ", 10, 10, 20, 8, 30, k.code);
        std::string right_before = f.text(13, 29, 1) + f.text(14, 29, 1) + f.text(15, 29, 1) + f.text(16, 29, 1);
        const std::vector<std::string> items = {"One", "Two", "Three"};
        // With a move in the script, a thumb drawn only when the bar moves would be noticed too.
        f.host.key(down);
        run_list(f, {items.begin(), items.begin() + static_cast<long>(k.count)}, 1);
        std::string right_after = f.text(13, 29, 1) + f.text(14, 29, 1) + f.text(15, 29, 1) + f.text(16, 29, 1);
        EXPECT_EQ(right_after, right_before) << k.scroll_bar << "/" << k.code << "/" << k.count;
    }
}

// ---- A short list: the 21 x 8 class window at row 16 (frame columns 30-50,
// title line row 17, list lines 1-4 on rows 19-22 from column 31).

const std::vector<std::string> kClasses = {"Enforcer", "Scout", "Esper", "Examiner"};

TEST(PickList, ShortListDrawing) {
    KitFixture f;
    f.kit.MAKEWIND(0, " ", 16, 100, 21, 8, 30, 112);
    run_list(f, kClasses, 2, 0, " CHOOSE A CLASS");
    const pc::Screen& s = f.pc.screen();
    EXPECT_EQ(screen_picture(s, {17, 30, 21, 1}), Picture{"║  CHOOSE A CLASS   ║"});
    EXPECT_EQ(colours(s, {17, 31, 19, 1}), Picture{"wwwwwwwwwwwwwwwwwww"});
    EXPECT_EQ(screen_picture(s, {19, 31, 19, 4}), (Picture{
        " Enforcer          ",
        " Scout             ",
        " Esper             ",
        " Examiner          ",
    }));
    EXPECT_EQ(colours(s, {19, 31, 19, 4}), (Picture{
        "wwwwwwwwwwwwwwwwwww",
        "BBBBBBBBBBBBBBBBBBB",
        "wwwwwwwwwwwwwwwwwww",
        "wwwwwwwwwwwwwwwwwww",
    }));
    // The thumb: item 2 of 4 is on line floor(1 + 1.5) = 2.
    EXPECT_EQ(screen_picture(s, {20, 50, 1, 1}), Picture{"↕"});
    EXPECT_EQ(colours(s, {20, 50, 1, 1}), Picture{"w"});
}

TEST(PickList, HeadingIsFittedAndNeedsATitleArea) {
    KitFixture f;
    f.kit.MAKEWIND(0, " ", 5, 10, 10, 8, 30, 112);
    // A 10-cell window has 8 cells inside its frame, and a blank on either side of the heading
    // leaves 6, so "A LONG HEADING" is cut to "A LONG".
    run_list(f, kClasses, 1, 0, "A LONG HEADING");
    EXPECT_EQ(screen_picture(f.pc.screen(), {6, 10, 10, 1}), Picture{"║ A LONG ║"});

    KitFixture g;
    g.kit.MAKEWIND(0, "", 5, 10, 10, 8, 30, 12);
    // This window has no title area. Both the top frame line and the row above it are kept for
    // comparison, since a heading drawn anyway could land on either.
    const std::string top = g.text(5, 10, 10), above = g.text(4, 10, 10);
    run_list(g, kClasses, 1, 0, "HEADING");
    EXPECT_EQ(g.text(5, 10, 10), top);
    EXPECT_EQ(g.text(4, 10, 10), above);
}

TEST(PickList, ShortListKeys) {
    struct Case {
        const char* what;
        i16 choice;
        std::vector<std::uint16_t> keys;
        i16 chosen, exitkey;
        std::size_t signals;
    };
    // A letter looks at the item under the bar first: on Esper, 'e' clicks and returns item 3
    // although Examiner follows. Otherwise the search runs from the next item and wraps at the
    // end, so 'e' on Scout finds Esper and not Enforcer. With the "A" option a match is returned
    // at once as if by Enter, which is why those cases queue no Enter. An opening choice outside 1
    // to 4 becomes 1, and Escape still reports the item under the bar.
    const Case cases[] = {
        {"Up on item 1 wraps", 1, {up, enter}, 4, 13, 0},
        {"Down on the last item wraps", 4, {down, enter}, 1, 13, 0},
        {"Down twice", 2, {down, down, enter}, 4, 13, 0},
        {"choice past the list opens on 1", 9, {enter}, 1, 13, 0},
        {"choice 0 opens on 1", 0, {enter}, 1, 13, 0},
        {"Escape", 3, {escape}, 3, 27, 0},
        {"Escape after an out-of-range choice", -3, {escape}, 1, 27, 0},
        {"PgUp and Home on item 1 signal", 1, {page_up, home, enter}, 1, 13, 2},
        {"PgDn goes to the last item", 1, {page_down, enter}, 4, 13, 0},
        {"End, then End again", 2, {end, end, enter}, 4, 13, 1},
        {"Home", 3, {home, enter}, 1, 13, 0},
        {"other keys only signal", 2, {pc::key::left, pc::key::right, pc::key::tab, pc::key::function(1), enter}, 2, 13, 4},
        {"a letter below the bar returns its item", 1, {'s'}, 2, 13, 0},
        {"in either case", 1, {'S'}, 2, 13, 0},
        {"the letter of the item under the bar", 3, {'e'}, 3, 13, 1},
        {"the first match after the bar, not the first in the list", 2, {'e'}, 3, 13, 0},
        {"the search wraps to the top", 4, {'s'}, 2, 13, 0},
        {"letters no item starts with", 1, {'q', 'z', enter}, 1, 13, 2},
    };
    for (const Case& k : cases) {
        KitFixture f;
        f.kit.MAKEWIND(0, " ", 16, 100, 21, 8, 30, 112);
        for (const std::uint16_t key : k.keys) f.host.key(key);
        const Result r = run_list(f, kClasses, k.choice);
        EXPECT_TRUE(r.returned) << k.what;
        EXPECT_EQ(r.choice, k.chosen) << k.what;
        EXPECT_EQ(r.exitkey, k.exitkey) << k.what;
        EXPECT_EQ(f.host.sounds, std::vector<pc::Sound>(k.signals, kClick)) << k.what;
        EXPECT_EQ(colours(f.pc.screen(), {18 + k.chosen, 31, 19, 1}), Picture{"BBBBBBBBBBBBBBBBBBB"}) << k.what;
        // Shows that the list did not return before the last queued key.
        EXPECT_EQ(f.host.events_left(), 0u) << k.what;
    }
}

// With empty options 's' moves the bar to Scout and the list keeps waiting; Down then reaches
// Esper, item 3, and Enter takes it.
TEST(PickList, LetterWithoutAutoAcceptOnlyMovesTheBar) {
    KitFixture f;
    f.kit.MAKEWIND(0, " ", 16, 100, 21, 8, 30, 112);
    f.host.keys({'s', down, enter});
    const Result r = run_list(f, kClasses, 1, 0, " H", "");
    EXPECT_EQ(r.choice, 3);
    EXPECT_TRUE(f.host.sounds.empty());
}

TEST(PickList, MouseStopsAtTheEndsAndClicks) {
    struct Case {
        const char* what;
        i16 choice;
        std::vector<pc::InputEvent> events;
        i16 chosen, exitkey;
        std::size_t signals;
    };
    using E = pc::InputEvent;
    const E left_click = E::press(pc::MouseButton::left), right_click = E::press(pc::MouseButton::right);
    // Unlike the arrow keys, the mouse does not wrap at either end, and it stops there without a
    // click. A motion of 18 downwards moves the bar by one item. The buttons return 13 and 27, the
    // keys the fixture gave to MOUSEKEYS, and both leave the choice on the item under the bar.
    const Case cases[] = {
        {"up on item 1: nothing", 1, {E::motion(0, -18), E::key_code(enter)}, 1, 13, 0},
        {"down on the last item: nothing", 4, {E::motion(0, 18), E::key_code(enter)}, 4, 13, 0},
        {"down moves the bar", 1, {E::motion(0, 18), E::key_code(enter)}, 2, 13, 0},
        {"sideways only signals", 2, {E::motion(-35, 0), E::key_code(enter)}, 2, 13, 1},
        {"left button", 3, {left_click}, 3, 13, 0},
        {"right button", 3, {right_click}, 3, 27, 0},
    };
    for (const Case& k : cases) {
        KitFixture f;
        f.kit.MAKEWIND(0, " ", 16, 100, 21, 8, 30, 112);
        for (const E& e : k.events) f.host.event(e);
        const Result r = run_list(f, kClasses, k.choice);
        EXPECT_TRUE(r.returned) << k.what;
        EXPECT_EQ(r.choice, k.chosen) << k.what;
        EXPECT_EQ(r.exitkey, k.exitkey) << k.what;
        EXPECT_EQ(f.host.sounds.size(), k.signals) << k.what;
    }
}

TEST(PickList, BarAndHotLetterColours) {
    // Three items in a 20 x 8 window at row 10, column 10: lines 1-3 are rows
    // 13-15 from column 11; the bar is on item 1.
    struct Case {
        i16 window_attr, hotcolor;
        int normal, bar, hot_normal, hot_bar;
    };
    // An attribute is background * 16 + foreground, and 128 is the blink bit. The bar swaps the
    // two and drops the brightness of the old foreground: 30 is 1 * 16 + 14, so the bar is 6 * 16
    // + 1 = 97. The hot letter keeps the background and takes the low four bits of hotcolor: 12
    // gives 28 on the window and 108 on the bar, and 30 acts like 14. A hotcolor of 0 means no
    // separate colour, and 158 is drawn as 30, without blink.
    const Case cases[] = {
        {30, 14, 30, 97, 30, 110}, {30, 12, 30, 97, 28, 108}, {30, 0, 30, 97, 30, 97},
        {158, 0, 30, 97, 30, 97},  {31, 9, 31, 113, 25, 121}, {30, 30, 30, 97, 30, 110},
    };
    for (const Case& k : cases) {
        KitFixture f;
        f.kit.MAKEWIND(1, " ", 10, 10, 20, 8, k.window_attr, 112);
        run_list(f, {"Alpha", "Beta", "Gamma"}, 1, k.hotcolor);
        const std::string what = std::to_string(k.window_attr) + "/" + std::to_string(k.hotcolor);
        // The 18 cells are the leading blank, the hot first letter and 16 more in the line's own
        // colour.
        EXPECT_EQ(f.attrs(13, 11, 18), repeat(k.bar, 1) + repeat(k.hot_bar, 1) + repeat(k.bar, 16)) << what;
        for (int row = 14; row <= 15; ++row)
            EXPECT_EQ(f.attrs(row, 11, 18), repeat(k.normal, 1) + repeat(k.hot_normal, 1) + repeat(k.normal, 16))
                << what;
    }
}

TEST(PickList, PrinterErrorNotice) {
    // The centred 50 x 8 window: the one list line is row 12, columns 17-64.
    KitFixture f;
    f.kit.MAKEWIND(0, " ", 100, 100, 50, 8, 30, 112);
    f.host.key('c');
    // 'c' is the first letter of the only item, which is already under the bar, so the list clicks
    // once and returns it as if by Enter.
    const Result r = run_list(f, {"Check the Printer and Press Enter to Continue"}, 1, 14,
                              "                 PRINTER ERROR");
    const pc::Screen& s = f.pc.screen();
    EXPECT_EQ(screen_picture(s, {10, 18, 46, 1}), Picture{"                 PRINTER ERROR                "});
    // The list line, and the right frame line without a thumb (one item).
    EXPECT_EQ(screen_picture(s, {12, 17, 49, 1}), Picture{" Check the Printer and Press Enter to Continue  ║"});
    // The bar covers the whole line from its leading blank, with the hot letter in the second
    // cell; the last letter is the frame.
    EXPECT_EQ(colours(s, {12, 17, 49, 1}), Picture{"BHBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBw"});
    EXPECT_EQ(r.choice, 1);
    EXPECT_EQ(r.exitkey, 13);
    EXPECT_EQ(f.host.sounds, std::vector<pc::Sound>{kClick});
}

}  // namespace
}  // namespace winkit::testing
