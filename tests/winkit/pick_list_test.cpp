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

const pc::Sound kClick{pc::Sound::Kind::tone, 1200, 4};

std::string fitted(const std::string& s, std::size_t n) { return (s + std::string(n, ' ')).substr(0, n); }

struct Result {
    i16 choice;
    i16 exitkey = 0;
    bool returned = false;
};

// Runs a pick list in the current window until it returns or the script ends.
Result run_list(KitFixture& f, const std::vector<std::string>& items, i16 choice, i16 hotcolor = 0,
                const std::string& heading = " HEADING", const std::string& options = "A") {
    Result r{choice};
    try {
        f.kit.SCROLL(items, {}, heading, static_cast<i16>(items.size()), options, r.choice, r.exitkey, hotcolor);
        r.returned = true;
    } catch (const pc::ScriptEnded&) {
    }
    return r;
}

// ---- The 57-item list in the centred 32 x 20 window: list lines 1-16 are
// rows 6-21, each 30 cells from column 26; the right frame line is column 56.

std::vector<std::string> stock_items() {
    std::vector<std::string> items;
    for (int i = 1; i <= 57; ++i) items.push_back("Stock number " + std::to_string(i));
    return items;
}

void open_stock_window(KitFixture& f) { f.kit.MAKEWIND(0, " ", 100, 100, 32, 20, 30, 112); }

// The page shows items first.. on lines 1-16 with the bar on line bar_line.
void expect_stock_page(const pc::Screen& s, int first, int bar_line, const std::string& what) {
    const auto items = stock_items();
    for (int line = 1; line <= 16; ++line) {
        const std::string item = items[static_cast<std::size_t>(first + line - 2)];
        EXPECT_EQ(pc::cells_text(s, 5 + line, 26, 30), " " + fitted(item, 28) + " ") << what << " line " << line;
        std::string attrs;
        for (int c = 26; c < 56; ++c) attrs.push_back(static_cast<char>(s.at(5 + line, c).attr));
        EXPECT_EQ(attrs, repeat(line == bar_line ? 97 : 30, 30)) << what << " line " << line;
    }
}

// The thumb is on line `mark_line` with character `mark`; every other line of
// the right frame line shows the frame.
void expect_thumb(const pc::Screen& s, int mark_line, int mark, const std::string& what, int col = 56,
                  int first_row = 6, int rows = 16, int frame = 186) {
    for (int line = 1; line <= rows; ++line)
        EXPECT_EQ(s.at(first_row - 1 + line, col), (pc::Cell{static_cast<std::uint8_t>(line == mark_line ? mark : frame), 30}))
            << what << " line " << line;
}

TEST(PickList, LongListEndThenPageUp) {
    KitFixture f;
    open_stock_window(f);
    f.record_waits();
    f.host.keys({end, page_up, enter});
    const Result r = run_list(f, stock_items(), 1, 0, "    CHOOSE A BASIC STOCK");
    ASSERT_EQ(f.shots.size(), 3u);
    EXPECT_EQ(f.text(4, 27, 28), fitted("    CHOOSE A BASIC STOCK", 28));
    expect_stock_page(f.shots[0], 1, 1, "start");
    expect_thumb(f.shots[0], 1, 25, "start");
    expect_stock_page(f.shots[1], 42, 16, "after End");
    expect_thumb(f.shots[1], 16, 24, "after End");
    expect_stock_page(f.shots[2], 26, 1, "after PgUp");
    expect_thumb(f.shots[2], 8, 18, "after PgUp");
    EXPECT_TRUE(r.returned);
    EXPECT_EQ(r.choice, 26);
    EXPECT_EQ(r.exitkey, 13);
    EXPECT_TRUE(f.host.sounds.empty());
}

TEST(PickList, DownOnTheLastItemOfALongListOnlySignals) {
    KitFixture f;
    open_stock_window(f);
    f.record_waits();
    f.host.keys({down, enter});
    const Result r = run_list(f, stock_items(), 57);
    ASSERT_EQ(f.shots.size(), 2u);
    expect_stock_page(f.shots[0], 42, 16, "start on 57");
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
        expect_stock_page(f.pc.screen(), k.first, k.bar_line, k.what);
        EXPECT_EQ(r.choice, k.chosen) << k.what;
        EXPECT_TRUE(f.host.sounds.empty()) << k.what;
    }
}

