#include "platform/terminal/tty_session.h"

#include <fcntl.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/terminal/terminal_signals.h"
#include "platform/terminal/terminfo_check.h"

namespace term {
namespace {

// With the mouse, focus reports too: a button let go in another window
// sends no release, and leaving the window says that it is up.
constexpr std::string_view kMouseOn = "\033[?1003h\033[?1006h\033[?1004h";
constexpr std::string_view kMouseOff = "\033[?1004l\033[?1003l\033[?1006l\033[?1000l";
// Bracketed paste: pasted text comes marked, so that its line ends do not
// answer questions.
constexpr std::string_view kPasteOn = "\033[?2004h";
constexpr std::string_view kPasteOff = "\033[?2004l";
// Numeric keypad: with the application keypad that keypad mode asks for,
// tmux sends keypad keys as sequences this terminal entry does not know.
constexpr std::string_view kNumericKeypad = "\033>";

// A terminfo string capability, or empty.
std::string capability(const char* name) {
    const char* s = tigetstr(name);
    if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};
    // Drop padding ("$<5>"): it means nothing to a terminal emulator.
    std::string out;
    for (const char* p = s; *p; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char* close = std::strchr(p, '>');
            if (close) {
                p = close;
                continue;
            }
        }
        out.push_back(*p);
    }
    return out;
}

bool has_capability(const char* name) { return !capability(name).empty(); }

bool reports_no_size(int fd) {
    winsize ws{};
    return ioctl(fd, TIOCGWINSZ, &ws) == 0 && (ws.ws_row == 0 || ws.ws_col == 0);
}

bool size_in_environment() {
    for (const char* name : {"LINES", "COLUMNS"})
        if (const char* v = std::getenv(name); v != nullptr && std::atoi(v) > 0) return true;
    return false;
}

}  // namespace

std::unique_ptr<TtySession> TtySession::open(std::string& error) {
    std::setlocale(LC_CTYPE, "");
    const std::optional<ColourChoice> colours =
        colour_choice(std::getenv("NO_COLOR"), std::getenv("CHARGEN_COLOURS"), error);
    if (!colours) return nullptr;
    const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int cause = errno;
        const char* what = cause == ENXIO ? "no controlling terminal" : "cannot open the terminal";
        error = std::string(what) + " (/dev/tty: " + std::strerror(cause) + ")";
        return nullptr;
    }
    const char* term_name = std::getenv("TERM");
    error = terminfo::unusable_reason(term_name, fd);
    if (!error.empty()) {
        close(fd);
        return nullptr;
    }
    std::unique_ptr<TtySession> session(new TtySession());
    session->fd_ = fd;
    if (!session->start(term_name, *colours, error)) return nullptr;
    return session;
}

bool TtySession::start(const char* term_name, ColourChoice colours, std::string& error) {
    const int out_fd = fcntl(fd_, F_DUPFD_CLOEXEC, 0);
    out_ = out_fd >= 0 ? fdopen(out_fd, "w") : nullptr;
    in_ = fdopen(fd_, "r");
    if (out_ == nullptr || in_ == nullptr) {
        error = std::string("cannot use the terminal: ") + std::strerror(errno);
        return false;
    }
    termios shell{};
    tcgetattr(fd_, &shell);
    // The real window size, whatever LINES and COLUMNS say; but a terminal
    // that reports none (0 x 0) is taken at their word.
    use_tioctl(reports_no_size(fd_) && size_in_environment() ? FALSE : TRUE);
    screen_ = newterm(term_name, out_, in_);
    if (screen_ == nullptr) {
        const std::string shortage = terminfo::shortage_reason(errno);
        error = shortage.empty() ? std::string("cannot use the terminal type '") + term_name + "' (TERM)"
                                 : "cannot start the terminal library: " + shortage;
        return false;
    }
    active_ = true;
    // ncurses writes its buffer out after every cursor move until the screen
    // has once been left and entered again; leaving it before anything is
    // drawn lets the first refresh enter it again, and from then on every
    // refresh goes out in one write.
    endwin();
    facts_.utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    facts_.cursor_shapes = has_capability("Ss");
    facts_.mouse = has_capability("kmous");
    set_modes(colours);
    termios program{};
    tcgetattr(fd_, &program);
    signals::arm(fd_, shell, program, restore_bytes());
    return true;
}

