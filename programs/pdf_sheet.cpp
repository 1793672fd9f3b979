/*
 * Runs the PDF writer as a child process, feeds it layout lines on its stdin and reports how it
 * ended. start_writer sets up the pipes and the child for two users: make_pdf takes the whole
 * layout at once and gathers the PDF and the writer's messages in memory, while PdfStream is fed
 * piece by piece and lets the output go straight to the caller's descriptor. Either way the
 * writer's stdin is closed before wait_for collects the exit status. The rest picks the paper size
 * and turns characters into layout lines.
 */
#include "programs/pdf_sheet.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "programs/record_files.h"
#include "platform/terminal/launcher.h"
#include "programs/text_codec.h"

extern char** environ;

namespace gen {
namespace {

// The first word of a libpaper configuration file ("a4", "letter").
std::optional<Paper> paper_in_file(const char* path) {
    std::ifstream file(path);
    std::string word;
    while (file >> word) {
        // A word starting with # drops the rest of its line. The first other word decides alone:
        // for "# default" and then "letter", paper_named gets "letter"; after an unknown word no
        // second one is tried.
        if (word[0] == '#') {
            std::getline(file, word);
            continue;
        }
        return paper_named(word);
    }
    return std::nullopt;
}

// On failure pid stays -1 and error says why. Otherwise the caller owns the open descriptors and
// has to pass pid to wait_for, or a zombie is left.
struct Child {
    pid_t pid = -1;
    int input = -1;    // the writer's stdin
    int output = -1;   // its stdout, when not given
    int errors = -1;   // its stderr, when asked for
    std::string error;
};

// Starts the writer with its stdin a pipe and its stdout `out_fd`, or a
// new pipe when that is -1; its stderr a pipe too when asked (a screen may
// be open). No shell: the path and arguments are ours.
Child start_writer(int out_fd, bool capture_errors) {
    Child child;
    const std::string path = term::program_location(kPdfWriter);
    if (path.empty()) {
        child.error = std::string("cannot start ") + kPdfWriter + ": it is neither beside this program nor on PATH";
        return child;
    }
    int in_pipe[2], out_pipe[2] = {-1, -1}, err_pipe[2] = {-1, -1};
    // Close-on-exec keeps this program's pipe ends out of the writer; holding the write end of its
    // own stdin, it would never see the end of input. The dup2 copies made below lose the flag and
    // so survive the exec.
    if (pipe2(in_pipe, O_CLOEXEC) != 0 || (out_fd < 0 && pipe2(out_pipe, O_CLOEXEC) != 0) ||
        (capture_errors && pipe2(err_pipe, O_CLOEXEC) != 0)) {
        child.error = std::string("cannot start ") + kPdfWriter + ": " + std::strerror(errno);
        return child;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in_pipe[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out_fd < 0 ? out_pipe[1] : out_fd, STDOUT_FILENO);
    if (capture_errors) posix_spawn_file_actions_adddup2(&actions, err_pipe[1], STDERR_FILENO);
    std::string arg0 = kPdfWriter;
    char* argv[] = {arg0.data(), nullptr};
    const int failed = posix_spawn(&child.pid, path.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The writer's ends are closed here: while this program held a write end, reading the output
    // or the messages would never reach their end.
    close(in_pipe[0]);
    if (out_pipe[1] >= 0) close(out_pipe[1]);
    if (err_pipe[1] >= 0) close(err_pipe[1]);
    if (failed != 0) {
        close(in_pipe[1]);
        if (out_pipe[0] >= 0) close(out_pipe[0]);
        if (err_pipe[0] >= 0) close(err_pipe[0]);
        child.pid = -1;
        child.error = std::string("cannot start ") + path + ": " + std::strerror(failed);
        return child;
    }
    child.input = in_pipe[1];
    child.output = out_pipe[0];
    child.errors = err_pipe[0];
    return child;
}

// The writer's end: empty when it exited with 0.
std::string wait_for(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return std::string(kPdfWriter) + ": " + std::strerror(errno);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return "";
    if (WIFSIGNALED(status)) return std::string(kPdfWriter) + " was ended by signal " + std::to_string(WTERMSIG(status));
    return std::string(kPdfWriter) + " failed (exit status " + std::to_string(WEXITSTATUS(status)) + ")";
}

// A writer that has gone must not end this program with SIGPIPE.
struct NoSigpipe {
    // The handling found at the start, put back by the destructor; in between, a write to a closed
    // pipe fails with EPIPE instead.
    struct sigaction old {};
    NoSigpipe() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGPIPE, &ignore, &old);
    }
    ~NoSigpipe() { sigaction(SIGPIPE, &old, nullptr); }
};

}  // namespace

Paper system_paper() {
    if (const char* named = std::getenv("PAPERSIZE"); named && *named)
        if (const std::optional<Paper> paper = paper_named(named)) return *paper;
    const char* conf = std::getenv("PAPERCONF");
    // PAPERCONF replaces /etc/papersize: when the file it names gives no paper, the result is A4
    // without a look at /etc/papersize.
    if (const std::optional<Paper> paper = paper_in_file(conf && *conf ? conf : "/etc/papersize")) return *paper;
    return Paper::a4;
}

std::string layout_line(const Character& ch, const GenotypeProfile& profile, const RecordMeta& meta, Paper paper) {
    return layout_json(sheet_layout(ch, profile, meta, paper, utf8_codec())).dump() + "\n";
}

std::string card_page_line(const std::vector<CardCharacter>& characters, const GenotypeProfile& profile, Paper paper,
                           int per_page) {
    return layout_json(card_layout(characters, profile, paper, per_page, utf8_codec())).dump() + "\n";
}

PdfBytes make_pdf(const std::string& layout_lines) {
    PdfBytes result;
    const NoSigpipe quiet;
    Child child = start_writer(-1, true);
    if (child.pid < 0) {
        result.error = child.error;
        return result;
    }
    // Both ways at once: a long layout and its PDF fill both pipes.
    std::string_view left = layout_lines;
    // poll promises room for some bytes, not for all: a blocking write of a long rest would wait
    // here while the writer waits for its full output pipe to be read.
    fcntl(child.input, F_SETFL, O_NONBLOCK);
    bool read_failed = false;
    std::string said;   // the writer's own message
    while (child.output >= 0 || child.errors >= 0) {
        pollfd fds[3] = {{child.output, POLLIN, 0}, {child.errors, POLLIN, 0}, {child.input, POLLOUT, 0}};
        const int n = poll(fds, 3, -1);   // a negative descriptor is passed over
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        if (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) {
            char buffer[512];
            const ssize_t r = ::read(child.errors, buffer, sizeof buffer);
            // Reading goes on past the limit so that a full stderr pipe never blocks the writer;
            // only the keeping stops. With 4095 bytes held, one more read can bring them to 4607.
            if (r > 0 && said.size() < 4096) said.append(buffer, static_cast<std::size_t>(r));
            if (r == 0 || (r < 0 && errno != EINTR && errno != EAGAIN)) {
                close(child.errors);
                child.errors = -1;
            }
        }
        if (child.input >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
            const ssize_t w = ::write(child.input, left.data(), left.size());
            if (w > 0) left.remove_prefix(static_cast<std::size_t>(w));
            // Closing the pipe marks the end of the layout. After a failed write, left keeps the
            // unsent rest, which is reported below as a broken pipe if the writer still exits with
            // 0.
            if ((w < 0 && errno != EAGAIN && errno != EINTR) || left.empty()) {
                close(child.input);
                child.input = -1;
            }
        }
        if (child.output >= 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
            char buffer[1 << 15];
            const ssize_t r = ::read(child.output, buffer, sizeof buffer);
            if (r < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            if (r < 0) read_failed = true;
            if (r <= 0) {
                close(child.output);
                child.output = -1;
            } else {
                result.bytes.append(buffer, static_cast<std::size_t>(r));
            }
        }
    }
    if (child.input >= 0) close(child.input);
    if (child.output >= 0) close(child.output);
    if (child.errors >= 0) close(child.errors);
    result.error = wait_for(child.pid);
    while (!said.empty() && (said.back() == '\n' || said.back() == '\r')) said.pop_back();
    // The first line of the writer's own message says more than its exit status and replaces it.
    if (!result.error.empty() && !said.empty()) result.error = said.substr(0, said.find('\n'));
    if (result.error.empty() && (read_failed || !left.empty())) result.error = std::string(kPdfWriter) + ": the pipe broke";
    if (!result.error.empty()) result.bytes.clear();
    return result;
}

PdfStream::PdfStream(int out_fd) {
    Child child = start_writer(out_fd, false);
    pid_ = child.pid;
    input_ = child.input;
    error_ = child.error;
    if (pid_ >= 0) {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGPIPE, &ignore, nullptr);   // the batch ends here: nothing to restore
    }
}

PdfStream::~PdfStream() {
    if (pid_ >= 0) finish();
}

bool PdfStream::add(const std::string& layout_line) {
    if (input_ < 0) return false;
    if (write_all(input_, layout_line)) return true;
    close(input_);
    input_ = -1;
    return false;
}

bool PdfStream::finish() {
    // Closing the pipe tells the writer that no more layouts come; waiting before that could last
    // forever. With pid_ reset afterwards, a second call waits for nothing and gives the same
    // answer.
    if (input_ >= 0) close(input_);
    input_ = -1;
    if (pid_ < 0) return error_.empty();
    const std::string end = wait_for(pid_);
    pid_ = -1;
    if (!end.empty()) error_ = end;
    return error_.empty();
}

}  // namespace gen