TEST(PickList, ThumbRows) {
    const std::pair<i16, std::pair<int, int>> cases[] = {
        {1, {1, 25}}, {2, {1, 18}}, {26, {8, 18}}, {30, {9, 18}}, {56, {16, 18}}, {57, {16, 24}},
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
    expect_thumb(f.pc.screen(), 3, 18, "item 2", 29, 13, 4, 179);
}

TEST(PickList, NoThumbWithoutScrollBarFrameLinesOrASecondItem) {
    struct Case {
        i16 scroll_bar, code;
        std::size_t count;
    };
    for (const Case& k : {Case{0, 112, 3}, Case{1, 110, 3}, Case{1, 112, 1}}) {
        KitFixture f;
        f.kit.INITWIND(1, 1, 7, 0, k.scroll_bar);
        f.kit.MAKEWIND(1, " ", 10, 10, 20, 8, 30, k.code);
        std::string right_before = f.text(13, 29, 1) + f.text(14, 29, 1) + f.text(15, 29, 1) + f.text(16, 29, 1);
        const std::vector<std::string> items = {"One", "Two", "Three"};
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
    EXPECT_EQ(f.text(17, 30, 21), repeat(186, 1) + "  CHOOSE A CLASS   " + repeat(186, 1));
    EXPECT_EQ(f.attrs(17, 31, 19), repeat(30, 19));
    for (int line = 1; line <= 4; ++line) {
        EXPECT_EQ(f.text(18 + line, 31, 19), " " + fitted(kClasses[static_cast<std::size_t>(line - 1)], 17) + " ");
        EXPECT_EQ(f.attrs(18 + line, 31, 19), repeat(line == 2 ? 97 : 30, 19)) << line;
    }
    EXPECT_EQ(f.at(20, 50), (pc::Cell{18, 30}));   // item 2 of 4: floor(1 + 1.5) = line 2
}

TEST(PickList, HeadingIsFittedAndNeedsATitleArea) {
    KitFixture f;
    f.kit.MAKEWIND(0, " ", 5, 10, 10, 8, 30, 112);
    run_list(f, kClasses, 1, 0, "A LONG HEADING");
    EXPECT_EQ(f.text(6, 10, 10), repeat(186, 1) + " A LONG " + repeat(186, 1));

    KitFixture g;
    g.kit.MAKEWIND(0, "", 5, 10, 10, 8, 30, 12);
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
        EXPECT_EQ(f.attrs(18 + k.chosen, 31, 19), repeat(97, 19)) << k.what;
        EXPECT_EQ(f.host.events_left(), 0u) << k.what;
    }
}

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
    const Case cases[] = {
        {30, 14, 30, 97, 30, 110}, {30, 12, 30, 97, 28, 108}, {30, 0, 30, 97, 30, 97},
        {158, 0, 30, 97, 30, 97},  {31, 9, 31, 113, 25, 121}, {30, 30, 30, 97, 30, 110},
    };
    for (const Case& k : cases) {
        KitFixture f;
        f.kit.MAKEWIND(1, " ", 10, 10, 20, 8, k.window_attr, 112);
        run_list(f, {"Alpha", "Beta", "Gamma"}, 1, k.hotcolor);
        const std::string what = std::to_string(k.window_attr) + "/" + std::to_string(k.hotcolor);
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
    const Result r = run_list(f, {"Check the Printer and Press Enter to Continue"}, 1, 14,
                              "                 PRINTER ERROR");
    EXPECT_EQ(f.text(10, 18, 46), fitted("                 PRINTER ERROR", 46));
    EXPECT_EQ(f.text(12, 17, 48), fitted(" Check the Printer and Press Enter to Continue", 48));
    EXPECT_EQ(f.attrs(12, 17, 48), repeat(97, 1) + repeat(110, 1) + repeat(97, 46));
    EXPECT_EQ(f.at(12, 65), (pc::Cell{186, 30}));   // one item: no thumb
    EXPECT_EQ(r.choice, 1);
    EXPECT_EQ(r.exitkey, 13);
    EXPECT_EQ(f.host.sounds, std::vector<pc::Sound>{kClick});
}

}  // namespace
}  // namespace winkit::testing
