#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/terminal/terminal_signals.h"

namespace term {
namespace {

constexpr const char* kRestoreBytes = "\033[?1003l\033[?1049l";

// A pseudo-terminal: the program's end (the terminal it restores) and the
// emulator's end, read only when a test wants to.
struct Pty {
    int emulator = -1;
    int terminal = -1;
    Pty() {
        emulator = posix_openpt(O_RDWR | O_NOCTTY);
        if (emulator < 0 || grantpt(emulator) != 0 || unlockpt(emulator) != 0) return;
        terminal = open(ptsname(emulator), O_RDWR | O_NOCTTY);
    }
    ~Pty() {
        if (terminal >= 0) close(terminal);
        if (emulator >= 0) close(emulator);
    }
    // Everything waiting at the emulator's end.
    std::string drain() const {
        std::string got;
        char buf[4096];
        pollfd p{emulator, POLLIN, 0};
        while (poll(&p, 1, 200) == 1) {
            const ssize_t n = read(emulator, buf, sizeof buf);
            if (n <= 0) break;
            got.append(buf, static_cast<std::size_t>(n));
        }
        return got;
    }
};

void arm_on(const Pty& pty) {
    termios mode{};
    tcgetattr(pty.terminal, &mode);
    signals::install();
    signals::arm(pty.terminal, mode, mode, kRestoreBytes);
}

// The child's wait status, or -1 when it has not ended within the deadline
// (it is killed then): a hang, not a slow machine.
int wait_status(pid_t child, int deadline_ms = 20000) {
    const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
    if (pidfd >= 0) {
        pollfd p{pidfd, POLLIN, 0};
        const int ready = poll(&p, 1, deadline_ms);
        close(pidfd);
        if (ready != 1) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            return -1;
        }
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

TEST(TerminalSignals, TheRestoreDoesNotWaitForATerminalThatDoesNotRead) {
    Pty pty;
    ASSERT_GE(pty.terminal, 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The terminal's output queue is full and nobody empties it.
        fcntl(pty.terminal, F_SETFL, fcntl(pty.terminal, F_GETFL) | O_NONBLOCK);
        const std::string filler(4096, 'x');
        for (std::size_t size = filler.size(); size > 0; size /= 2)
            while (write(pty.terminal, filler.data(), size) > 0) {
            }
        fcntl(pty.terminal, F_SETFL, fcntl(pty.terminal, F_GETFL) & ~O_NONBLOCK);
        arm_on(pty);
        raise(SIGTERM);
        _exit(0);
    }
    const int status = wait_status(child);
    ASSERT_NE(status, -1) << "the restore waited for the terminal";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
}

// A broken pipe of the program's own is that write's error; the same signal
// sent from outside ends the program, with the terminal restored.
TEST(TerminalSignals, SigpipeFromAWriteIsAnErrorAndFromOutsideAnEnd) {
    Pty pty;
    ASSERT_GE(pty.terminal, 0);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        arm_on(pty);
        int closed[2];
        if (pipe(closed) != 0) _exit(10);
        close(closed[0]);
        const bool write_failed = write(closed[1], "x", 1) < 0 && errno == EPIPE;
        if (write(ready[1], write_failed ? "y" : "n", 1) != 1) _exit(11);
        for (;;) pause();
    }
    close(ready[1]);
    char answer = 0;
    const bool answered = read(ready[0], &answer, 1) == 1;
    close(ready[0]);
    EXPECT_TRUE(answered) << "the write to a closed pipe ended the program";
    EXPECT_EQ(answer, 'y') << "the write to a closed pipe did not fail with EPIPE";
    kill(child, SIGPIPE);
    const int status = wait_status(child);
    EXPECT_TRUE(status != -1 && WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE) << status;
    EXPECT_EQ(pty.drain(), kRestoreBytes);
}

}  // namespace
}  // namespace term
