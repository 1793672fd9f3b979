#include "platform/terminal/tty_session.h"

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>

#include <fcntl.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <clocale>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/terminal/terminal_kind.h"
#include "platform/terminal/message_text.h"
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

// Padding ("$<5>") means nothing to a terminal emulator.
std::string without_padding(const char* s) {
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

// The plain form of a parameterised capability, the one of the cursor moves
// and of most others ("\E[%i%p1%d;%p2%dH"): text, %% and parameters in
// decimal (%p1%d, %p2%d), both one higher after a %i that comes first. It is
// expanded here as tiparm would, without interpreting the string again at
// every call (tiparm and its sprintf cost some 3,000 instructions a call, and
// the first frame asks for some seventy moves it has not seen). Any other
// form is left to tiparm.
struct PlainForm {
    struct Piece {
        std::string text;   // before the parameter
        int parameter;      // 0 or 1
    };
    std::vector<Piece> pieces;
    std::string tail;
    bool increment = false;

    template <typename... Args>
    std::string operator()(Args... args) const {
        int p[2] = {0, 0};
        int i = 0;
        ((p[i++] = static_cast<int>(args)), ...);
        if (increment) {
            ++p[0];
            ++p[1];
        }
        std::string out;
        for (const Piece& piece : pieces) {
            out += piece.text;
            char digits[12];
            const auto end = std::to_chars(digits, digits + sizeof digits, p[piece.parameter]).ptr;
            out.append(digits, end);
        }
        out += tail;
        return out;
    }
};

std::optional<PlainForm> plain_form(const std::string& cap) {
    if (cap.find("$<") != std::string::npos) return std::nullopt;   // padding, perhaps with a parameter
    PlainForm form;
    std::string text;
    for (std::size_t i = 0; i < cap.size(); ++i) {
        if (cap[i] != '%') {
            text += cap[i];
            continue;
        }
        const std::string_view rest = std::string_view(cap).substr(i + 1);
        if (rest.starts_with("%")) {
            text += '%';
            i += 1;
        } else if (rest.starts_with("i") && form.pieces.empty() && !form.increment) {
            form.increment = true;
            i += 1;
        } else if (rest.starts_with("p1%d") || rest.starts_with("p2%d")) {
            form.pieces.push_back({text, rest[1] - '1'});
            text.clear();
            i += 4;
        } else {
            return std::nullopt;
        }
    }
    form.tail = text;
    return form;
}

// A parameterised capability with its parameters, or nothing where the
// terminal does not have it. Each expansion by tiparm is kept: the renderer
// asks for the same moves and colours over and over, and tiparm is slow.
template <typename F>
F parameterised(const char* name) {
    const char* s = tigetstr(name);
    if (s == nullptr || s == reinterpret_cast<char*>(-1) || *s == '\0') return {};
    const std::string cap(s);
    if (std::optional<PlainForm> plain = plain_form(cap)) return *std::move(plain);
    auto known = std::make_shared<std::unordered_map<std::uint64_t, std::string>>();
    return [cap, known](auto... args) {
        std::uint64_t key = 0;
        ((key = (key << 32) | static_cast<std::uint32_t>(args)), ...);
        const auto it = known->find(key);
        if (it != known->end()) return it->second;
        std::string out = without_padding(terminfo::expanded(cap, args...).c_str());
        known->emplace(key, out);
        return out;
    };
}

bool has_capability(const char* name) { return !TtySession::capability(name).empty(); }

bool flag(const char* name) { return tigetflag(name) > 0; }

int number(const char* name, int otherwise) {
    const int n = tigetnum(name);
    return n > 0 ? n : otherwise;
}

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

std::string TtySession::capability(const char* name) {
    const char* s = tigetstr(name);
    if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};
    return without_padding(s);
}

Capabilities terminfo_capabilities(bool utf8) {
    using One = std::function<std::string(int)>;
    using Two = std::function<std::string(int, int)>;
    Capabilities c;
    c.cup = parameterised<Two>("cup");
    c.csr = parameterised<Two>("csr");
    c.hpa = parameterised<One>("hpa");
    c.vpa = parameterised<One>("vpa");
    c.cuf = parameterised<One>("cuf");
    c.cub = parameterised<One>("cub");
    c.cud = parameterised<One>("cud");
    c.cuu = parameterised<One>("cuu");
    c.ech = parameterised<One>("ech");
    c.setaf = parameterised<One>("setaf");
    c.setab = parameterised<One>("setab");
    c.indn = parameterised<One>("indn");
    c.rin = parameterised<One>("rin");
    // The repeat of the character before: the capability's form for 'x'
    // without the 'x' (where it is ECMA-48's REP, not the character n times).
    if (const Two rep = parameterised<Two>("rep")) {
        const std::string probe = rep('x', 3);
        if (probe.size() > 1 && probe[0] == 'x' && probe.find('x', 1) == std::string::npos)
            c.rep = [rep](int n) { return rep('x', n + 1).substr(1); };
    }
    c.home = TtySession::capability("home");
    c.cr = TtySession::capability("cr");
    c.cuf1 = TtySession::capability("cuf1");
    c.cub1 = TtySession::capability("cub1");
    c.cud1 = TtySession::capability("cud1");
    c.cuu1 = TtySession::capability("cuu1");
    c.ind = TtySession::capability("ind");
    c.ri = TtySession::capability("ri");
    c.el = TtySession::capability("el");
    c.clear = TtySession::capability("clear");
    c.sgr0 = TtySession::capability("sgr0");
    c.bold = TtySession::capability("bold");
    c.blink = TtySession::capability("blink");
    c.rev = TtySession::capability("rev");
    c.op = TtySession::capability("op");
    c.smacs = TtySession::capability("smacs");
    c.rmacs = TtySession::capability("rmacs");
    c.bce = flag("bce");
    c.am = flag("am");
    c.xenl = flag("xenl");
    c.utf8 = utf8;
    return c;
}