void TtySession::set_modes(ColourChoice colours) {
    cbreak();   // Ctrl-C, Ctrl-Z and Ctrl-\ stay signals
    noecho();
    nonl();     // Enter comes as carriage return
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    set_escdelay(25);
    // Ctrl-S must not freeze the screen: no XON/XOFF flow control.
    termios t{};
    tcgetattr(fd_, &t);
    t.c_iflag &= ~static_cast<tcflag_t>(IXON);
    tcsetattr(fd_, TCSADRAIN, &t);
    def_prog_mode();

    // Without colour (NO_COLOR) no colour is started at all, so that none
    // is ever sent.
    if (has_colors() && colours != ColourChoice::none) {
        start_color();
        facts_.colours = colour_mode_for(COLORS, COLOR_PAIRS, colours);
        if (facts_.colours == ColourMode::eight) assume_default_colors(COLOR_WHITE, COLOR_BLACK);
        // With sixteen colours or the palette no cell uses pair 0; as the
        // terminal's own colours it makes the reset that ends every refresh
        // short.
        if (facts_.colours == ColourMode::sixteen || facts_.colours == ColourMode::pc_palette) use_default_colors();
        for (int p = 1; p <= pair_count(facts_.colours); ++p) {
            const PairColours c = pair_colours(p, facts_.colours);
            init_pair(static_cast<short>(p), c.foreground, c.background);
        }
    }
    erase();
    refresh();   // enters the full-screen mode now, before our own bytes
    send(program_bytes());
}

std::string TtySession::program_bytes() const {
    std::string bytes(kNumericKeypad);
    bytes += kPasteOn;
    if (facts_.mouse) bytes += kMouseOn;
    return bytes;
}

std::string TtySession::restore_bytes() const {
    std::string bytes(kPasteOff);
    if (facts_.mouse) bytes += kMouseOff;
    if (facts_.cursor_shapes) bytes += "\033[0 q";
    for (const char* cap : {"sgr0", "op", "cnorm", "rmkx", "rmcup"}) bytes += capability(cap);
    return bytes;
}

void TtySession::send(std::string_view bytes) {
    fflush(out_);
    const char* p = bytes.data();
    std::size_t n = bytes.size();
    while (n > 0) {
        const ssize_t w = write(fd_, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return;
        p += w;
        n -= static_cast<std::size_t>(w);
    }
}

void TtySession::send_cursor_shape(int shape) {
    if (!facts_.cursor_shapes) return;
    send(shape == 0 ? "\033[0 q" : "\033[2 q");
}

void TtySession::resume() {
    signals::Hold hold;
    // ncurses' own way back from a temporary exit: leave, then refresh.
    endwin();
    take_size();
    clearok(curscr, TRUE);
    refresh();
    send(program_bytes());
}

void TtySession::take_size() {
    winsize ws{};
    if (ioctl(fd_, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0 &&
        (ws.ws_row != LINES || ws.ws_col != COLS))
        resize_term(ws.ws_row, ws.ws_col);
}

bool TtySession::size_unknown() const { return reports_no_size(fd_) && !size_in_environment(); }

void TtySession::restore() {
    if (!active_) return;
    signals::Hold hold;
    active_ = false;
    std::string undo(kPasteOff);
    if (facts_.mouse) undo += kMouseOff;
    if (facts_.cursor_shapes) undo += "\033[0 q";
    send(undo);
    curs_set(1);
    endwin();
    signals::disarm();
    fflush(out_);
}

TtySession::~TtySession() {
    restore();
    if (screen_) delscreen(screen_);
    if (out_) fclose(out_);
    if (in_)
        fclose(in_);
    else if (fd_ >= 0)
        close(fd_);
}

}  // namespace term
