// The terminal while the program runs: ncursesw opened on the controlling
// terminal (/dev/tty), so redirected standard input and output do not matter,
// set up for the PC page, and restored whichever way the program ends.
#pragma once

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>

#include <memory>
#include <string>
#include <string_view>

#include "platform/terminal/colours.h"

namespace term {

struct TerminalFacts {
    bool utf8 = false;             // the locale can show every glyph
    ColourMode colours = ColourMode::none;
    bool cursor_shapes = false;    // the terminal takes DECSCUSR (terminfo Ss)
    bool mouse = false;            // the terminal can report a mouse (terminfo kmous)
};

class TtySession {
public:
    // Opens the terminal. On failure nothing on the terminal has changed, and
    // `error` says why in one line.
    static std::unique_ptr<TtySession> open(std::string& error);
    ~TtySession();
    TtySession(const TtySession&) = delete;
    TtySession& operator=(const TtySession&) = delete;

    WINDOW* window() const { return stdscr; }
    const TerminalFacts& facts() const { return facts_; }
    int fd() const { return fd_; }

    // Bytes straight to the terminal, after whatever ncurses has sent.
    void send(std::string_view bytes);
    // The cursor shape: 0 the terminal's own, 2 a steady block.
    void send_cursor_shape(int shape);
    // After a stop and `fg`: modes on again; the caller draws the page.
    void resume();
    // Back to the terminal as it was (idempotent).
    void restore();
    // The window size has changed.
    void take_size();
    // The terminal reports no size (0 x 0) and LINES and COLUMNS give none.
    bool size_unknown() const;

private:
    TtySession() = default;
    bool start(const char* term_name, ColourChoice colours, std::string& error);
    void set_modes(ColourChoice colours);
    // The bytes that set the program's own modes (keypad, mouse) after
    // ncurses' own, and those that undo everything for a signal handler.
    std::string program_bytes() const;
    std::string restore_bytes() const;

    int fd_ = -1;
    FILE* out_ = nullptr;
    FILE* in_ = nullptr;
    SCREEN* screen_ = nullptr;
    TerminalFacts facts_;
    bool active_ = false;
};

}  // namespace term
