#include "platform/terminal/terminal_signals.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <type_traits>

namespace term::signals {
namespace {

// Every signal whose default action ends the process without the program's
// own doing: each restores the terminal first and then ends the process by
// the same signal.
constexpr std::array<int, 12> kEnding = {SIGINT,  SIGTERM, SIGHUP,  SIGQUIT, SIGPIPE,   SIGUSR1,
                                         SIGUSR2, SIGALRM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF};
// The program's own faults: the terminal is restored as well as it can be
// from there, on a stack of its own (the fault may be a stack overflow).
// Where a handler is already in place (a sanitizer's report) it is kept.
constexpr std::array<int, 5> kFaults = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// A terminal that does not read (a stopped emulator, a line that is not
// emptied) gets the restoring bytes for this long at most.
constexpr int kRestoreWaitMs = 1000;

// Everything a handler touches. Written before `armed` is set.
struct Restore {
    int fd = -1;
    termios shell{};
    termios program{};
    char bytes[512] = {};
    std::size_t length = 0;
};
Restore g_restore;
// The note for standard error; changed only while the signals are held.
std::string g_note;
volatile sig_atomic_t g_armed = 0;
volatile sig_atomic_t g_resumed = 0;
volatile sig_atomic_t g_printer = -1;
volatile sig_atomic_t g_faults_installed = 0;
alignas(16) char g_fault_stack[64 * 1024];

long elapsed_ms(const timespec& since) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (now.tv_sec - since.tv_sec) * 1000 + (now.tv_nsec - since.tv_nsec) / 1000000;
}

// Writes without ever blocking for longer than kRestoreWaitMs.
void write_briefly(int fd, const char* p, std::size_t n) {
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    while (n > 0) {
        const ssize_t w = write(fd, p, n);
        if (w > 0) {
            p += w;
            n -= static_cast<std::size_t>(w);
            continue;
        }
        if (w < 0 && errno == EINTR) continue;
        const long left = kRestoreWaitMs - elapsed_ms(start);
        if (w == 0 || errno != EAGAIN || left <= 0) break;
        pollfd pf{fd, POLLOUT, 0};
        poll(&pf, 1, static_cast<int>(left));
    }
    if (flags >= 0) fcntl(fd, F_SETFL, flags);
}

// The settings take effect at once: waiting for the output to drain could
// be waiting for ever.
void restore_now() {
    if (!g_armed) return;
    const int saved_errno = errno;
    write_briefly(g_restore.fd, g_restore.bytes, g_restore.length);
    tcsetattr(g_restore.fd, TCSANOW, &g_restore.shell);
    errno = saved_errno;
}

template <typename Handler>
void set_handler(int sig, Handler handler, int flags) {
    struct sigaction sa {};
    if constexpr (std::is_same_v<Handler, void (*)(int)>)
        sa.sa_handler = handler;
    else
        sa.sa_sigaction = handler;
    sigemptyset(&sa.sa_mask);
    for (const int s : kEnding) sigaddset(&sa.sa_mask, s);
    sigaddset(&sa.sa_mask, SIGTSTP);
    sa.sa_flags = flags;   // no restart: a blocked read returns, so the host sees a resume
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

void end_by(int sig) {
    restore_now();
    g_armed = 0;
    if (!g_note.empty()) write_briefly(STDERR_FILENO, g_note.data(), g_note.size());
    // The spooler runs in a process group of its own, with whatever it started.
    if (g_printer > 0) {
        kill(-static_cast<pid_t>(g_printer), SIGKILL);
        kill(static_cast<pid_t>(g_printer), SIGKILL);
    }
    raise_default(sig);
    _exit(128 + sig);   // not reached: the default action ends the process
}

void on_ending(int sig, siginfo_t* info, void*) {
    // A write of our own to a closed pipe, or past the file size limit
    // (ulimit -f): that write fails (EPIPE, EFBIG), and its caller deals with
    // the error. Only a SIGPIPE or SIGXFSZ sent from outside ends the program.
    const bool own = info != nullptr && info->si_code == SI_USER && info->si_pid == getpid();
    if ((sig == SIGPIPE || sig == SIGXFSZ) && own) return;
    end_by(sig);
}

void on_fault(int sig, siginfo_t*, void*) { end_by(sig); }

void on_stop(int) {
    const int saved_errno = errno;
    restore_now();
    raise_default(SIGTSTP);   // stops here until continued
    set_handler(SIGTSTP, on_stop, 0);
    if (g_armed) tcsetattr(g_restore.fd, TCSANOW, &g_restore.program);
    g_resumed = 1;
    errno = saved_errno;
}

void install_fault_handlers() {
    stack_t stack{};
    stack.ss_sp = g_fault_stack;
    stack.ss_size = sizeof g_fault_stack;
    if (sigaltstack(&stack, nullptr) != 0) return;
    for (std::size_t i = 0; i < kFaults.size(); ++i) {
        struct sigaction before {};
        sigaction(kFaults[i], nullptr, &before);
        if ((before.sa_flags & SA_SIGINFO) || before.sa_handler != SIG_DFL) continue;
        set_handler(kFaults[i], on_fault, SA_SIGINFO | SA_ONSTACK);
        g_faults_installed = g_faults_installed | (1 << i);
    }
}

}  // namespace

void install() {
    for (const int s : kEnding) set_handler(s, on_ending, SA_SIGINFO);
    set_handler(SIGTSTP, on_stop, 0);
    install_fault_handlers();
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

void set_note(const std::string& text) {
    Hold hold;
    g_note = text;
}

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
    for (std::size_t i = 0; i < kFaults.size(); ++i)
        if (g_faults_installed & (1 << i)) signal(kFaults[i], SIG_DFL);
    g_faults_installed = 0;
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