std::unique_ptr<TtySession> TtySession::open(std::string& error, const std::function<bool()>& before_start) {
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
    // TERM is the environment's, and may hold anything.
    error = terminfo::unusable_reason(term_name, term_name ? escaped_for_message(term_name) : "", fd);
    if (!error.empty() || (before_start && !before_start())) {
        close(fd);
        return nullptr;
    }
    std::unique_ptr<TtySession> session(new TtySession());
    session->fd_ = fd;
    session->start(*colours);
    return session;
}

void TtySession::start(ColourChoice colours) {
    tcgetattr(fd_, &shell_);
    active_ = true;
    facts_.utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    facts_.cursor_shapes = has_capability("Ss");
    facts_.mouse = has_capability("kmous");
    const TerminalKind kind = terminal_kind([](const char* name) -> const char* { return std::getenv(name); });
    const std::string acsc = capability("acsc");
    if (!capability("smacs").empty())
        for (std::size_t i = 0; i + 1 < acsc.size(); i += 2) {
            const auto letter = static_cast<unsigned char>(acsc[i]);
            if (letter < 128) facts_.acs[letter] = acsc[i + 1];
        }
    keep_lines_the_terminal_draws(facts_.acs, kind);
    caps_ = terminfo_capabilities(facts_.utf8);
    keep_what_the_terminal_does(caps_, kind);
    caps_.acs_keeps_ascii = facts_.acs['q'] == 'q' && facts_.acs['x'] == 'x';
    take_size();
    set_modes(colours);
    termios program{};
    tcgetattr(fd_, &program);
    signals::arm(fd_, shell_, program, restore_bytes());
}

void TtySession::set_modes(ColourChoice colours) {
    // Keys one by one without echo; Ctrl-C, Ctrl-Z and Ctrl-\ stay signals;
    // Enter comes as carriage return; Ctrl-S must not freeze the screen (no
    // XON/XOFF flow control); a line feed only moves down.
    termios t = shell_;
    t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    t.c_lflag |= ISIG;
    t.c_iflag &= ~static_cast<tcflag_t>(ICRNL | IXON);
    t.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    tcsetattr(fd_, TCSADRAIN, &t);

    // Without colour (NO_COLOR) no colour is ever sent.
    const int colour_count = tigetnum("colors");
    const int pair_limit = tigetnum("pairs");
    if (colours != ColourChoice::none && colour_count > 0 && pair_limit > 0 && !capability("setaf").empty())
        facts_.colours = colour_mode_for(colour_count, pair_limit, colours);
    due_ = setup_bytes();
}

// The full screen, the keypad keys, the line-drawing set where it must be
// enabled, and the program's own modes.
std::string TtySession::setup_bytes() const {
    std::string bytes = capability("smcup");
    bytes += capability("enacs");
    bytes += capability("smkx");
    return bytes + program_bytes();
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
    for (const char* cap : {"sgr0", "op", "cnorm", "rmkx"}) bytes += capability(cap);
    // The shell goes on at the bottom where there is no screen of its own to go back to.
    if (caps_.cup && rows_ > 0) bytes += caps_.cup(rows_ - 1, 0);
    return bytes + capability("rmcup");
}

void TtySession::send(std::string_view bytes) {
    std::string all;
    if (!due_.empty()) {
        all = std::move(due_);
        due_.clear();
        all += bytes;
        bytes = all;
    }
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

void TtySession::bell() {
    std::string b = capability("bel");
    if (b.empty()) b = capability("flash");
    send(b);
}

void TtySession::resume() {
    signals::Hold hold;
    take_size();
    due_ = setup_bytes();
}

// The real window size, whatever LINES and COLUMNS say; but a terminal that
// reports none (0 x 0) is taken at their word, and at its entry's without them.
void TtySession::take_size() {
    winsize ws{};
    if (ioctl(fd_, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
        rows_ = ws.ws_row;
        columns_ = ws.ws_col;
        return;
    }
    const char* lines = std::getenv("LINES");
    const char* cols = std::getenv("COLUMNS");
    rows_ = lines && std::atoi(lines) > 0 ? std::atoi(lines) : number("lines", 24);
    columns_ = cols && std::atoi(cols) > 0 ? std::atoi(cols) : number("cols", 80);
}

bool TtySession::size_unknown() const { return reports_no_size(fd_) && !size_in_environment(); }

void TtySession::restore() {
    if (!active_) return;
    signals::Hold hold;
    active_ = false;
    due_.clear();
    send(restore_bytes());
    tcsetattr(fd_, TCSADRAIN, &shell_);
    signals::disarm();
}

TtySession::~TtySession() {
    restore();
    if (fd_ >= 0) close(fd_);
}

}  // namespace term
