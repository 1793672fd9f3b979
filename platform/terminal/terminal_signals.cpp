#include "platform/terminal/terminal_signals.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace term::signals {
namespace {

constexpr std::array<int, 4> kEnding = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// Everything a handler touches. Written before `armed` is set.
struct Restore {
    int fd = -1;
    termios shell{};
    termios program{};
    char bytes[512] = {};
    std::size_t length = 0;
};
Restore g_restore;
volatile sig_atomic_t g_armed = 0;
volatile sig_atomic_t g_resumed = 0;
volatile sig_atomic_t g_printer = -1;

void write_all(int fd, const char* p, std::size_t n) {
    while (n > 0) {
        const ssize_t w = write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return;
        p += w;
        n -= static_cast<std::size_t>(w);
    }
}

void restore_now() {
    if (!g_armed) return;
    write_all(g_restore.fd, g_restore.bytes, g_restore.length);
    tcsetattr(g_restore.fd, TCSADRAIN, &g_restore.shell);
}

void set_handler(int sig, void (*handler)(int)) {
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    for (const int s : kEnding) sigaddset(&sa.sa_mask, s);
    sigaddset(&sa.sa_mask, SIGTSTP);
    sa.sa_flags = 0;   // no restart: a blocked read returns, so the host sees a resume
    sigaction(sig, &sa, nullptr);
}

void raise_default(int sig) {
    signal(sig, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, sig);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(sig);
}

void on_ending(int sig) {
    restore_now();
    g_armed = 0;
    if (g_printer > 0) kill(static_cast<pid_t>(g_printer), SIGKILL);
    raise_default(sig);
    _exit(128 + sig);   // not reached: the default action ends the process
}

void on_stop(int) {
    const int saved_errno = errno;
    restore_now();
    raise_default(SIGTSTP);   // stops here until continued
    set_handler(SIGTSTP, on_stop);
    if (g_armed) tcsetattr(g_restore.fd, TCSADRAIN, &g_restore.program);
    g_resumed = 1;
    errno = saved_errno;
}

}  // namespace

void install() {
    for (const int s : kEnding) set_handler(s, on_ending);
    set_handler(SIGTSTP, on_stop);
}

void arm(int tty_fd, const termios& shell_mode, const termios& program_mode, const std::string& restore_bytes) {
    Hold hold;
    g_armed = 0;
    g_restore.fd = tty_fd;
    g_restore.shell = shell_mode;
    g_restore.program = program_mode;
    g_restore.length = std::min(restore_bytes.size(), sizeof g_restore.bytes);
    std::memcpy(g_restore.bytes, restore_bytes.data(), g_restore.length);
    g_armed = 1;
}

void disarm() { g_armed = 0; }

void set_printer_job(pid_t pid) { g_printer = static_cast<sig_atomic_t>(pid); }

bool take_resumed() {
    if (!g_resumed) return false;
    g_resumed = 0;
    return true;
}

void uninstall() {
    g_armed = 0;
    for (const int s : kEnding) signal(s, SIG_DFL);
    signal(SIGTSTP, SIG_DFL);
}

Hold::Hold() {
    sigset_t hold;
    sigemptyset(&hold);
    for (const int s : kEnding) sigaddset(&hold, s);
    sigaddset(&hold, SIGTSTP);
    sigprocmask(SIG_BLOCK, &hold, &before_);
}

Hold::~Hold() { sigprocmask(SIG_SETMASK, &before_, nullptr); }

}  // namespace term::signals
