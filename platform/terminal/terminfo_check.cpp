/*
 * Asks terminfo whether a terminal type can drive a full screen and turns a refusal into a
 * one-line reason. unusable_reason loads the entry, which stays current for later tigetstr calls
 * unless cursor placement is missing; when loading fails it consults shortage_reason first, so
 * that a lack of descriptors or memory is not blamed on the type.
 */
#include "platform/terminal/terminfo_check.h"

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>
#include <ncursesw/term.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace terminfo {
namespace {

bool has_string(const char* name) {
    // Null means the entry lacks the capability, -1 that the name is no string capability; neither
    // may be dereferenced.
    const char* s = tigetstr(name);
    return s != nullptr && s != reinterpret_cast<char*>(-1) && *s != '\0';
}

}  // namespace

std::string unusable_reason(const char* term_name, const std::string& shown_name, int fd) {
    if (term_name == nullptr || *term_name == '\0') return "TERM is not set, so the terminal type is unknown";
    const std::string named = "the terminal type '" + shown_name + "' (TERM)";
    int status = 0;
    // Given a status pointer, setupterm returns ERR instead of printing a message and exiting.
    if (setupterm(term_name, fd, &status) != OK) {
        const std::string shortage = shortage_reason(errno);
        if (!shortage.empty()) return "cannot read the description of " + named + ": " + shortage;
        if (status == -1) return "no terminal description database was found";
        if (status == 1) return named + " is a hardcopy terminal";
        return named + " is unknown or too limited for a full-screen program";
    }
    if (!has_string("cup") || !has_string("clear")) {
        del_curterm(cur_term);
        return named + " cannot place the cursor";
    }
    return {};
}

std::string expanded(const std::string& capability, int first, int second) {
    const char* out = tiparm(capability.c_str(), first, second);
    return out ? out : "";
}

std::string shortage_reason(int saved_errno) {
    if (saved_errno == ENOMEM || saved_errno == EMFILE || saved_errno == ENFILE) return std::strerror(saved_errno);
    // A full descriptor table shows here as EMFILE even if the saved errno was ENOENT.
    const int probe = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (probe < 0) return std::strerror(errno);
    close(probe);
    // About what the library needs for its screens.
    constexpr std::size_t kProbeBytes = 1 << 20;
    void* const memory = mmap(nullptr, kProbeBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return std::strerror(ENOMEM);
    munmap(memory, kProbeBytes);
    return {};
}

}  // namespace terminfo
