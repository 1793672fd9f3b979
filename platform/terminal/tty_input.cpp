/*
 * Waits in one poll for terminal bytes and for window size changes, which the signal handler turns
 * into bytes in a pipe. The constructor makes the pipe before installing the handler, and the
 * destructor puts the old handler back before closing the pipe, so that the handler does not write
 * to a closed descriptor.
 */
#include "platform/terminal/tty_input.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace term {
namespace {

int g_wake[2] = {-1, -1};            // the pipe a size change writes into
struct sigaction g_before {};         // the handler ours replaced

void on_size_change(int sig, siginfo_t* info, void* context) {
    const int saved_errno = errno;
    if (g_wake[1] >= 0) {
        const char note = 'w';
        [[maybe_unused]] const ssize_t w = write(g_wake[1], &note, 1);   // a full pipe has said it already
    }
    // The flag tells which member of the handler union is set.
    if (g_before.sa_flags & SA_SIGINFO) {
        if (g_before.sa_sigaction) g_before.sa_sigaction(sig, info, context);
    } else if (g_before.sa_handler != SIG_DFL && g_before.sa_handler != SIG_IGN) {
        g_before.sa_handler(sig);
    }
    errno = saved_errno;
}

}  // namespace

TtyInput::TtyInput(int fd) : fd_(fd) {
    if (pipe2(g_wake, O_CLOEXEC | O_NONBLOCK) != 0) g_wake[0] = g_wake[1] = -1;
    struct sigaction sa {};
    sa.sa_sigaction = on_size_change;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_SIGINFO;
    sigaction(SIGWINCH, &sa, &g_before);
}

TtyInput::~TtyInput() {
    sigaction(SIGWINCH, &g_before, nullptr);
    for (int& end : g_wake) {
        if (end >= 0) close(end);
        end = -1;
    }
}

InputSource::Got TtyInput::read(int timeout_ms, std::string& bytes) {
    pollfd fds[2] = {{fd_, POLLIN, 0}, {g_wake[0], POLLIN, 0}};
    // Without a pipe only the terminal is polled, and fds[1].revents stays 0.
    const int ready = poll(fds, g_wake[0] >= 0 ? 2 : 1, timeout_ms);
    if (ready <= 0) return Got::nothing;   // the wait ran out, or a signal came
    if (fds[1].revents & POLLIN) {
        char notes[16];
        // The read end is nonblocking, so this ends once the pipe is empty: 40 notes go as 16, 16
        // and 8 and give one resize. Keys also ready wait for the next call.
        while (::read(g_wake[0], notes, sizeof notes) > 0) {
        }
        return Got::resize;
    }
    if (!(fds[0].revents & POLLIN)) return Got::nothing;   // hung up: the host finds out
    char chunk[kChunk];
    const ssize_t n = ::read(fd_, chunk, sizeof chunk);
    if (n <= 0) return Got::nothing;
    bytes.append(chunk, static_cast<std::size_t>(n));
    return Got::bytes;
}

}  // namespace term
