// The emulated PC: the text page, the console the programs write through, the
// keyboard buffer, the mouse driver, the speaker, the clock, the printer port and
// the program launcher. It stands where the PC's BIOS, DOS and drivers stood; a
// Host (host.h) makes it visible and feeds it input.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/host.h"

namespace pc {

class Pc {
public:
    explicit Pc(Host& host);

    // ---- Text page (what video memory was) ----
    int columns() const { return kColumns; }
    // Writes a run of cells at a 1-based row and column; cells past the right
    // edge of the row are dropped.
    void write_cells(int row, int col, std::span<const Cell> cells);
    // Sets only the attribute of `count` cells from (row, col), keeping their
    // characters.
    void set_attributes(int row, int col, int count, std::uint8_t attr);
    // Reads a rectangle of cells, row by row, into `out` (resized to w * h).
    // Cells outside the page read as blanks in attribute 7.
    void read_rect(int row, int col, int width, int height, std::vector<Cell>& out) const;
    const Cell& cell(int row, int col) const { return screen_.at(row, col); }
    const Screen& screen() const { return screen_; }

    // ---- Console ----
    // Fills the page with blanks in the current colours; cursor to 1,1.
    void clear_screen();
    void locate(int row, int col);
    int cursor_row() const { return screen_.cursor_row; }
    int cursor_col() const { return screen_.cursor_col; }
    // Writes text at the cursor in the current colours. '\n' ends the line
    // (carriage return and line feed); a character past column 80 goes to the
    // next line; a line feed below row 25 scrolls the page up by one row.
    void print(std::string_view text);
    // print(text) followed by a line end.
    void print_line(std::string_view text = {});
    void set_colours(int foreground, int background, int border);
    void set_cursor_shape(CursorShape shape) { screen_.cursor_shape = shape; }
    CursorShape cursor_shape() const { return screen_.cursor_shape; }

    // ---- Keyboard ----
    // The keyboard buffer holds this many keys (the PC's held 15; this many
    // keep a pasted name or row of digits whole). Keys past it are dropped
    // with one beep, the next only once the buffer has been read empty.
    static constexpr std::size_t kKeyBufferSize = 128;
    // The waiting key, without removing it (takes in any events that are
    // already waiting, never blocks).
    std::optional<std::uint16_t> key_waiting();
    // Waits for a key and removes it from the buffer; no echo.
    std::uint16_t read_key();
    // Empties the keyboard buffer.
    void flush_keys();
    // Reads one line with echo at the cursor: printable characters are
    // echoed and kept, Backspace removes the last one, Enter ends the line and
    // moves the cursor to column 1 of the next row. The echo stays within the
    // cursor's row: characters that would pass column 80 are not taken.
    std::string read_line();

    // ---- Mouse driver ----
    // Resets the driver; returns whether a mouse is present.
    bool mouse_reset();
    // Bit 0 left, bit 1 right: held now, or pressed since the last reading
    // (a click that comes and goes between two readings still counts once).
    int mouse_buttons();
    // Movement since the last reading, in mickeys; reading clears the counters.
    void mouse_motion(int& dx, int& dy);

    // ---- Waiting ----
    // Presents the page and sleeps until the next input event arrives.
    void idle();
    // What the program waits for (the host hears of it at the next wait);
    // Question::Kind::none once it has its answer.
    void ask(Question question);

    // ---- Speaker, clock, printer, launcher ----
    void tone(int frequency_hz, int duration_ms) { host_.tone(screen_, frequency_hz, duration_ms); }
    void beep() { host_.beep(screen_); }
    double time_of_day() { return host_.time_of_day(); }
    // Sends bytes to the printer; false when the output failed. Keys and
    // clicks that came while the printer kept the PC busy are dropped: what
    // comes next (the menu, or the printer error) waits for a key pressed
    // after it appeared.
    bool print_to_printer(std::string_view bytes);
    [[noreturn]] void start_program(std::string_view file_name);

private:
    void take(const std::vector<InputEvent>& events);
    void drop_input_from_busy_time();
    void line_feed();
    void scroll_up();

    Host& host_;
    Screen screen_;
    std::uint8_t text_attr_ = 7;
    bool wrap_pending_ = false;
    std::deque<std::uint16_t> keys_;
    bool keys_dropped_ = false;   // the buffer ran over and has not been emptied since
    int buttons_ = 0;
    int pressed_ = 0;   // buttons pressed since the last mouse_buttons()
    int motion_dx_ = 0;
    int motion_dy_ = 0;
    Question question_;
    bool question_told_ = true;   // the host knows question_
};

// Asks a question for as long as it lives: the wait that reads the answer
// stands inside it.
class Asking {
public:
    Asking(Pc& pc, Question question) : pc_(pc) { pc_.ask(std::move(question)); }
    ~Asking() { pc_.ask({}); }
    Asking(const Asking&) = delete;
    Asking& operator=(const Asking&) = delete;

private:
    Pc& pc_;
};

// The mouse driver counts movement in mickeys: a text row is 18 of them and a
// column 9; a notch of the wheel moves the pointer one row.
inline constexpr int kMickeysPerRow = 18;
inline constexpr int kMickeysPerColumn = 9;

// PC key codes of the keys without a character (scan code * 256).
namespace key {
inline constexpr std::uint16_t enter = 13;
inline constexpr std::uint16_t escape = 27;
inline constexpr std::uint16_t backspace = 8;
inline constexpr std::uint16_t tab = 9;
inline constexpr std::uint16_t up = 18432;
inline constexpr std::uint16_t down = 20480;
inline constexpr std::uint16_t left = 19200;
inline constexpr std::uint16_t right = 19712;
inline constexpr std::uint16_t page_up = 18688;
inline constexpr std::uint16_t page_down = 20736;
inline constexpr std::uint16_t home = 18176;
inline constexpr std::uint16_t end = 20224;
inline constexpr std::uint16_t insert = 20992;
inline constexpr std::uint16_t del = 21248;
inline constexpr std::uint16_t back_tab = 3840;   // Shift+Tab, scan code 15
// F1..F10 are scan codes 59..68, F11 and F12 are 133 and 134.
constexpr std::uint16_t function(int n) { return static_cast<std::uint16_t>((n <= 10 ? 58 + n : 122 + n) * 256); }
}  // namespace key

}  // namespace pc
