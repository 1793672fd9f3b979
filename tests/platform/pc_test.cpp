// The emulated PC on its own: the console (print, line ends, wrapping past
// column 80, scrolling at row 25, colours), line input, the keyboard buffer and
// the mouse driver's readings.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/pc.h"
#include "tests/support/screen_checks.h"
#include "tests/support/test_host.h"

namespace pc::testing {
namespace {

using gen::testing::page_differences;

// The colours the console tests write in: yellow on blue, border 3.
constexpr std::uint8_t kText = 0x1E;

// Text the console is expected to have left, at its final place on the page.
struct Written {
    // Counted from 1, like the arguments of locate.
    int row, col;
    std::string text;
};

// The host is declared before the Pc because members are built in that order and the Pc is given
// the host when it is built.
struct PcFixture {
    TestHost host;
    Pc pc{host};

    // Every row shows "row NN" at column 30 in attribute NN, so that a row that
    // moves, and its colours, can be told from every other.
    void label_rows() {
        for (int r = 1; r <= kRows; ++r) {
            // Adding 100 and dropping the first digit pads the number to two digits: row 7 gives
            // 107, then 07.
            const std::string label = "row " + std::to_string(100 + r).substr(1);
            std::vector<Cell> cells;
            for (const char ch : label) cells.push_back({static_cast<std::uint8_t>(ch), static_cast<std::uint8_t>(r)});
            pc.write_cells(r, 30, cells);
        }
    }
    std::pair<int, int> cursor() const { return {pc.cursor_row(), pc.cursor_col()}; }
};

// A host with events already waiting when the program looks, as a terminal
// has them when keys are typed ahead: poll_events hands them over. Every wait
// ends the test.
struct WaitingHost final : Host {
    // What the next poll hands over; a test may refill it between two calls to show when the Pc
    // looks at the host.
    std::vector<InputEvent> waiting;
    int waits = 0;
    // Nothing can arrive by waiting here, so a Pc that waits although events are there ends in
    // ScriptEnded instead of hanging.
    std::vector<InputEvent> wait_event(const Screen&) override {
        ++waits;
        throw ScriptEnded();
    }
    // The exchange leaves the list empty, so each event is handed over once.
    std::vector<InputEvent> poll_events() override { return std::exchange(waiting, {}); }
    bool mouse_present() override { return true; }
    void tone(const Screen&, int, int) override {}
    void beep(const Screen&) override {}
    double time_of_day() override { return 0; }
    bool print(const Screen&, std::string_view) override { return true; }
    // Throwing is how this keeps its promise not to return.
    [[noreturn]] void start_program(std::string_view name) override { throw ProgramStarted(std::string(name)); }
};

// `before` moved up by `scrolls` rows (new rows blank in kText), with
// `written` on top in kText.
Screen expected_page(const Screen& before, int scrolls, const std::vector<Written>& written) {
    Screen want = before;
    for (int i = 0; i < scrolls; ++i) {
        // Rows are copied from the top down, so each one is read before it is overwritten; the old
        // row 1 is lost.
        for (int r = 1; r < kRows; ++r)
            for (int c = 1; c <= kColumns; ++c) want.at(r, c) = want.at(r + 1, c);
        for (int c = 1; c <= kColumns; ++c) want.at(kRows, c) = Cell{' ', kText};
    }
    // Put on after the scrolling, so positions are the final ones: text printed on row 25 that
    // scrolled once is listed at row 24.
    for (const Written& w : written)
        for (std::size_t i = 0; i < w.text.size(); ++i)
            want.at(w.row, w.col + static_cast<int>(i)) = Cell{static_cast<std::uint8_t>(w.text[i]), kText};
    return want;
}

// ---- Console ----

TEST(PcConsole, PrintLineEndsWrappingAndScrolling) {
    struct Case {
        const char* what;
        int row, col;        // where the cursor starts
        std::string text;
        bool as_line;        // print_line instead of print
        // How many rows the page moves up in all, for expected_page.
        int scrolls;
        std::vector<Written> written;
        std::pair<int, int> cursor;
    };
    const std::string a80(80, 'a'), b80(80, 'b');
    // Many of these cases turn on the pending wrap: a character in column 80 leaves the cursor
    // there, and only the next one moves it on. After xyz from 4,78 the cursor is at 4,80; a line
    // end then uses up the wrap, so w lands at 5,1 and not 6,1. On row 25 the page therefore
    // scrolls when the next character comes, not when column 80 is filled.
    const Case cases[] = {
        {"a text that fits", 3, 5, "abc", false, 0, {{3, 5, "abc"}}, {3, 8}},
        {"code page 437 codes are characters", 3, 5, "\xC9\xCD\xBB", false, 0, {{3, 5, "\xC9\xCD\xBB"}}, {3, 8}},
        {"control codes other than a line end too", 3, 5, "a\rb\tc", false, 0, {{3, 5, "a\rb\tc"}}, {3, 10}},
        {"one past column 80 starts the next row", 1, 78, "abcd", false, 0, {{1, 78, "abc"}, {2, 1, "d"}}, {2, 2}},
        {"from column 80", 3, 80, "ab", false, 0, {{3, 80, "a"}, {4, 1, "b"}}, {4, 2}},
        {"column 80 keeps the cursor there", 4, 78, "xyz", false, 0, {{4, 78, "xyz"}}, {4, 80}},
        {"after column 80 a line end is the only one", 4, 78, "xyz\nw", false, 0, {{4, 78, "xyz"}, {5, 1, "w"}}, {5, 2}},
        {"two line ends after column 80: one empty row", 4, 78, "xyz\n\nw", false, 0,
         {{4, 78, "xyz"}, {6, 1, "w"}}, {6, 2}},
        {"two full rows", 1, 1, a80 + b80, false, 0, {{1, 1, a80}, {2, 1, b80}}, {2, 80}},
        {"a line end goes to column 1 of the next row", 3, 10, "ab\ncd", false, 0, {{3, 10, "ab"}, {4, 1, "cd"}}, {4, 3}},
        {"a line end alone", 3, 10, "\n", false, 0, {}, {4, 1}},
        {"print_line", 3, 5, "ab", true, 0, {{3, 5, "ab"}}, {4, 1}},
        {"print_line of nothing", 3, 5, "", true, 0, {}, {4, 1}},
        {"print_line ending in column 80: one line end", 4, 78, "xyz", true, 0, {{4, 78, "xyz"}}, {5, 1}},
        {"a line end at row 24 does not scroll", 24, 3, "\n", false, 0, {}, {25, 1}},
        {"a line end at row 25 scrolls", 25, 3, "\n", false, 1, {}, {25, 1}},
        {"text before it moves up with the page", 25, 1, "ab\ncd", false, 1, {{24, 1, "ab"}, {25, 1, "cd"}}, {25, 3}},
        {"two line ends at row 25 scroll twice", 25, 1, "ab\n\n", false, 2, {{23, 1, "ab"}}, {25, 1}},
        {"print_line at row 25 scrolls", 25, 1, "ab", true, 1, {{24, 1, "ab"}}, {25, 1}},
        {"column 80 of row 25 waits for the next character", 25, 79, "xy", false, 0, {{25, 79, "xy"}}, {25, 80}},
        {"which scrolls the page", 25, 79, "xyz", false, 1, {{24, 79, "xy"}, {25, 1, "z"}}, {25, 2}},
        {"a line end there scrolls once", 25, 79, "xy\nz", false, 1, {{24, 79, "xy"}, {25, 1, "z"}}, {25, 2}},
    };
    for (const Case& k : cases) {
        // A new PC for each case, so no cursor, colour or pending wrap carries over from the one
        // before.
        PcFixture f;
        f.label_rows();
        f.pc.set_colours(14, 1, 3);
        // Taken after the labels and colours but before any printing, so the expected page differs
        // from it only by what the case prints.
        const Screen before = f.pc.screen();
        f.pc.locate(k.row, k.col);
        if (k.as_line)
            f.pc.print_line(k.text);
        else
            f.pc.print(k.text);
        // The whole page is compared, so a character that strays to some other row is found too;
        // an empty string means no difference.
        EXPECT_EQ(page_differences(f.pc.screen(), expected_page(before, k.scrolls, k.written)), "") << k.what;
        EXPECT_EQ(f.cursor(), k.cursor) << k.what;
    }
}

TEST(PcConsole, LocateClampsToThePageAndEndsAPendingWrap) {
    // Position given, then position kept. Row and column are clamped each on its own: -5,40
    // becomes 1,40, and 30,90 becomes 25,80.
    const std::pair<std::pair<int, int>, std::pair<int, int>> cases[] = {
        {{0, 0}, {1, 1}}, {{-5, 40}, {1, 40}}, {{30, 90}, {25, 80}}, {{12, 81}, {12, 80}}, {{25, 80}, {25, 80}},
    };
    for (const auto& [given, kept] : cases) {
        PcFixture f;
        f.pc.locate(given.first, given.second);
        EXPECT_EQ(f.cursor(), kept) << given.first << "," << given.second;
    }

    PcFixture f;
    f.pc.set_colours(14, 1, 3);
    const Screen before = f.pc.screen();
    f.pc.locate(4, 78);
    f.pc.print("xyz");   // the cursor waits in column 80
    // If the wrap outlived this call, the w would first start a new row and land at 11,1 instead
    // of 10,10.
    f.pc.locate(10, 10);
    f.pc.print("w");
    EXPECT_EQ(page_differences(f.pc.screen(), expected_page(before, 0, {{4, 78, "xyz"}, {10, 10, "w"}})), "");
    EXPECT_EQ(f.cursor(), (std::pair{10, 11}));
}

TEST(PcConsole, ClearScreenFillsInTheCurrentColoursAndEndsAPendingWrap) {
    PcFixture f;
    f.label_rows();
    f.pc.set_colours(14, 1, 3);
    // The worst place to leave a wrap pending: if clear_screen kept it, the next character would
    // not land at 1,1.
    f.pc.locate(25, 79);
    f.pc.print("xy");   // waiting in column 80 of row 25
    f.pc.clear_screen();
    Screen want;
    // Blanks in the current colours, not in the default ones of a new Screen; no row label may
    // survive.
    for (auto& row : want.cells)
        for (auto& c : row) c = Cell{' ', kText};
    EXPECT_EQ(page_differences(f.pc.screen(), want), "");
    EXPECT_EQ(f.cursor(), (std::pair{1, 1}));
    EXPECT_EQ(f.pc.screen().border, 3);

    f.pc.print("w");   // at 1,1: no line end, no scroll
    want.at(1, 1) = Cell{'w', kText};
    EXPECT_EQ(page_differences(f.pc.screen(), want), "");
    EXPECT_EQ(f.cursor(), (std::pair{1, 2}));
}

TEST(PcConsole, SetColoursAsOnThePc) {
    struct Case {
        int foreground, background, border;
        std::uint8_t attr;
        int border_kept;
    };
    // The attribute holds the foreground in bits 0-3, the background in bits 4-6 and blinking in
    // bit 7. 14 on 1 gives 0x1E; 31 on 4 is 15 with blinking, so 0x0F + 0x40 + 0x80 = 0xCF. Bits
    // beyond the range drop out: 33 counts as 1, background 9 as 1, border 18 as 2.
    const Case cases[] = {
        {7, 0, 0, 0x07, 0},     {14, 1, 3, 0x1E, 3},   {15, 7, 15, 0x7F, 15},
        {16, 0, 0, 0x80, 0},    // 16..31: the blinking form of 0..15
        {31, 4, 0, 0xCF, 0},    {33, 0, 0, 0x01, 0},   // only bits 0-4 of the foreground count
        {0, 9, 0, 0x10, 0},     // and bits 0-2 of the background
        {2, 0, 18, 0x02, 2},    // and bits 0-3 of the border
    };
    for (const Case& k : cases) {
        PcFixture f;
        f.pc.set_colours(k.foreground, k.background, k.border);
        f.pc.print("ab");
        const std::string what = std::to_string(k.foreground) + "/" + std::to_string(k.background) + "/" +
                                 std::to_string(k.border);
        EXPECT_EQ(f.pc.cell(1, 1), (Cell{'a', k.attr})) << what;
        EXPECT_EQ(f.pc.cell(1, 2), (Cell{'b', k.attr})) << what;
        EXPECT_EQ(f.pc.cell(1, 3), Cell{}) << what;   // nothing else changes colour
        EXPECT_EQ(f.pc.screen().border, k.border_kept) << what;
    }
}

// ---- Line input ----

// Keys as typed: '\b' is Backspace, '\r' is Enter.
std::vector<std::uint16_t> typed(std::string_view text) {
    std::vector<std::uint16_t> keys;
    // The cast to an unsigned byte comes first, because where char is signed a code above 127
    // would otherwise widen to 0xFF80 or more and no longer be that character.
    for (const char ch : text) keys.push_back(static_cast<std::uint8_t>(ch));
    return keys;
}

TEST(PcReadLine, EchoBackspaceEnterAndTheEndOfTheRow) {
    struct Case {
        const char* what;
        int row, col;
        std::vector<std::uint16_t> keys;
        std::string line;
        int scrolls;
        // Blanks must be listed as well: a row label or other colours under an erased character do
        // not come back.
        std::vector<Written> written;   // the echo, and blanks where Backspace went
        std::pair<int, int> cursor;
    };
    // Only a and b may get into the line. 127 and 255 are refused although 128 and 254 are taken
    // in a later case, so these mark the edges of the range.
    std::vector<std::uint16_t> others = {key::up, 'a', key::escape, key::tab, 1, 127, 255, key::function(1), 'b', key::enter};
    // The echo stops at column 79, so input never sets off a wrap. From column 75 there is room
    // for five characters: of abcdefg, f and g are dropped. A Backspace then takes back the e, not
    // the g, and z goes in its place, which gives abcdz.
    const Case cases[] = {
        {"typed and ended", 3, 5, typed("abc\r"), "abc", 0, {{3, 5, "abc"}}, {4, 1}},
        {"nothing typed", 3, 5, typed("\r"), "", 0, {}, {4, 1}},
        {"Backspace takes the last character back", 3, 5, typed("ab\bc\r"), "ac", 0, {{3, 5, "ac"}}, {4, 1}},
        {"and leaves a blank in the current colours", 3, 5, typed("abc\b\b\r"), "a", 0, {{3, 5, "a  "}}, {4, 1}},
        {"Backspace on an empty line does nothing", 3, 5, typed("\b\bx\r"), "x", 0, {{3, 5, "x"}}, {4, 1}},
        {"keys without a printable character are not taken", 3, 5, others, "ab", 0, {{3, 5, "ab"}}, {4, 1}},
        {"code page 437 letters are", 3, 5, {128, 130, 254, '\r'}, "\x80\x82\xFE", 0, {{3, 5, "\x80\x82\xFE"}}, {4, 1}},
        {"the last character goes in column 79", 3, 75, typed("abcdefg\r"), "abcde", 0, {{3, 75, "abcde"}}, {4, 1}},
        {"a full row from column 1 is 79 characters", 3, 1, typed(std::string(85, 'x') + "\r"), std::string(79, 'x'), 0,
         {{3, 1, std::string(79, 'x')}}, {4, 1}},
        {"Backspace makes room again", 3, 75, typed("abcdefg\bz\r"), "abcdz", 0, {{3, 75, "abcdz"}}, {4, 1}},
        {"from column 80 nothing is taken", 3, 80, typed("ab\r"), "", 0, {}, {4, 1}},
        {"Enter at row 25 scrolls the page", 25, 1, typed("ab\r"), "ab", 1, {{24, 1, "ab"}}, {25, 1}},
    };
    for (const Case& k : cases) {
        PcFixture f;
        f.label_rows();
        f.pc.set_colours(14, 1, 3);
        const Screen before = f.pc.screen();
        f.pc.locate(k.row, k.col);
        // The whole input is queued before read_line runs, since the call returns only at Enter.
        for (const std::uint16_t key : k.keys) f.host.key(key);
        EXPECT_EQ(f.pc.read_line(), k.line) << k.what;
        EXPECT_EQ(page_differences(f.pc.screen(), expected_page(before, k.scrolls, k.written)), "") << k.what;
        EXPECT_EQ(f.cursor(), k.cursor) << k.what;
        // Keys that were refused must be used up too, not left for the next reader.
        EXPECT_EQ(f.host.events_left(), 0u) << k.what;
    }
}

TEST(PcReadLine, ShowsTheCursorWhileReadingOnly) {
    for (const CursorShape shape : {CursorShape::hidden, CursorShape::block}) {
        PcFixture f;
        f.pc.set_cursor_shape(shape);
        std::vector<CursorShape> while_reading;
        // Called at each wait with the screen as the user would see it then, the only moment the
        // test can look inside read_line.
        f.host.on_wait = [&](const Screen& s) { while_reading.push_back(s.cursor_shape); };
        f.host.keys("a\r");
        f.pc.read_line();
        // Two keys, two waits: the cursor must show at both, also after the first character was
        // echoed.
        EXPECT_EQ(while_reading, std::vector<CursorShape>(2, CursorShape::normal));
        // The caller's shape comes back after Enter, whether it was hidden or a block.
        EXPECT_EQ(f.pc.cursor_shape(), shape);
    }
}

// ---- Keyboard buffer ----

TEST(PcKeyboard, KeysComeInTheOrderTheyArrive) {
    PcFixture f;
    // The first three keys arrive in one wake and d in another, so the counts of waits below tell
    // buffered keys from new ones.
    f.host.together({InputEvent::key_code('a'), InputEvent::key_code('b'), InputEvent::key_code(key::down)}).key('d');
    EXPECT_EQ(f.pc.key_waiting(), std::nullopt);   // nothing has arrived yet, and no wait
    EXPECT_EQ(f.host.waits, 0);
    EXPECT_EQ(f.pc.read_key(), 'a');
    EXPECT_EQ(f.host.waits, 1);
    EXPECT_EQ(f.pc.key_waiting(), std::optional<std::uint16_t>('b'));
    EXPECT_EQ(f.pc.key_waiting(), std::optional<std::uint16_t>('b'));   // looking does not take it
    EXPECT_EQ(f.pc.read_key(), 'b');
    EXPECT_EQ(f.pc.read_key(), key::down);
    EXPECT_EQ(f.host.waits, 1);   // typed ahead: read without waiting
    EXPECT_EQ(f.pc.key_waiting(), std::nullopt);
    // The d is still with the host: key_waiting found the buffer empty but did not wait for it.
    EXPECT_EQ(f.host.events_left(), 1u);
    EXPECT_EQ(f.pc.read_key(), 'd');
    EXPECT_EQ(f.host.waits, 2);
}

TEST(PcKeyboard, FlushKeysEmptiesTheBuffer) {
    PcFixture f;
    f.host.together({InputEvent::key_code('a'), InputEvent::key_code('b'), InputEvent::key_code('c')}).key('d');
    EXPECT_EQ(f.pc.read_key(), 'a');
    // Drops b and c, which came in with the a; d belongs to a later wake and must outlast the
    // flush.
    f.pc.flush_keys();
    EXPECT_EQ(f.pc.key_waiting(), std::nullopt);
    EXPECT_EQ(f.host.events_left(), 1u);   // what has not arrived stays
    EXPECT_EQ(f.pc.read_key(), 'd');
}

TEST(PcKeyboard, MouseEventsAndEmptyKeyCodesAreNoKeys) {
    PcFixture f;
    // One wake with code 0 and mouse events mixed in; the two real keys must come out next to each
    // other and in order.
    f.host.together({InputEvent::key_code(0), InputEvent::press(MouseButton::left), InputEvent::key_code('a'),
                     InputEvent::motion(3, 4), InputEvent::key_code('b')});
    EXPECT_EQ(f.pc.read_key(), 'a');
    EXPECT_EQ(f.pc.read_key(), 'b');
    EXPECT_EQ(f.pc.key_waiting(), std::nullopt);
}

TEST(PcKeyboard, WaitingEventsAreTakenInWithoutAWait) {
    WaitingHost host;
    Pc pc{host};
    host.waiting = {InputEvent::key_code('a'), InputEvent::key_code('b')};
    EXPECT_EQ(pc.key_waiting(), std::optional<std::uint16_t>('a'));
    // Arrives while a and b are still in the buffer, so the next look must leave it with the host.
    host.waiting = {InputEvent::key_code('c')};
    EXPECT_EQ(pc.key_waiting(), std::optional<std::uint16_t>('a'));   // keys in the buffer: no look at the host
    EXPECT_EQ(host.waiting.size(), 1u);
    EXPECT_EQ(pc.read_key(), 'a');
    EXPECT_EQ(pc.read_key(), 'b');
    // The buffer is empty by now, so this key comes from a poll of the host and still needs no
    // wait.
    EXPECT_EQ(pc.read_key(), 'c');
    EXPECT_EQ(host.waits, 0);
    // With buffer and host both empty, read_key has to wait, and this host answers a wait by
    // throwing.
    EXPECT_THROW(pc.read_key(), ScriptEnded);
}

TEST(PcKeyboard, FlushKeysDropsKeysStillWaitingButNotTheMouse) {
    WaitingHost host;
    Pc pc{host};
    host.waiting = {InputEvent::key_code('a')};
    // Moves the a into the buffer, so that the flush meets one key there and another still with
    // the host.
    pc.key_waiting();
    host.waiting = {InputEvent::key_code('b'), InputEvent::press(MouseButton::left),
                    InputEvent::release(MouseButton::left), InputEvent::motion(2, 3)};
    pc.flush_keys();
    EXPECT_EQ(pc.key_waiting(), std::nullopt);
    // The button is up again by now, but the click is reported because no reading was taken since
    // the press.
    EXPECT_EQ(pc.mouse_buttons(), 1);
    int dx = 0, dy = 0;
    pc.mouse_motion(dx, dy);
    EXPECT_EQ((std::pair{dx, dy}), (std::pair{2, 3}));
}

// ---- Mouse driver ----

TEST(PcMouse, ButtonsHeldOrPressedSinceTheLastReading) {
    using E = InputEvent;
    const E L = E::press(MouseButton::left), l = E::release(MouseButton::left);
    const E R = E::press(MouseButton::right), r = E::release(MouseButton::right);
    struct Case {
        const char* what;
        std::vector<std::vector<E>> wakes;   // one reading after each
        // Bit 0 is the left button and bit 1 the right, so 3 means both.
        std::vector<int> readings;
        int then;                            // one more reading without new events
    };
    // A reading reports a button that is down now or was pressed since the last reading, and then
    // forgets the press. With the right held, a left click reads 3 and the next reading is 2
    // again; without this memory, a click that fell between two readings would be lost.
    const Case cases[] = {
        {"nothing", {{}}, {0}, 0},
        {"left held", {{L}}, {1}, 1},
        {"right held", {{R}}, {2}, 2},
        {"both held", {{L, R}}, {3}, 3},
        {"a click between two readings counts once", {{L, l}}, {1}, 0},
        {"a right click", {{R, r}}, {2}, 0},
        {"two clicks between two readings count once", {{L, l, L, l}}, {1}, 0},
        {"held, then released", {{L}, {l}}, {1, 0}, 0},
        {"released and pressed again", {{L}, {l, L}}, {1, 1}, 1},
        {"right held, left clicked", {{R}, {L, l}}, {2, 3}, 2},
        {"a release without a press", {{l}}, {0}, 0},
    };
    for (const Case& k : cases) {
        PcFixture f;
        ASSERT_TRUE(f.pc.mouse_reset());
        std::vector<int> readings;
        for (const auto& wake : k.wakes) {
            f.host.together(wake);
            // Takes in one wake, so each group of events gets a reading of its own.
            f.pc.idle();
            readings.push_back(f.pc.mouse_buttons());
        }
        EXPECT_EQ(readings, k.readings) << k.what;
        // Without new events only buttons still held may show: a press must not be reported twice.
        EXPECT_EQ(f.pc.mouse_buttons(), k.then) << k.what;
    }
}

TEST(PcMouse, MotionAddsUpUntilRead) {
    PcFixture f;
    f.pc.mouse_reset();
    // Three wakes: two motions together, one more, then the press. The first two add up to 3 + 5 -
    // 10 = -2 across and -2 + 1 + 0 = -1 down.
    f.host.together({InputEvent::motion(3, -2), InputEvent::motion(5, 1)}).motion(-10, 0).event(InputEvent::press(MouseButton::left));
    f.pc.idle();
    f.pc.idle();
    int dx = 0, dy = 0;
    f.pc.mouse_motion(dx, dy);
    EXPECT_EQ((std::pair{dx, dy}), (std::pair{-2, -1}));
    f.pc.mouse_motion(dx, dy);   // reading cleared the counters
    EXPECT_EQ((std::pair{dx, dy}), (std::pair{0, 0}));

    f.pc.idle();   // the press: reading the motion leaves it latched
    f.pc.mouse_motion(dx, dy);
    EXPECT_EQ(f.pc.mouse_buttons(), 1);
}

// What a host saw (the pointer over another cell, a notch of the wheel) in
// the driver's units: 9 a column, 18 a row, one row a notch.
TEST(PcMouse, CellsAndWheelNotchesInMickeys) {
    PcFixture f;
    f.pc.mouse_reset();
    f.host.together({InputEvent::pointer_moved(4, 0), InputEvent::pointer_moved(-1, -2), InputEvent::wheel(1),
                     InputEvent::wheel(-3)});
    f.pc.idle();
    int dx = 0, dy = 0;
    f.pc.mouse_motion(dx, dy);
    // Across: 4 - 1 = 3 columns of 9 make 27. Down: -2 rows of 18 and 1 - 3 = -2 notches of 18
    // make -36 - 36 = -72. Both kinds of movement go into the same counters.
    EXPECT_EQ((std::pair{dx, dy}), (std::pair{27, -72}));
}

TEST(PcMouse, ResetForgetsButtonsAndMotionAndTellsWhetherAMouseIsThere) {
    for (const bool attached : {true, false}) {
        PcFixture f;
        f.host.mouse_attached = attached;
        // The left button is still down and the right one was clicked, so the reset has to clear
        // both a held button and a remembered press.
        f.host.together({InputEvent::press(MouseButton::left), InputEvent::press(MouseButton::right),
                         InputEvent::release(MouseButton::right), InputEvent::motion(7, 7)});
        f.pc.idle();
        EXPECT_EQ(f.pc.mouse_reset(), attached);
        // Also without a mouse: the reset clears what has come in, whatever it returns.
        EXPECT_EQ(f.pc.mouse_buttons(), 0) << attached;
        // Starting from 1 shows that mouse_motion really writes the zeros.
        int dx = 1, dy = 1;
        f.pc.mouse_motion(dx, dy);
        EXPECT_EQ((std::pair{dx, dy}), (std::pair{0, 0})) << attached;
    }
}

TEST(PcMouse, ReadingsTakeInWaitingEvents) {
    WaitingHost host;
    Pc pc{host};
    // No idle comes before the readings, so each has to poll the host itself to see these events.
    host.waiting = {InputEvent::press(MouseButton::right), InputEvent::release(MouseButton::right)};
    EXPECT_EQ(pc.mouse_buttons(), 2);
    EXPECT_EQ(pc.mouse_buttons(), 0);
    host.waiting = {InputEvent::motion(-4, 9)};
    int dx = 0, dy = 0;
    pc.mouse_motion(dx, dy);
    EXPECT_EQ((std::pair{dx, dy}), (std::pair{-4, 9}));
}

}  // namespace
}  // namespace pc::testing
