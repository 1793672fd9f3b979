#include "platform/terminal/printer_spooler.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/cp437.h"
#include "platform/terminal/program_search.h"

extern char** environ;

namespace term {
namespace {

using Clock = std::chrono::steady_clock;

int remaining_ms(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// A closed spooler pipe must show as a write error, not end the program:
// the SIGPIPE this write raises is held off and taken back, and a SIGPIPE
// sent from outside meanwhile still arrives afterwards.
ssize_t write_to_pipe(int fd, const char* p, std::size_t n) {
    sigset_t pipe_signal, before;
    sigemptyset(&pipe_signal);
    sigaddset(&pipe_signal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_signal, &before);
    const ssize_t w = write(fd, p, n);
    const int saved_errno = errno;
    if (w < 0 && saved_errno == EPIPE && !sigismember(&before, SIGPIPE)) {
        const timespec now{0, 0};
        sigtimedwait(&pipe_signal, nullptr, &now);   // the thread's own comes first
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    errno = saved_errno;
    return w;
}

// Waits for the process to end, at most until the deadline; true with its
// wait status when it ended (it is reaped then).
bool wait_for_exit(pid_t pid, Clock::time_point deadline, int& status, const std::function<void()>& on_signal) {
    const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    for (;;) {
        const pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) break;
        if (r < 0 && errno != EINTR) {
            status = -1;
            break;
        }
        const int left = remaining_ms(deadline);
        if (left == 0) {
            if (pidfd >= 0) close(pidfd);
            return false;
        }
        if (pidfd >= 0) {
            pollfd p{pidfd, POLLIN, 0};
            if (poll(&p, 1, left) < 0 && errno == EINTR && on_signal) on_signal();   // wakes when it ends
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(std::min(left, 10)));
        }
    }
    if (pidfd >= 0) close(pidfd);
    return true;
}

}  // namespace

PrinterSpooler::PrinterSpooler(SpoolerSettings settings) : settings_(std::move(settings)) {}

PrinterSpooler::~PrinterSpooler() { abandon(); }

void PrinterSpooler::forget_job() {
    if (pipe_ >= 0) close(pipe_);
    if (pipe_reader_ >= 0) close(pipe_reader_);
    pipe_ = pipe_reader_ = -1;
    pid_ = -1;
    if (settings_.on_job) settings_.on_job(-1);
}

void PrinterSpooler::abandon() {
    if (pid_ > 0) {
        kill(-pid_, SIGKILL);   // the spooler and whatever it started
        kill(pid_, SIGKILL);
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
    }
    if (pid_ > 0 || pipe_ >= 0 || pipe_reader_ >= 0) forget_job();
}

bool PrinterSpooler::start_job() {
    const std::optional<std::string> program =
        find_on_path(settings_.command, settings_.path ? *settings_.path : search_path());
    if (!program) return false;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return false;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
    // The spooler's own messages ("request id is ...") must not land on the page.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    // A process group of its own: ended as a whole at the time limit, and out
    // of the terminal's foreground group, so Ctrl-C and Ctrl-Z reach only
    // this program, which ends or keeps the job itself.
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

    std::string arg0 = settings_.command;
    char* argv[] = {arg0.data(), nullptr};
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, program->c_str(), &actions, &attr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) {
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    fcntl(fds[1], F_SETFL, fcntl(fds[1], F_GETFL) | O_NONBLOCK);
    pid_ = pid;
    pipe_ = fds[1];
    pipe_reader_ = fds[0];
    if (settings_.on_job) settings_.on_job(pid_);
    return true;
}

bool PrinterSpooler::write_part(std::string_view cp437_part) {
    const std::string utf8 = pc::sheet_to_utf8(cp437_part);
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(settings_.timeout_ms);
    std::size_t done = 0;
    while (done < utf8.size()) {
        const ssize_t n = write_to_pipe(pipe_, utf8.data() + done, utf8.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN) return false;
        if (ended_early()) return false;   // nobody left to empty the pipe
        const int left = remaining_ms(deadline);
        if (left == 0) return false;
        pollfd p{pipe_, POLLOUT, 0};
        if (poll(&p, 1, left) < 0 && errno == EINTR && settings_.on_signal) settings_.on_signal();
    }
    return true;
}

bool PrinterSpooler::finish_job() {
    close(pipe_);
    pipe_ = -1;
    int status = 0;
    if (!wait_for_exit(pid_, Clock::now() + std::chrono::milliseconds(settings_.timeout_ms), status,
                       settings_.on_signal)) {
        abandon();
        return false;
    }
    int unread = 0;
    if (ioctl(pipe_reader_, FIONREAD, &unread) != 0) unread = 0;
    forget_job();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && unread == 0;
}

// A spooler that ended before its sheet was complete has failed, whatever its
// status said.
bool PrinterSpooler::ended_early() {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
    pid_ = -1;
    forget_job();
    return true;
}

// The line end that follows a form feed closes the sheet on the PC's printer;
// here the job ended at the form feed, and the line end must not start a new
// job of its own.
void PrinterSpooler::drop_line_end(std::string_view& bytes) {
    if (!after_form_feed_ || bytes.empty()) return;
    after_form_feed_ = false;
    if (bytes.substr(0, 2) == "\r\n")
        bytes.remove_prefix(2);
    else if (bytes.front() == '\r' || bytes.front() == '\n')
        bytes.remove_prefix(1);
}

bool PrinterSpooler::send(std::string_view bytes) {
    drop_line_end(bytes);
    while (!bytes.empty()) {
        const std::size_t form_feed = bytes.find('\f');
        const std::size_t length = form_feed == std::string_view::npos ? bytes.size() : form_feed + 1;
        const std::string_view part = bytes.substr(0, length);
        bytes.remove_prefix(length);
        if (pid_ < 0 && !start_job()) return false;
        if (ended_early() || !write_part(part)) {
            abandon();
            return false;
        }
        if (form_feed != std::string_view::npos) {
            if (!finish_job()) return false;
            after_form_feed_ = true;
            drop_line_end(bytes);
        }
    }
    return true;
}

}  // namespace term
