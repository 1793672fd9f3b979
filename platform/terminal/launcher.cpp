/*
 * Looks for a program by its bare name, first beside the running executable and then on the search
 * path, and turns the current process into it. replace_process takes the path from
 * program_location, restores signal state, flushes stdio and calls execv, in that order.
 */
#include "platform/terminal/launcher.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/terminal/program_search.h"

namespace term {
namespace {

// What the new program should inherit: default signal handling, nothing blocked.
void reset_signals() {
    struct sigaction sa {};
    sa.sa_handler = SIG_DFL;
    sigemptyset(&sa.sa_mask);
    // execv resets caught signals by itself but keeps ignored ones ignored and the mask as it is,
    // so both are set here.
    sigaction(SIGPIPE, &sa, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
}

}  // namespace

std::string program_location(std::string_view name) {
    // A slash would make it a path rather than a name to look up, so it counts as not found.
    if (name.empty() || name.find('/') != std::string_view::npos) return {};
    const std::string own = executable_directory();
    if (!own.empty()) {
        // The root already ends in a slash: "/" gives "/name", "/opt" gives "/opt/name".
        std::string beside = own == "/" ? "/" : own + "/";
        beside.append(name);
        if (is_executable_file(beside)) return beside;
    }
    return find_on_path(name, search_path()).value_or(std::string());
}

void replace_process(std::string_view name) {
    const std::string program(name);
    const std::string path = program_location(name);
    if (path.empty()) {
        std::fprintf(stderr, "%s: cannot start %s: it is neither beside this program nor on PATH\n",
                     program_invocation_short_name, program.c_str());
        std::exit(127);
    }
    reset_signals();
    // execv discards the stdio buffers with the old process image, so text still in them would be
    // lost.
    std::fflush(nullptr);
    std::string arg0 = program;
    char* argv[] = {arg0.data(), nullptr};
    execv(path.c_str(), argv);
    // Reached only when execv failed, since on success it does not return.
    std::fprintf(stderr, "%s: cannot start %s (%s): %s\n", program_invocation_short_name, program.c_str(),
                 path.c_str(), std::strerror(errno));
    std::exit(127);
}

}  // namespace term
