// The terminal while the program runs: the controlling terminal (/dev/tty),
// so redirected standard input and output do not matter, described by its
// terminfo entry, set up for the PC page, and restored whichever
// way the program ends. What goes to the screen is the page view's own
// output (renderer.h), from the capabilities gathered here.
#pragma once

#include <termios.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/terminal/colours.h"
#include "platform/terminal/renderer.h"

namespace term {

struct TerminalFacts {
    bool utf8 = false;             // the locale can show every glyph
    ColourMode colours = ColourMode::none;
    bool cursor_shapes = false;    // the terminal takes DECSCUSR (terminfo Ss)
    bool mouse = false;            // the terminal can report a mouse (terminfo kmous)
    // The terminal's character for each letter of the VT100 line-drawing
    // set (terminfo acsc), 0 where it has none.
    std::array<char, 128> acs{};
};

// The capability table of the current terminfo entry (after setupterm).
Capabilities terminfo_capabilities(bool utf8);

class TtySession {
public:
    // Opens the terminal. On failure nothing on the terminal has changed, and
    // `error` says why in one line. `before_start`, if given, runs once the
    // terminal is known to be usable and before anything on it changes; when
    // it returns false the terminal is left as it is and `error` is empty
    // (the step says why itself).
    static std::unique_ptr<TtySession> open(std::string& error, const std::function<bool()>& before_start = {});
    ~TtySession();
    TtySession(const TtySession&) = delete;
    TtySession& operator=(const TtySession&) = delete;

    const TerminalFacts& facts() const { return facts_; }
    const Capabilities& capabilities() const { return caps_; }
    int fd() const { return fd_; }
    int rows() const { return rows_; }
    int columns() const { return columns_; }

    // Bytes to the terminal in one write, after the set-up bytes still due.
    void send(std::string_view bytes);
    // A terminfo string capability without padding, or empty.
    static std::string capability(const char* name);
    // The bell (or the flash where there is none).
    void bell();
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
    // With the terminal's description set up.
    void start(ColourChoice colours);
    void set_modes(ColourChoice colours);
    std::string setup_bytes() const;
    // The bytes that set the program's own modes (keypad, mouse) after
    // the terminal's set-up, and those that undo everything for a signal handler.
    std::string program_bytes() const;
    std::string restore_bytes() const;

    int fd_ = -1;
    int rows_ = 0;
    int columns_ = 0;
    termios shell_{};
    TerminalFacts facts_;
    Capabilities caps_;
    std::string due_;   // set-up bytes that go out with the next write
    bool active_ = false;
};

}  // namespace term
