// The host: what makes the emulated PC visible and feeds it input.
//
// The emulated PC (pc.h) keeps the text page, the console cursor, the keyboard
// buffer and the mouse driver's state. A host presents that state somewhere (a
// terminal, a test's memory) and delivers input events. Every wait for input in
// the programs ends in Host::wait_event, which presents the page and sleeps until
// the next event arrives; nothing spins.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

struct Cell {
    std::uint8_t ch = ' ';    // code page 437 character
    std::uint8_t attr = 7;    // PC text attribute: bits 0-3 fg, 4-6 bg, 7 blink
    friend bool operator==(const Cell&, const Cell&) = default;
};

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;

enum class CursorShape : std::uint8_t { hidden, normal, block };

// What a host needs to show: the page, the cursor and the border colour.
struct Screen {
    Cell cells[kRows][kColumns];
    int cursor_row = 1;      // 1-based
    int cursor_col = 1;      // 1-based
    CursorShape cursor_shape = CursorShape::hidden;
    int border = 0;          // PC colour 0..15 of the border (overscan)

    const Cell& at(int row, int col) const { return cells[row - 1][col - 1]; }
    Cell& at(int row, int col) { return cells[row - 1][col - 1]; }
};

enum class MouseButton : std::uint8_t { left = 1, right = 2 };

// One input event. Keys carry a PC key code: a character code 1..255, or a scan
// code times 256 for keys without a character. A host reports what it saw of
// the pointer: that it went from one cell to another (`pointer_moved`, in
// columns and rows) or that the wheel turned (`wheel`, in notches); the PC's
// mouse driver turns both into its own units. `mouse_motion` is in those
// units already (mickeys). Up and left are negative.
struct InputEvent {
    enum class Kind : std::uint8_t { key, mouse_motion, mouse_press, mouse_release, pointer_moved, wheel };
    Kind kind = Kind::key;
    std::uint16_t key = 0;
    int dx = 0;
    int dy = 0;
    MouseButton button = MouseButton::left;

    static InputEvent key_code(std::uint16_t code) { return {Kind::key, code, 0, 0, MouseButton::left}; }
    static InputEvent motion(int dx, int dy) { return {Kind::mouse_motion, 0, dx, dy, MouseButton::left}; }
    static InputEvent pointer_moved(int columns, int rows) {
        return {Kind::pointer_moved, 0, columns, rows, MouseButton::left};
    }
    static InputEvent wheel(int notches) { return {Kind::wheel, 0, 0, notches, MouseButton::left}; }
    static InputEvent press(MouseButton b) { return {Kind::mouse_press, 0, 0, 0, b}; }
    static InputEvent release(MouseButton b) { return {Kind::mouse_release, 0, 0, 0, b}; }
};

// What the program waits for, told to a host that offers controls of its own
// for the answers (a touch screen's buttons). Texts are code page 437, as on
// the screen; rows and columns are 1-based.
struct Question {
    enum class Kind : std::uint8_t { none, list, yes_no, any_key, digit, line };
    Kind kind = Kind::none;
    std::string prompt{};               // the question as the program puts it
    std::vector<std::string> entries{}; // a list's entries, first to last
    int current = 0;                    // a list: the entry under the bar, 1-based
    // A list: the screen rows of its visible lines, the bar's row, and the
    // columns its entries take.
    int top_row = 0, bottom_row = 0, bar_row = 0;
    int left_col = 0, right_col = 0;
    friend bool operator==(const Question&, const Question&) = default;
};

class Host {
public:
    virtual ~Host() = default;

    // Shows the screen (a host sends only what changed) and blocks until at
    // least one input event is available, then returns all events that are
    // waiting, in order.
    virtual std::vector<InputEvent> wait_event(const Screen& screen) = 0;

    // Returns the events that are already waiting, without blocking (possibly
    // none). Used by the non-blocking "is a key waiting" test.
    virtual std::vector<InputEvent> poll_events() = 0;

    // Whether a mouse is attached (the mouse driver's reset answer).
    virtual bool mouse_present() = 0;

    // Speaker: a tone of a frequency (Hz) for a duration (ms), and the standard
    // beep. The screen is passed so that the host can present it first.
    virtual void tone(const Screen& screen, int frequency_hz, int duration_ms) = 0;
    virtual void beep(const Screen& screen) = 0;

    // Seconds since midnight, with sub-second resolution.
    virtual double time_of_day() = 0;

    // Printer: sends bytes (code page 437; lines end in CR LF; a sheet ends with
    // a form feed and a line end). Returns false when the output failed. The
    // screen is passed so that a slow printer leaves it visible.
    virtual bool send_to_printer(const Screen& screen, std::string_view bytes) = 0;

    // What the program waits for from now on; told before the wait that
    // reads the answer. A host without controls of its own ignores it.
    virtual void question(const Question&) {}

    // Starts another program by its file name; the current program ends.
    [[noreturn]] virtual void start_program(std::string_view file_name) = 0;
};

}  // namespace pc
