#include "platform/terminal/terminal_host.h"

#include <poll.h>
#include <signal.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <ctime>
#include <exception>

#include "platform/terminal/curses_input.h"
#include "platform/terminal/launcher.h"
#include "platform/terminal/terminal.h"
#include "platform/terminal/terminal_signals.h"

namespace term {

LeavingMessages::LeavingMessages(std::function<void()> program_messages)
    : program_messages_(std::move(program_messages)) {}

void LeavingMessages::printer_outcome(const std::string& line) { printer_.push_back(line); }

void LeavingMessages::say() {
    if (said_) return;
    said_ = true;
    signals::set_note("");   // said here instead
    for (const std::string& line : printer_) std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, line.c_str());
    if (program_messages_) program_messages_();
}

TerminalHost::TerminalHost(TtySession& tty, LeavingMessages& leaving)
    : tty_(tty),
      view_(tty),
      source_(tty.fd()),
      input_(source_, terminal_input_setup(tty.facts().utf8), kEscapeWaitMs),
      spooler_(SpoolerSettings{.on_job = [this](pid_t pid) { printer_job(pid); },
                               .on_signal = [this] { resume_if_continued(); },
                               .on_outcome = [&leaving](const std::string& line) { leaving.printer_outcome(line); }}),
      leaving_(leaving) {}

// The spooler may have written to the terminal itself (/dev/tty): once it has
// ended, the whole page is drawn again.
void TerminalHost::printer_job(pid_t pid) {
    signals::set_printer_job(pid);
    if (pid < 0) view_.invalidate();
}

// After a stop and `fg`, also in the middle of a print: the page at once.
void TerminalHost::resume_if_continued() {
    if (!signals::take_resumed()) return;
    tty_.resume();
    present_again();
}

void TerminalHost::present(const pc::Screen& screen) {
    screen_ = &screen;
    if (signals::take_resumed()) {
        tty_.resume();
        view_.invalidate();
    }
    view_.show(screen);
}

void TerminalHost::present_again() {
    view_.invalidate();
    if (screen_) view_.show(*screen_);
}

// A blocking read that ends without input and without a signal means the
// terminal has gone away: end as a hang-up would. Should a terminal fail
// reads without saying so, the program still must not spin.
void TerminalHost::check_hangup(int& failed_reads) {
    pollfd p{tty_.fd(), POLLIN, 0};
    const bool gone = poll(&p, 1, 0) == 1 && (p.revents & (POLLHUP | POLLERR | POLLNVAL));
    if (gone || ++failed_reads > 1000) raise(SIGHUP);
}

// At most a batch of events per call: a paste pouring in waits in the
// terminal's buffer, not in ours.
constexpr std::size_t kMostEventsAtOnce = 64;

std::vector<pc::InputEvent> TerminalHost::collect(bool block) {
    std::vector<pc::InputEvent> events;
    int failed_reads = 0;
    while (events.size() < kMostEventsAtOnce) {
        resume_if_continued();
        const bool wait = block && events.empty();
        std::vector<pc::InputEvent> got;
        const InputReader::Got read = input_.read(wait ? -1 : 0, got);
        if (read == InputReader::Got::resize) {
            tty_.take_size();
            present_again();
        }
        if (read == InputReader::Got::nothing) {
            if (!wait) return events;
            check_hangup(failed_reads);
        }
        // Keys typed at the size notice are not for the page the user cannot
        // see; a button let go there still is up.
        for (const pc::InputEvent& e : got)
            if (view_.fits() || e.kind == pc::InputEvent::Kind::mouse_release) events.push_back(e);
    }
    return events;
}

std::vector<pc::InputEvent> TerminalHost::wait_event(const pc::Screen& screen) {
    present(screen);
    return collect(true);
}

std::vector<pc::InputEvent> TerminalHost::poll_events() { return collect(false); }

void TerminalHost::ring(const pc::Screen& screen) {
    present(screen);
    signals::Hold hold;
    tty_.bell();
}

void TerminalHost::tone(const pc::Screen& screen, int, int) { ring(screen); }

void TerminalHost::beep(const pc::Screen& screen) { ring(screen); }

double TerminalHost::time_of_day() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + now.tv_nsec / 1e9;
}

bool TerminalHost::print(const pc::Screen& screen, std::string_view bytes) {
    // Shown first, so that "Printing Character" stays up while the spooler works.
    present(screen);
    return spooler_.send(bytes);
}

void TerminalHost::start_program(std::string_view file_name) {
    spooler_.abandon();
    tty_.restore();
    signals::uninstall();
    leaving_.say();
    replace_process(file_name);
}

void say_if_ended_by_signal(const std::string& text) { signals::set_note(text); }

int run_in_terminal(const std::function<void(pc::Host&)>& program, const std::function<void()>& after_restore) {
    signals::install();
    std::string error;
    const std::unique_ptr<TtySession> tty = TtySession::open(error);
    if (!tty) {
        signals::uninstall();
        std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, error.c_str());
        return 2;
    }
    LeavingMessages leaving(after_restore);
    try {
        TerminalHost host(*tty, leaving);
        program(host);
    } catch (const std::bad_alloc&) {
        tty->restore();
        leaving.say();
        std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, std::strerror(ENOMEM));
        return 2;
    } catch (const std::exception& e) {
        tty->restore();
        leaving.say();
        std::fprintf(stderr, "%s: stopped by an internal error: %s\n", program_invocation_short_name, e.what());
        return 1;
    } catch (...) {
        tty->restore();
        leaving.say();
        std::fprintf(stderr, "%s: stopped by an internal error\n", program_invocation_short_name);
        return 1;
    }
    tty->restore();
    leaving.say();
    return 0;
}

}  // namespace term
