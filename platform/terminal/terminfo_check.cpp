#include "platform/terminal/terminfo_check.h"

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>
#include <ncursesw/term.h>

namespace terminfo {
namespace {

bool has_string(const char* name) {
    const char* s = tigetstr(name);
    return s != nullptr && s != reinterpret_cast<char*>(-1) && *s != '\0';
}

}  // namespace

std::string unusable_reason(const char* term_name, int fd) {
    if (term_name == nullptr || *term_name == '\0') return "TERM is not set, so the terminal type is unknown";
    const std::string named = std::string("the terminal type '") + term_name + "' (TERM)";
    int status = 0;
    if (setupterm(term_name, fd, &status) != OK) {
        if (status == -1) return "no terminal description database was found";
        if (status == 1) return named + " is a hardcopy terminal";
        return named + " is unknown or too limited for a full-screen program";
    }
    std::string problem;
    if (!has_string("cup") || !has_string("clear")) problem = named + " cannot place the cursor";
    del_curterm(cur_term);
    return problem;
}

}  // namespace terminfo
