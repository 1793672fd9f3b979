#include "platform/terminal/printer_spooler.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <cwchar>
#include <cwctype>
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

// What the spooler may write on each output; past that its writes fail.
constexpr off_t kMostOutput = 16 * 1024;
// How much of it is read back, and how long a message may be.
constexpr std::size_t kMostRead = 4096;
constexpr std::size_t kMostMessage = 300;

// A file in memory for one of the spooler's outputs, of bounded size; -1 if
// there is none (its output then goes nowhere).
int capture_file(const char* name) {
    const int fd = memfd_create(name, MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0) return -1;
    // Never larger than the file size limit (ulimit -f), which holds for
    // this file as for any other.
    off_t size = kMostOutput;
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        size = static_cast<off_t>(std::min<rlim_t>(limit.rlim_cur, static_cast<rlim_t>(size)));
    if (ftruncate(fd, size) != 0 || fcntl(fd, F_ADD_SEALS, F_SEAL_GROW | F_SEAL_SHRINK) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

void close_fd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

}  // namespace

std::string printable_text(std::string_view text) {
    std::string out;
    bool blank = false;
    std::size_t i = 0;
    while (i < text.size() && out.size() < kMostMessage) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            blank = true;
            ++i;
            continue;
        }
        if (blank && !out.empty()) out.push_back(' ');
        blank = false;
        if (c < 0x20 || c == 0x7f) {
            out.push_back('^');
            out.push_back(static_cast<char>(c ^ 0x40));
            ++i;
            continue;
        }
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        wchar_t wc = 0;
        std::mbstate_t state{};
        const std::size_t n = std::mbrtowc(&wc, text.data() + i, text.size() - i, &state);
        const bool valid = n != 0 && n <= text.size() - i;
        if (valid && std::iswprint(static_cast<wint_t>(wc)))
            out.append(text.substr(i, n));
        else
            out.push_back('?');   // a byte that is no character, or a character that does not print
        i += valid ? n : 1;
    }
    while (i < text.size() && std::strchr(" \t\r\n", text[i]) != nullptr) ++i;
    if (i < text.size()) out += "...";
    return out;
}

std::string printed_note(std::string_view lp_output) {
    constexpr std::string_view kRequest = "request id is ";
    const std::size_t at = lp_output.find(kRequest);
    if (at == std::string_view::npos) return "printed (lp gave no request id)";
    std::string_view id = lp_output.substr(at + kRequest.size());
    id = id.substr(0, id.find_first_of(" \t\r\n"));
    if (id.empty()) return "printed (lp gave no request id)";
    // "PRINTER-12": the destination, and the job's number on it.
    const std::size_t dash = id.rfind('-');
    const std::string_view number = dash == std::string_view::npos ? std::string_view() : id.substr(dash + 1);
    if (dash > 0 && !number.empty() && number.find_first_not_of("0123456789") == std::string_view::npos)
        return "printed on " + printable_text(id.substr(0, dash)) + " as request-id " + std::string(number);
    return "printed as request-id " + printable_text(id);
}

std::string failure_reason(std::string_view command, int wait_status, std::string_view lp_errors, bool left_unread) {
    const std::string name(command);
    const std::string message = printable_text(lp_errors);
    const std::string said = message.empty() ? std::string() : ": " + message;
    if (WIFSIGNALED(wait_status)) {
        const int sig = WTERMSIG(wait_status);
        return name + " was ended by signal " + std::to_string(sig) + " (" + strsignal(sig) + ")" + said;
    }
    if (!WIFEXITED(wait_status)) return name + " ended, and how is not known" + said;
    if (const int code = WEXITSTATUS(wait_status); code != 0) {
        if (message.empty()) return name + " ended with status " + std::to_string(code);
        // lp's own words say what is wrong; where it is the missing default
        // printer, also how to choose one.
        if (message.find("no default destination") != std::string::npos)
            return message + " (choose a printer with lpoptions -d NAME, or PRINTER=NAME for one run)";
        return message;
    }
    if (left_unread) return name + " ended before it had read the whole sheet" + said;
    return {};
}

PrinterSpooler::PrinterSpooler(SpoolerSettings settings) : settings_(std::move(settings)) {}

bool PrinterSpooler::failed(const std::string& reason) {
    if (settings_.on_outcome) settings_.on_outcome("printing failed: " + reason);
    return false;
}

std::string duration_text(int ms) {
    return ms == 1000 ? "1 second" : ms % 1000 == 0 ? std::to_string(ms / 1000) + " seconds" : std::to_string(ms) + " ms";
}

std::string PrinterSpooler::time_limit() const {
    return settings_.command + " did not finish within " + duration_text(settings_.timeout_ms) + " (the time limit)";
}

// What the spooler wrote on one of its outputs (it shares the file's offset,
// which is how much it wrote); the file is closed.
std::string PrinterSpooler::read_output(int& fd) {
    std::string text;
    if (fd >= 0) {
        const off_t written = lseek(fd, 0, SEEK_CUR);
        if (written > 0) {
            text.resize(std::min(static_cast<std::size_t>(written), kMostRead));
            const ssize_t n = pread(fd, text.data(), text.size(), 0);
            text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
        }
    }
    close_fd(fd);
    return text;
}

PrinterSpooler::~PrinterSpooler() { abandon(); }

void PrinterSpooler::forget_job() {
    close_fd(pipe_);
    close_fd(pipe_reader_);
    close_fd(output_);
    close_fd(errors_);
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
    if (pid_ > 0 || pipe_ >= 0 || pipe_reader_ >= 0 || output_ >= 0 || errors_ >= 0) forget_job();
}

bool PrinterSpooler::start_job() {
    const std::optional<std::string> program =
        find_on_path(settings_.command, settings_.path ? *settings_.path : search_path());
    if (!program)
        return failed(settings_.command + " was not found on PATH" +
                      (settings_.command == "lp" ? " (Debian's cups-client package has it)" : ""));
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return failed("cannot start " + settings_.command + ": " + std::strerror(errno));

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
    // The spooler's own messages ("request id is ...") must not land on the
    // page: they are kept, for the outcome of the job.
    output_ = capture_file("lp-output");
    errors_ = capture_file("lp-errors");
    for (const auto& [fd, target] : {std::pair{output_, 1}, std::pair{errors_, 2}}) {
        if (fd >= 0)
            posix_spawn_file_actions_adddup2(&actions, fd, target);
        else
            posix_spawn_file_actions_addopen(&actions, target, "/dev/null", O_WRONLY, 0);
    }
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
        close_fd(output_);
        close_fd(errors_);
        return failed("cannot start " + *program + ": " + std::strerror(rc));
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
        if (n < 0 && errno != EAGAIN) return failed("cannot write to " + settings_.command + ": " + std::strerror(errno));
        if (ended_early()) return false;   // nobody left to empty the pipe
        const int left = remaining_ms(deadline);
        if (left == 0) return failed(time_limit());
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
        return failed(time_limit());
    }
    int unread = 0;
    if (ioctl(pipe_reader_, FIONREAD, &unread) != 0) unread = 0;
    const std::string output = read_output(output_);
    const std::string errors = read_output(errors_);
    forget_job();
    const std::string reason = failure_reason(settings_.command, status, errors, unread != 0);
    if (!reason.empty()) return failed(reason);
    if (settings_.on_outcome) settings_.on_outcome(printed_note(output));
    return true;
}

// A spooler that ended before its sheet was complete has failed, whatever its
// status said.
bool PrinterSpooler::ended_early() {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
    pid_ = -1;
    const std::string errors = read_output(errors_);
    forget_job();
    failed(failure_reason(settings_.command, status, errors, true));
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
